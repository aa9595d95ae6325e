#include "platform/common/RunRestore.h"

#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/Printable.h"
#include "engine/RecordingHostBridge.h"
#include "engine/SettingsStore.h"
#include "platform/common/FrameLoop.h"
#include "platform/common/RunSnapshot.h"
#include "platform/common/TomlSettingsStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace plat {

namespace {

// Silent, but it knows what would be sounding, for the hand-over.
class QuietAudio : public eng::AudioEngine {
public:
	void PreloadEffect( const std::string & ) override {}
	void PlayEffect( const std::string & ) override {}
	void StopAllEffects() override {}
	void PreloadMusic( const std::string & ) override {}
	void PlayMusic( const std::string &path, bool loop ) override {
		m_music = path;
		m_loop = loop;
		m_paused = false;
	}
	// An empty path means no music. m_paused may stay set, since both IsMusicPlaying and HandOver
	// test the path first.
	void StopMusic() override { m_music.clear(); }
	void PauseMusic() override { m_paused = true; }
	void ResumeMusic() override { m_paused = false; }
	bool IsMusicPlaying() const override { return !m_music.empty() && !m_paused; }
	void SetMusicVolume( float volume ) override { m_musicVolume = volume; }
	float GetMusicVolume() const override { return m_musicVolume; }
	void SetEffectsVolume( float volume ) override { m_effectsVolume = volume; }
	float GetEffectsVolume() const override { return m_effectsVolume; }

	// The real engine takes over where this one stands.
	void HandOver( eng::AudioEngine &real ) const {
		// Volumes go first, so the music does not start at the real engine's old level.
		real.SetMusicVolume( m_musicVolume );
		real.SetEffectsVolume( m_effectsVolume );
		if ( !m_music.empty() ) {
			real.PlayMusic( m_music, m_loop );
			if ( m_paused ) {
				real.PauseMusic();
			}
		}
	}

private:
	std::string m_music;
	bool m_loop = false;
	bool m_paused = false;
	float m_musicVolume = 1.0f;
	float m_effectsVolume = 1.0f;
};

const char *KindName( eng::ReplayKind k ) {
	return k == eng::ReplayKind::Shot ? "shot" : k == eng::ReplayKind::Dump ? "dump"
																			: "quit";
}

// A record holds the player's input and its own notes only: a shot, dump
// or quit was not written by the game, and a restore must never act on one.
bool OnlyInput( const eng::ReplayParseResult &record, std::string &why ) {
	for ( const eng::ReplayEvent &e : record.events ) {
		if ( e.kind == eng::ReplayKind::Shot || e.kind == eng::ReplayKind::Dump || e.kind == eng::ReplayKind::Quit ) {
			why = std::string( "a " ) + KindName( e.kind ) + " on line " + std::to_string( e.line ) + " (a record holds input only)";
			return false;
		}
	}
	return true;
}

// The game saves every kSaveEveryFrames at the latest from the record's
// start (its span's frame, or 0), so each save mark follows the lines before
// it (input and earlier marks, the start) by at most that and
// never names a frame before theirs: a mark further on (a frame no play
// reached) or behind is damage.
bool MarksFollowThePlay( const eng::ReplayParseResult &record, long start, std::string &why ) {
	size_t next = 0; // the first event not yet passed, in line order
	std::vector<const eng::ReplayEvent *> byLine;
	byLine.reserve( record.events.size() );
	for ( const eng::ReplayEvent &e : record.events ) {
		byLine.push_back( &e );
	}
	std::stable_sort( byLine.begin(), byLine.end(), []( const eng::ReplayEvent *a, const eng::ReplayEvent *b ) { return a->line < b->line; } );
	long reached = start; // the latest frame a line before this one names
	long lastMark = start;
	for ( const eng::ReplayNote &n : record.notes ) {
		if ( n.key != "at" ) {
			continue;
		}
		for ( ; next < byLine.size() && byLine[next]->line < n.line; ++next ) {
			reached = std::max( reached, byLine[next]->frame );
		}
		const long frame = std::strtol( n.value.c_str(), nullptr, 10 ); // read and range-checked already
		const long before = std::max( reached, lastMark );
		if ( frame < before || frame - before > kSaveEveryFrames ) {
			why = "the save on line " + std::to_string( n.line ) + " names frame " + std::to_string( frame ) + ", not within " + std::to_string( kSaveEveryFrames ) + " frames after the play before it (frame " + std::to_string( before ) + ")";
			return false;
		}
		lastMark = frame;
	}
	return true;
}

// The record up to the end of its last save mark's line.
std::string ToLastMark( const std::string &text, const eng::ReplayParseResult &record ) {
	int line = 0;
	for ( const eng::ReplayNote &n : record.notes ) {
		if ( n.key == "at" ) {
			line = n.line;
		}
	}
	size_t end = 0;
	for ( int i = 0; i < line && end != std::string::npos; ++i ) {
		end = text.find( '\n', end );
		end = end == std::string::npos ? end : end + 1;
	}
	return end == std::string::npos ? text : text.substr( 0, end );
}

} // namespace

MediumRead HeldSettingsMedium::Read( std::string &text, std::string & ) {
	text = m_text;
	return m_text.empty() ? MediumRead::Nothing : MediumRead::Text;
}

// Nothing moves: the text stays in m_text until a Write replaces it.
bool HeldSettingsMedium::MoveAside( std::string &where, std::string & ) {
	where = m_location;
	return true;
}

bool HeldSettingsMedium::Write( const std::string &text, std::string & ) {
	m_text = text;
	return true;
}

namespace {

// A record read and checked: its lines, its notes, whether it is damaged.
bool ReadRecord( RunJudgement &r ) {
	r.record = eng::ParseReplay( r.text );
	if ( !r.record.ok ) {
		r.verdict = RunVerdict::SetAside;
		r.why = "it is damaged (line " + std::to_string( r.record.errorLine ) + ": " + eng::Printable( r.record.error ) + ")";
		return false;
	}
	std::string why;
	if ( !ReadRunInfo( r.record, r.info, why ) ) {
		r.verdict = RunVerdict::SetAside;
		r.why = "it is damaged: " + eng::Printable( why );
		return false;
	}
	return true;
}

// Damage a record can hold though every line of it reads: found before
// anything of it is played.
bool WellFormed( RunJudgement &r ) {
	std::string why;
	// A restore plays from the record's start: the launch, or its span.
	const long start = r.info.span != nullptr ? r.info.span->frame : 0;
	const long last = std::max( r.info.frame, r.info.length );
	if ( !OnlyInput( r.record, why ) || !MarksFollowThePlay( r.record, start, why ) ) {
		r.why = "it is damaged: " + why;
	} else if ( last - start > kMaxRestoreFrames ) {
		r.why = "it is damaged: its last save, at frame " + std::to_string( last ) + ", is more than a day of play after its start (frame " + std::to_string( start ) + ")";
	} else {
		return true;
	}
	r.verdict = RunVerdict::SetAside;
	return false;
}

} // namespace

RunJudgement JudgeRun( const std::string &text, const std::string &build, int language, long now ) {
	RunJudgement r;
	r.text = CompleteLines( text );
	if ( r.text.empty() || !ReadRecord( r ) ) {
		return r;
	}
	if ( r.info.start.build != build ) {
		r.verdict = RunVerdict::SetAside;
		r.why = "it was played by another build of the game (" + eng::Printable( r.info.start.build ) + ")";
		return r;
	}
	if ( !WellFormed( r ) ) {
		return r;
	}
	if ( r.info.ended ) {
		r.why = "it ended";
	} else if ( r.info.start.language != language ) {
		r.why = "it was played in another language";
	} else if ( r.info.frame < 0 ) {
		r.why = "it was never saved";
	} else if ( r.info.atTitle ) {
		r.why = "it stood at the title";
	} else if ( now - r.info.savedAt > kRestoreSeconds || r.info.savedAt > now + 60 ) {
		// Both clocks are range-checked seconds: the difference cannot overflow.
		r.why = "it is older than a day";
	} else {
		r.verdict = RunVerdict::Restore;
	}
	if ( r.verdict == RunVerdict::Restore && !r.record.events.empty() && r.record.events.back().frame > r.info.frame ) {
		// A save cut short (a full disk, a kill) after input was kept: the
		// run comes back at its last good save, the input after it dropped.
		r.text = ToLastMark( r.text, r.record );
		r.cut = true;
		if ( !ReadRecord( r ) ) {
			return r;
		}
	}
	return r;
}

bool PlayToLastSave( FrameLoop &loop, const RunJudgement &run, const LiveServices &live ) {
	return PlayToLastSave( loop, run, live, RestoreWatch() ) == RestoreEnd::Back;
}

RestoreEnd PlayToLastSave( FrameLoop &loop, const RunJudgement &run, const LiveServices &live, const RestoreWatch &watch ) {
	using Clock = std::chrono::steady_clock;
	const Clock::time_point start = Clock::now();
	QuietAudio audio;
	eng::RecordingHostBridge host;
	TomlSettingsStore settings( std::make_unique<HeldSettingsMedium>( run.info.start.settings ) );
	ApplyHelpUrl( settings, live.helpUrl );
	eng::SetAudio( &audio );
	eng::SetHost( &host );
	eng::SetSettings( &settings );
	// The clock the run started on; the seconds it spent away follow in its foregrounds.
	eng::UseSeededClock( run.info.start.clock );
	RestoreEnd end = loop.Launch( false ) ? RestoreEnd::Back : RestoreEnd::Differs;
	// A record that started afresh plays from its span's snapshot.
	if ( end == RestoreEnd::Back && run.info.span != nullptr && !loop.StartFromSpan( *run.info.span ) ) {
		end = RestoreEnd::Differs;
	}
	loop.SetTimed( false );
	while ( end == RestoreEnd::Back && loop.Frame() < run.info.frame && loop.Step().more ) {
		if ( loop.Frame() % kRestorePollFrames != 0 ) {
			continue;
		}
		if ( watch.stop && watch.stop() ) {
			end = RestoreEnd::Stopped;
		} else if ( std::chrono::duration<double>( Clock::now() - start ).count() > watch.budgetSeconds ) {
			end = RestoreEnd::TooSlow;
		}
	}
	loop.SetTimed( true );
	if ( end == RestoreEnd::Back && ( loop.Frame() != run.info.frame || StateHash( loop.Frame() - 1 ) != run.info.stateHash ) ) {
		end = RestoreEnd::Differs;
	}
	eng::SetSettings( live.settings );
	eng::SetHost( live.host );
	eng::SetAudio( live.audio );
	if ( end == RestoreEnd::Back && live.audio != nullptr ) {
		audio.HandOver( *live.audio );
	}
	return end;
}

std::string RestoreEndText( RestoreEnd end ) {
	switch ( end ) {
		case RestoreEnd::Back:
			return "it came back";
		case RestoreEnd::Differs:
			return "it did not play back to the state it saved";
		case RestoreEnd::TooSlow:
			return "it took more than " + std::to_string( static_cast<int>( kRestoreBudgetSeconds ) ) + " s to play back";
		case RestoreEnd::Stopped:
			return "the game was closed while it played back";
	}
	return "";
}

RunJudgement LastRunJudged( const std::string &text, int language, LastRunPlace &place ) {
	RunJudgement run = JudgeRun( text, BuildId(), language, static_cast<long>( std::time( nullptr ) ) );
	if ( run.verdict == RunVerdict::SetAside ) {
		place.SetAside( run, run.why );
	}
	return run;
}

RestoreResult RestoreLastRun( FrameLoop &loop, const RunJudgement &run, const LiveServices &live,
	const RestoreWatch &watch, long frames, RunRecorder &recorder, LastRunPlace &place ) {
	RestoreResult result;
	result.end = PlayToLastSave( loop, run, live, watch );
	if ( result.end == RestoreEnd::Stopped ) {
		return result;
	}
	if ( result.end != RestoreEnd::Back ) {
		result.setAside = place.SetAside( run, RestoreEndText( result.end ) );
		return result;
	}
	place.SayBack( run, loop.Frame() );
	// A restored run's frames count from where it comes back.
	loop.SetFrameLimit( frames >= 0 ? loop.Frame() + frames : -1 );
	place.Continue( run );
	recorder.Resume( run.text );
	loop.Record( &recorder );
	ComeBack( loop, run, static_cast<long>( std::time( nullptr ) ) );
	return result;
}

void ComeBack( FrameLoop &loop, const RunJudgement &run, long now ) {
	// The input that came after the last step the record holds.
	loop.DeliverInputNow();
	// A record may leave the loop in the background already; either way Foreground follows a
	// Background.
	if ( !loop.InBackground() ) {
		loop.Background();
	}
	// JudgeRun lets the save lie slightly ahead of `now`, so a difference of -30 becomes 0 seconds
	// away.
	loop.Foreground( std::max( 0L, now - run.info.savedAt ) );
}

} // namespace plat
