#include "platform/common/RunRestore.h"

#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/RecordingHostBridge.h"
#include "engine/SettingsStore.h"
#include "platform/common/FrameLoop.h"
#include "platform/common/RunSnapshot.h"
#include "platform/common/TomlSettingsStore.h"

#include <algorithm>
#include <cstdio>
#include <memory>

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

} // namespace

MediumRead HeldSettingsMedium::Read( std::string &text, std::string & ) {
	text = m_text;
	return m_text.empty() ? MediumRead::Nothing : MediumRead::Text;
}

bool HeldSettingsMedium::MoveAside( std::string &where, std::string & ) {
	where = m_location;
	return true;
}

bool HeldSettingsMedium::Write( const std::string &text, std::string & ) {
	m_text = text;
	return true;
}

RunJudgement JudgeRun( const std::string &text, const std::string &build, int language, long now ) {
	RunJudgement r;
	r.text = CompleteLines( text );
	if ( r.text.empty() ) {
		return r;
	}
	r.record = eng::ParseReplay( r.text );
	if ( !r.record.ok ) {
		r.verdict = RunVerdict::SetAside;
		r.why = "it is damaged (line " + std::to_string( r.record.errorLine ) + ": " + r.record.error + ")";
		return r;
	}
	std::string why;
	if ( !ReadRunInfo( r.record, r.info, why ) ) {
		r.verdict = RunVerdict::SetAside;
		r.why = "it is damaged: " + why;
		return r;
	}
	if ( r.info.start.build != build ) {
		r.verdict = RunVerdict::SetAside;
		r.why = "it was played by another build of the game (" + r.info.start.build + ")";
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
		r.why = "it is older than a day";
	} else if ( !r.record.events.empty() && r.record.events.back().frame > r.info.frame ) {
		r.verdict = RunVerdict::SetAside;
		r.why = "it is damaged: input after its last save";
	} else {
		r.verdict = RunVerdict::Restore;
	}
	return r;
}

bool PlayToLastSave( FrameLoop &loop, const RunJudgement &run, const LiveServices &live ) {
	QuietAudio audio;
	eng::RecordingHostBridge host;
	TomlSettingsStore settings( std::make_unique<HeldSettingsMedium>( run.info.start.settings ) );
	ApplyHelpUrl( settings, live.helpUrl );
	eng::SetAudio( &audio );
	eng::SetHost( &host );
	eng::SetSettings( &settings );
	// The clock the run started on; the seconds it spent away follow in its foregrounds.
	eng::UseSeededClock( run.info.start.clock );
	bool ok = loop.Launch( false );
	// A record that started afresh plays from its span's snapshot.
	ok = ok && ( run.info.span == nullptr || loop.StartFromSpan( *run.info.span ) );
	loop.SetTimed( false );
	while ( ok && loop.Frame() < run.info.frame && loop.Step().more ) {
	}
	loop.SetTimed( true );
	ok = ok && loop.Frame() == run.info.frame && StateHash( loop.Frame() - 1 ) == run.info.stateHash;
	eng::SetSettings( live.settings );
	eng::SetHost( live.host );
	eng::SetAudio( live.audio );
	if ( ok && live.audio != nullptr ) {
		audio.HandOver( *live.audio );
	}
	return ok;
}

void ComeBack( FrameLoop &loop, const RunJudgement &run, long now ) {
	// The input that came after the last step the record holds.
	loop.DeliverInputNow();
	if ( !loop.InBackground() ) {
		loop.Background();
	}
	loop.Foreground( std::max( 0L, now - run.info.savedAt ) );
}

} // namespace plat
