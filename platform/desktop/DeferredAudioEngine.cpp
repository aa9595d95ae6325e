/*
 * Forwards each audio call to m_engine once there is one; until then a call changes the recorded
 * fields or, for effects, does nothing. Open() makes the switch by replaying those fields into the
 * new engine. The music and volume queries follow the same rule, so they answer from the fields
 * beforehand. Nothing here locks, so Open() must not overlap another call from a second thread.
 */
#include "platform/desktop/DeferredAudioEngine.h"

#include <utility>

namespace plat {

DeferredAudioEngine::DeferredAudioEngine( Maker make ) : m_make( std::move( make ) ) {}

void DeferredAudioEngine::Open() {
	// A second call would otherwise replace the engine in use and start the recorded track again.
	if ( m_engine != nullptr ) {
		return;
	}
	m_engine = m_make();
	// Volumes go in before the track starts, so it does not begin at the wrong level.
	m_engine->SetMusicVolume( m_musicVolume );
	m_engine->SetEffectsVolume( m_effectsVolume );
	for ( const std::string &path : m_effects ) {
		m_engine->PreloadEffect( path );
	}
	for ( const std::string &path : m_music ) {
		m_engine->PreloadMusic( path );
	}
	if ( !m_track.empty() ) {
		m_engine->PlayMusic( m_track, m_loop );
		// Pausing comes after PlayMusic so that a later ResumeMusic has a started track to
		// continue.
		if ( m_paused ) {
			m_engine->PauseMusic();
		}
	}
	m_effects.clear();
	m_music.clear();
}

void DeferredAudioEngine::PreloadEffect( const std::string &path ) {
	if ( m_engine != nullptr ) {
		m_engine->PreloadEffect( path );
	} else {
		m_effects.push_back( path );
	}
}

void DeferredAudioEngine::PlayEffect( const std::string &path ) {
	if ( m_engine != nullptr ) {
		m_engine->PlayEffect( path );
	}
}

void DeferredAudioEngine::StopAllEffects() {
	if ( m_engine != nullptr ) {
		m_engine->StopAllEffects();
	}
}

void DeferredAudioEngine::PreloadMusic( const std::string &path ) {
	if ( m_engine != nullptr ) {
		m_engine->PreloadMusic( path );
	} else {
		m_music.push_back( path );
	}
}

void DeferredAudioEngine::PlayMusic( const std::string &path, bool loop ) {
	if ( m_engine != nullptr ) {
		m_engine->PlayMusic( path, loop );
		return;
	}
	m_track = path;
	m_loop = loop;
	m_paused = false;
}

void DeferredAudioEngine::StopMusic() {
	if ( m_engine != nullptr ) {
		m_engine->StopMusic();
		return;
	}
	m_track.clear();
	m_paused = false;
}

void DeferredAudioEngine::PauseMusic() {
	if ( m_engine != nullptr ) {
		m_engine->PauseMusic();
	} else {
		// Without a track there is nothing to pause. After PlayMusic and PauseMusic,
		// IsMusicPlaying gives false, and ResumeMusic turns it true again.
		m_paused = !m_track.empty();
	}
}

void DeferredAudioEngine::ResumeMusic() {
	if ( m_engine != nullptr ) {
		m_engine->ResumeMusic();
	} else {
		m_paused = false;
	}
}

bool DeferredAudioEngine::IsMusicPlaying() const {
	return m_engine != nullptr ? m_engine->IsMusicPlaying() : !m_track.empty() && !m_paused;
}

void DeferredAudioEngine::SetMusicVolume( float volume ) {
	if ( m_engine != nullptr ) {
		m_engine->SetMusicVolume( volume );
	} else {
		m_musicVolume = volume;
	}
}

float DeferredAudioEngine::GetMusicVolume() const {
	return m_engine != nullptr ? m_engine->GetMusicVolume() : m_musicVolume;
}

void DeferredAudioEngine::SetEffectsVolume( float volume ) {
	if ( m_engine != nullptr ) {
		m_engine->SetEffectsVolume( volume );
	} else {
		m_effectsVolume = volume;
	}
}

float DeferredAudioEngine::GetEffectsVolume() const {
	return m_engine != nullptr ? m_engine->GetEffectsVolume() : m_effectsVolume;
}

} // namespace plat
