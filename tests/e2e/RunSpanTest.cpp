// A run's record as long as the play: three hours of a finger's play (a
// drag two thirds of the time, a move every frame as a phone reports it)
// are kept whole, the record starting afresh between two screens, and the
// run comes back, in a new process as it were, to the very state it was
// left in, replaying only the last span's frames. A record that filled up
// within one screen's stay is kept again from the next span.

#include "app/AllScene.h"
#include "app/AppDelegate.h"
#include "app/AutoPlayer.h"
#include "audio/SoundControl.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/RecordingHostBridge.h"
#include "engine/StateDump.h"
#include "engine/Touch.h"
#include "platform/TempDir.h"
#include "platform/common/FrameLoop.h"
#include "platform/common/RunRecord.h"
#include "platform/common/RunRestore.h"
#include "platform/common/RunSnapshot.h"
#include "platform/common/TomlSettingsStore.h"
#include "platform/desktop/RunFiles.h"
#include "state/GameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

class MemoryStore : public plat::RunStore {
public:
	bool Append( const std::string &text, std::string & ) override {
		m_text += text;
		return true;
	}
	bool Replace( const std::string &text, std::string & ) override {
		m_previous = m_text;
		m_text = text;
		++m_replaced;
		return true;
	}
	std::string m_text;
	std::string m_previous; // the record before it started afresh
	int m_replaced = 0;
};

class NoOutput : public plat::FrameLoop::Output {
public:
	bool Dump( const std::string &, const eng::ReplayEvent & ) override { return true; }
	bool Shot( const eng::ReplayEvent & ) override { return true; }
};

// What a process starts with: a fresh director, blackboard and dump list,
// the desktop settings store on `dir`, a seeded clock.
class Process {
public:
	Process( const std::string &dir, long clock ) {
		GameData::ResetAll();
		SoundControl::Reset();
		eng::StateDump::Clear();
		eng::UseSeededClock( clock );
		m_director = std::make_unique<eng::Director>();
		m_director->GetTextureCache().SetAssetRoot( FELBROOK_BUILD_ASSETS );
		m_settings = std::make_unique<plat::TomlSettingsStore>( dir );
		eng::SetSettings( m_settings.get() );
		eng::SetAudio( &m_audio );
		eng::SetHost( &m_host );
		eng::Application::SetCurrentLanguage( 0 );
	}
	~Process() {
		m_director.reset();
		eng::SetAudio( nullptr );
		eng::SetHost( nullptr );
		eng::SetSettings( nullptr );
		eng::UseWallClock();
		GameData::ResetAll();
		SoundControl::Reset();
	}
	plat::LiveServices Live() { return { &m_audio, &m_host, m_settings.get(), "" }; }

	AppDelegate app;
	NoOutput output;

private:
	eng::RecordingAudioEngine m_audio;
	eng::RecordingHostBridge m_host;
	std::unique_ptr<plat::TomlSettingsStore> m_settings;
	std::unique_ptr<eng::Director> m_director;
};

int SceneState() {
	const AllScene *scene = dynamic_cast<const AllScene *>( eng::Director::Get()->GetRunningScene() );
	return scene != nullptr ? scene->GetSceneState() : -100;
}

// A finger on the board while a stage is played: two seconds of dragging
// from cell to cell (a move every frame), one second lifted. The bot finds
// the way through the menus and past a game's end.
class Finger {
public:
	void Step() {
		const bool playing = SceneState() == AllScene::State( AllScene::kModeGame, AllScene::kStepRun ) && GameData::GetStageDrawState() == GameData::kStagePlay;
		if ( !playing ) {
			if ( m_down ) {
				Send( eng::TouchPhase::Ended );
			}
			m_cycle = 0;
			m_bot.Step();
			return;
		}
		const long at = m_cycle++ % kCycle;
		if ( at == 0 ) {
			m_cell = Cell( m_random() % 6, m_random() % 6 );
			m_from = m_to = m_cell;
			m_at = m_cell;
			Send( eng::TouchPhase::Began );
		} else if ( at < kDrag ) {
			if ( at % kFramesPerCell == 0 ) {
				// On to a neighbouring cell, inside the board.
				m_from = m_to;
				const int dx = static_cast<int>( m_random() % 3 ) - 1, dy = static_cast<int>( m_random() % 3 ) - 1;
				m_to = eng::Vec2( std::clamp( m_to.x + dx * kCell, Cell( 0, 0 ).x, Cell( 5, 5 ).x ),
					std::clamp( m_to.y + dy * kCell, Cell( 0, 0 ).y, Cell( 5, 5 ).y ) );
			}
			const float t = static_cast<float>( at % kFramesPerCell + 1 ) / kFramesPerCell;
			m_at = eng::Vec2( m_from.x + ( m_to.x - m_from.x ) * t + Jitter(), m_from.y + ( m_to.y - m_from.y ) * t + Jitter() );
			Send( eng::TouchPhase::Moved );
		} else if ( at == kDrag ) {
			Send( eng::TouchPhase::Ended );
		}
	}
	long Moves() const { return m_moves; }

private:
	static constexpr long kCycle = 180;
	static constexpr long kDrag = 120;
	static constexpr long kFramesPerCell = 8;
	static constexpr float kCell = 50.0f;

	static eng::Vec2 Cell( int column, int row ) { return eng::Vec2( 55.0f + column * kCell, 155.0f + row * kCell ); }
	float Jitter() { return static_cast<float>( m_random() % 9 ) / 4.0f - 1.0f; }
	void Send( eng::TouchPhase phase ) {
		m_down = phase == eng::TouchPhase::Began || phase == eng::TouchPhase::Moved;
		m_moves += phase == eng::TouchPhase::Moved ? 1 : 0;
		eng::Director::Get()->GetTouchDispatcher().Queue( phase, 0, eng::OnTouchGrid( m_at ) );
	}

	AutoPlayer m_bot;
	std::mt19937 m_random{ 31 };
	long m_cycle = 0;
	long m_moves = 0;
	bool m_down = false;
	eng::Vec2 m_cell, m_from, m_to, m_at;
};

plat::RunJudgement Judge( const std::string &record ) {
	return plat::JudgeRun( record, plat::BuildId(), 0, static_cast<long>( std::time( nullptr ) ) );
}

std::string GameState( long frame ) {
	return eng::StateDump::ToJson( frame ) + plat::BoardText();
}

// Brings the record back as a new process would: the frames it played
// again, -1 when it did not come back to the state it saved; `state` the
// game's state then.
long Restore( const std::string &record, const std::string &dir, std::string &state ) {
	const plat::RunJudgement run = Judge( record );
	EXPECT_EQ( run.verdict, plat::RunVerdict::Restore ) << run.why;
	Process process( dir, run.info.start.clock );
	plat::FrameLoop loop( run.record, process.app, process.output, -1 );
	if ( run.verdict != plat::RunVerdict::Restore || !plat::PlayToLastSave( loop, run, process.Live() ) ) {
		return -1;
	}
	EXPECT_EQ( loop.Frame(), run.info.frame );
	state = GameState( loop.Frame() - 1 );
	return loop.Frame() - ( run.info.span != nullptr ? run.info.span->frame : 0 );
}

} // namespace

TEST( RunSpan, ThreeHoursOfFingerPlayAreKeptWholeAndComeBackFromTheirLastSpan ) {
	const long kClock = 1766681234;
	const long kThreeHours = 3L * 60 * 60 * 60;
	TempDir liveDir, restoreDir;
	MemoryStore store;
	std::string left;
	long leftAt = 0;
	size_t longest = 0;
	std::string longestRecord;
	{
		Process process( liveDir.Path(), kClock );
		eng::ReplayParseResult none;
		none.ok = true;
		plat::FrameLoop loop( none, process.app, process.output, -1 );
		ASSERT_TRUE( loop.Launch( false ) );
		plat::RunRecorder recorder( store, plat::kMaxRunBytes );
		recorder.Begin( { plat::BuildId(), 0, kClock, "" } );
		loop.Record( &recorder );
		Finger finger;
		// The longest span: the most a restore at any frame would play again.
		long spanBegan = 0, longestSpan = 0;
		int spans = 0;
		// Three hours, then on to the middle of a stage, where the run is left.
		while ( loop.Frame() < kThreeHours || SceneState() != AllScene::State( AllScene::kModeGame, AllScene::kStepRun ) || GameData::GetStageDrawState() != GameData::kStagePlay ) {
			finger.Step();
			ASSERT_TRUE( loop.Step().more );
			longest = std::max( longest, recorder.Text().size() );
			if ( store.m_replaced != spans ) {
				// A span ended: the record as it stood then, the longest one
				// a run could come back from.
				spans = store.m_replaced;
				const long length = loop.Frame() - spanBegan;
				if ( length > longestSpan && Judge( store.m_previous ).verdict == plat::RunVerdict::Restore ) {
					longestRecord = store.m_previous;
				}
				longestSpan = std::max( longestSpan, length );
				spanBegan = loop.Frame();
			}
			ASSERT_FALSE( recorder.Stopped() ) << "at frame " << loop.Frame();
			ASSERT_LT( loop.Frame(), kThreeHours + 60 * 60 * 60 );
		}
		loop.SaveRecord();
		left = GameState( loop.Frame() - 1 );
		leftAt = loop.Frame();
		loop.Record( nullptr );
		// As a finger plays: a drag two thirds of the time while a stage runs.
		EXPECT_GT( finger.Moves(), kThreeHours / 3 );
		longestSpan = std::max( longestSpan, loop.Frame() - spanBegan );
		std::printf( "three hours: %ld finger moves, %d spans, the longest %ld frames, the longest record %zu bytes, the last %zu\n",
			finger.Moves(), spans, longestSpan, longest, store.m_text.size() );
		// Wherever the run had been left, its restore would have played at
		// most a span and one screen's stay again.
		EXPECT_LE( longestSpan, 2 * plat::kSpanFrames );
	}
	// The browser suite restores these records in the page.
	if ( const char *keep = std::getenv( "FELBROOK_KEEP_RECORDS" ) ) {
		std::ofstream( std::string( keep ) + "/last.txt" ) << store.m_text;
		std::ofstream( std::string( keep ) + "/longest.txt" ) << longestRecord;
	}
	EXPECT_EQ( store.m_text.find( "#! end" ), std::string::npos );
	EXPECT_LT( longest, plat::kMaxRunBytes / 2 );

	// The run left at three hours comes back to the state it was left in,
	// playing only its last span again.
	std::string back;
	const long replayed = Restore( store.m_text, restoreDir.Path(), back );
	EXPECT_GE( replayed, 0 );
	EXPECT_EQ( back, left );
	std::printf( "the restore at frame %ld replayed %ld frames\n", leftAt, replayed );
	EXPECT_LE( replayed, 2 * plat::kSpanFrames );
	// The longest span too comes back to the state it saved.
	ASSERT_FALSE( longestRecord.empty() );
	const long most = Restore( longestRecord, restoreDir.Path(), back );
	std::printf( "the longest span's restore replayed %ld frames\n", most );
	EXPECT_GT( most, plat::kSpanFrames );
	EXPECT_LE( most, 2 * plat::kSpanFrames );
}

TEST( RunSpan, ARecordThatFilledUpIsKeptAgainFromTheNextSpan ) {
	const long kClock = 1766681234;
	// A cap a few minutes of a finger's play fill.
	const size_t kCap = 64 * 1024;
	TempDir liveDir, restoreDir;
	MemoryStore store;
	std::string left;
	long stoppedAt = -1, keptAgainAt = -1;
	{
		Process process( liveDir.Path(), kClock );
		eng::ReplayParseResult none;
		none.ok = true;
		plat::FrameLoop loop( none, process.app, process.output, -1 );
		ASSERT_TRUE( loop.Launch( false ) );
		plat::RunRecorder recorder( store, kCap );
		recorder.Begin( { plat::BuildId(), 0, kClock, "" } );
		loop.Record( &recorder );
		Finger finger;
		while ( keptAgainAt < 0 || SceneState() != AllScene::State( AllScene::kModeGame, AllScene::kStepRun ) || GameData::GetStageDrawState() != GameData::kStagePlay ) {
			finger.Step();
			ASSERT_TRUE( loop.Step().more );
			if ( recorder.Stopped() && stoppedAt < 0 ) {
				stoppedAt = loop.Frame();
			} else if ( !recorder.Stopped() && stoppedAt >= 0 && keptAgainAt < 0 ) {
				keptAgainAt = loop.Frame();
			}
			ASSERT_LT( loop.Frame(), 60L * 60 * 60 ) << "the record was never kept again";
		}
		loop.SaveRecord();
		left = GameState( loop.Frame() - 1 );
		loop.Record( nullptr );
	}
	std::printf( "the record filled up at frame %ld and was kept again from frame %ld\n", stoppedAt, keptAgainAt );
	EXPECT_GT( keptAgainAt, stoppedAt );
	std::string back;
	EXPECT_GT( Restore( store.m_text, restoreDir.Path(), back ), 0 );
	EXPECT_EQ( back, left );
}
