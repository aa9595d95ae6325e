#include "platform/web/WebAudioEngine.h"

#include "platform/common/AudioVolume.h"
#include "platform/common/SoundFiles.h"
#include "platform/web/WebShell.h"

namespace plat {

void WebAudioEngine::PreloadEffect( const std::string &path ) {
	if ( !path.empty() ) {
		shell::AudioPreloadEffect( path );
	}
}

void WebAudioEngine::PlayEffect( const std::string &path ) {
	if ( !path.empty() ) {
		shell::AudioPlayEffect( path, m_effectsVolume );
	}
}

void WebAudioEngine::StopAllEffects() {
	shell::AudioStopEffects();
}

void WebAudioEngine::PreloadMusic( const std::string & ) {
	// Music is fetched when first played: start-up does not wait for it.
}

void WebAudioEngine::PlayMusic( const std::string &path, bool loop ) {
	if ( path.empty() ) {
		return;
	}
	// A new track replaces the old one even when it cannot be played.
	m_musicPlaying = true;
	m_musicPaused = false;
	// The file every platform reads for the game's path (the Ogg Vorbis
	// one); the shell falls back to another format where the browser needs it.
	shell::AudioPlayMusic( SoundFile( path ), loop, m_musicVolume );
}

void WebAudioEngine::StopMusic() {
	m_musicPlaying = false;
	m_musicPaused = false;
	shell::AudioStopMusic();
}

void WebAudioEngine::PauseMusic() {
	m_musicPaused = m_musicPlaying;
	shell::AudioPauseMusic( true );
}

void WebAudioEngine::ResumeMusic() {
	m_musicPaused = false;
	shell::AudioPauseMusic( false );
}

bool WebAudioEngine::IsMusicPlaying() const {
	// A track played once ends by itself.
	return m_musicPlaying && !m_musicPaused && shell::AudioMusicSounding();
}

void WebAudioEngine::SetMusicVolume( float volume ) {
	m_musicVolume = ClampVolume( volume, m_musicVolume );
	shell::AudioSetVolumes( m_musicVolume, m_effectsVolume );
}

void WebAudioEngine::SetEffectsVolume( float volume ) {
	m_effectsVolume = ClampVolume( volume, m_effectsVolume );
	shell::AudioSetVolumes( m_musicVolume, m_effectsVolume );
}

} // namespace plat
