// The beats that the game's layers time with fades and poll through an
// opacity ("wait at 254, then 255"), measured to the frame in whole seeded
// runs of the game: the frames from a start event to the beat it waits for.
#include "GameRun.h"

#include "app/LogoMode.h"
#include "board/PazzleTipEffect.h"
#include "characters/QueenControl.h"
#include "game/StageClearControl.h"
#include "game/TimeControl.h"
#include "screens/TitleMode.h"
#include "support/FindLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Whole steps of a span given in seconds.
long Steps( double seconds ) {
	return std::lround( seconds * 60.0 );
}

// Records, per frame, the frames on which named events happen: a sound
// starts, or a watched condition turns true.
class BeatLog {
public:
	void Sample( GameRun &run ) {
		const long frame = run.FrameCount();
		const std::vector<eng::RecordingAudioEngine::Call> &calls = run.Audio().Calls();
		for ( ; m_seenCalls < calls.size(); ++m_seenCalls ) {
			const eng::RecordingAudioEngine::Call &call = calls[m_seenCalls];
			for ( const int number : { 10, 11, 24, 31 } ) {
				if ( call.what == "effect" && call.path == SoundControl::LoadSoundFile( SoundControl::kKindEffect, number ) ) {
					m_events["effect " + std::to_string( number )].push_back( frame );
				}
			}
		}
		Edge( "master scene takes over", LogoMode::HandOverCount() > m_handOvers, frame );
		m_handOvers = LogoMode::HandOverCount();

		const AllScene *scene = run.Scene();
		const TitleMode *title = scene != nullptr ? FindLayer<TitleMode>( scene ) : nullptr;
		Edge( "title built", title != nullptr, frame );
		for ( int step = 1; step <= 4; ++step ) {
			Edge( "title intro step " + std::to_string( step ), title != nullptr && title->GetEffectTime() == step, frame );
		}

		const PazzleTip *board = run.Board();
		bool sparkles = false;
		for ( int i = 0; board != nullptr && i < PazzleTip::kSparkleNum; ++i ) {
			sparkles = sparkles || board->GetSparkle( i ) != nullptr;
		}
		Edge( "let's-go sparkles", sparkles, frame );

		const GameMode *game = scene != nullptr ? scene->GetGameMode() : nullptr;
		const TimeControl *time = game != nullptr ? FindLayer<TimeControl>( game ) : nullptr;
		Edge( "sand clock busy", time != nullptr && time->GetSandButton()->GetOpacity() == 254, frame );

		const QueenControl *queen = scene != nullptr ? scene->GetQueen() : nullptr;
		if ( queen != nullptr ) {
			const eng::Sprite *body = queen->GetBody();
			Edge( "queen jumps in", body->GetOpacity() == 253, frame );
			// She leaves to the right of the place where she landed.
			if ( body->GetOpacity() == 254 && m_landedX < 0.0f ) {
				m_landedX = body->GetPositionX();
			}
			const bool leaving = m_landedX >= 0.0f && body->GetPositionX() > m_landedX;
			Edge( "queen hops away", leaving, frame );
			Edge( "queen's balloon gone", leaving && queen->GetBalloon()->GetOpacity() == 0, frame );
			if ( body->GetOpacity() == 253 ) {
				m_landedX = -1.0f;
			}
		}

		const StageClearControl *clear = scene != nullptr ? FindLayer<StageClearControl>( scene ) : nullptr;
		const int mask = clear != nullptr ? clear->GetSparkleMask() : 0;
		for ( int slot = 0; slot < 10; ++slot ) {
			const int bit = 1 << slot;
			if ( ( mask & bit ) != 0 && ( m_sparkleMask & bit ) == 0 ) {
				m_events["stage-clear sparkle added"].push_back( frame );
				m_sparkleSlotAdded[slot] = frame;
			}
			if ( ( mask & bit ) == 0 && ( m_sparkleMask & bit ) != 0 && clear != nullptr ) {
				m_events["stage-clear sparkle released"].push_back( frame );
				m_sparkleLife.push_back( frame - m_sparkleSlotAdded[slot] );
			}
		}
		m_sparkleMask = mask;
	}

	const std::vector<long> &Of( const std::string &event ) { return m_events[event]; }
	// What was seen, for a failing case.
	void Print() const {
		for ( const auto &[name, frames] : m_events ) {
			std::printf( "%s:", name.c_str() );
			for ( size_t i = 0; i < frames.size() && i < 12; ++i ) {
				std::printf( " %ld", frames[i] );
			}
			std::printf( "\n" );
		}
	}
	const std::vector<long> &SparkleLives() const { return m_sparkleLife; }

	// For every `start`, the frames to the first `beat` at or after it that
	// comes before the next `start`.
	std::vector<long> Spans( const std::string &start, const std::string &beat ) {
		const std::vector<long> &starts = Of( start );
		const std::vector<long> &beats = Of( beat );
		std::vector<long> spans;
		for ( size_t i = 0; i < starts.size(); ++i ) {
			const long next = i + 1 < starts.size() ? starts[i + 1] : -1;
			for ( const long b : beats ) {
				if ( b >= starts[i] && ( next < 0 || b < next ) ) {
					spans.push_back( b - starts[i] );
					break;
				}
			}
		}
		return spans;
	}

private:
	void Edge( const std::string &event, bool now, long frame ) {
		bool &before = m_conditions[event];
		if ( now && !before ) {
			m_events[event].push_back( frame );
		}
		before = now;
	}

	std::map<std::string, std::vector<long>> m_events;
	std::map<std::string, bool> m_conditions;
	size_t m_seenCalls = 0;
	int m_handOvers = 0;
	float m_landedX = -1.0f;
	int m_sparkleMask = 0;
	long m_sparkleSlotAdded[10] = {};
	std::vector<long> m_sparkleLife;
};

struct Beat {
	const char *what;
	const char *start;
	const char *beat;
	long expected; // frames from the start event to the beat
};

} // namespace

// The bot plays from the first start to the first checkpoint's game clear.
// A beat that an update polls lands on the step after the action's last
// one: an action started in step N with S steps ends in step N + S - 1, and
// the update of step N + S sees its end value.
TEST( BeatTiming, FadeTimedBeatsLandOnTheirFrame ) {
	GameRun run( 1, true );
	ASSERT_TRUE( run.Started() );
	BeatLog log;
	// The bot would tap the title's intro short; it plays once the intro is over.
	run.SetBotPlaying( false );
	ASSERT_TRUE( run.RunUntil(
		[&] {
			log.Sample( run );
			run.SetBotPlaying( !log.Of( "title intro step 4" ).empty() );
			return log.SparkleLives().size() >= 3 && run.InState( AllScene::kModeResult, AllScene::kStepRun );
		},
		60000 ) );

	const Beat beats[] = {
		// The logo's hop: scale 0.2 s, jump 0.3 s, two scales of 0.05 s and a
		// one-second hold at 254, then 255 hands over to the master scene.
		{ "logo hop to the master scene", "effect 31", "master scene takes over", Steps( 0.2 + 0.3 + 0.05 + 0.05 + 1.0 ) },
		// The title logo's intro marks its landings with 251, 252, 253 and,
		// after its squash and a 1.5 s pause, 255.
		{ "title: first smoke burst", "title built", "title intro step 1", Steps( 0.7 ) },
		{ "title: second smoke burst", "title built", "title intro step 2", Steps( 0.7 + 0.7 ) },
		{ "title: flash and stars", "title built", "title intro step 3", Steps( 0.7 + 0.7 + 1.0 ) },
		{ "title: logo settles", "title built", "title intro step 4", Steps( 0.7 + 0.7 + 1.0 + 0.2 + 0.2 + 1.5 ) },
		// Let's go: a 0.1 s scale and a fade from 254 to 255 over 0.8 s.
		{ "let's-go call after the deal", "effect 10", "effect 24", Steps( 0.1 + 0.8 ) },
		// The board polls the go flag before the notice's own update sets
		// it, so its sparkles start one step after the call.
		{ "let's-go sparkles after the deal", "effect 10", "let's-go sparkles", Steps( 0.1 + 0.8 ) + 1 },
		// The queen jumps home over 1 s between the marks 253 and 254 ...
		{ "queen's call after her entrance jump", "queen jumps in", "effect 11", Steps( 1.0 ) },
		// ... and hops away over 1 s between 254 and 255.
		{ "queen's leave over", "queen hops away", "queen's balloon gone", Steps( 1.0 ) },
	};
	for ( const Beat &b : beats ) {
		SCOPED_TRACE( b.what );
		const std::vector<long> spans = log.Spans( b.start, b.beat );
		ASSERT_FALSE( spans.empty() ) << b.start << " -> " << b.beat << " never seen";
		for ( const long span : spans ) {
			EXPECT_EQ( span, b.expected );
		}
	}
	// Five deals in three stages at least, each with its call.
	EXPECT_GE( log.Of( "effect 24" ).size(), 3u );
	EXPECT_EQ( log.Of( "effect 24" ).size(), log.Spans( "effect 10", "effect 24" ).size() );
	// A stage-clear sparkle spins for 0.3 + 0.5 s, marks 255, and the next
	// sweep releases it.
	for ( const long life : log.SparkleLives() ) {
		EXPECT_EQ( life, Steps( 0.3 + 0.5 ) );
	}
	if ( ::testing::Test::HasFailure() ) {
		log.Print();
	}
}

// The sand clock's hop (jumps of 0.2 and 0.1 s between 254 and 255) keeps
// the button busy: pressed on every frame, it ends a move only every 18.
// The test takes over from the bot when the bot ends its first move early
// on a group, so that no miss takes the button away while the test presses.
TEST( BeatTiming, SandClockIsBusyForItsHop ) {
	GameRun run( 1, true );
	ASSERT_TRUE( run.Started() );
	BeatLog log;
	ASSERT_TRUE( run.RunUntil(
		[&] {
			log.Sample( run );
			return !log.Of( "sand clock busy" ).empty();
		},
		5000 ) );
	run.SetBotPlaying( false );
	const eng::Vec2 sand( 180.0f, 40.0f );
	for ( int i = 0; i < 120; ++i ) {
		run.Touch( eng::TouchPhase::Ended, sand );
		run.Touch( eng::TouchPhase::Began, sand );
		run.Frame();
		log.Sample( run );
	}
	const std::vector<long> &hops = log.Of( "sand clock busy" );
	ASSERT_GE( hops.size(), 3u );
	for ( size_t i = 1; i < hops.size(); ++i ) {
		EXPECT_EQ( hops[i] - hops[i - 1], Steps( 0.2 + 0.1 ) ) << "hop " << i;
	}
	if ( ::testing::Test::HasFailure() ) {
		log.Print();
	}
}
