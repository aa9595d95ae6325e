/*
 * Logs audio requests in call order and keeps the music state and volumes that the getters report,
 * without playing a sound.
 */
#include "engine/RecordingAudioEngine.h"

#include <algorithm>

namespace eng {

void RecordingAudioEngine::Record( const std::string &what, const std::string &path, bool loop ) {
	m_calls.push_back( Call{ what, path, loop } );
}

void RecordingAudioEngine::PreloadEffect( const std::string &path ) {
	Record( "preload-effect", path );
}

void RecordingAudioEngine::PlayEffect( const std::string &path ) {
	// An empty path returns before the log, so CountOf does not see it. The preload calls have no
	// such test.
	if ( path.empty() ) {
		return;
	}
	Record( "effect", path );
}

void RecordingAudioEngine::StopAllEffects() {
	Record( "stop-effects", "" );
}

void RecordingAudioEngine::PreloadMusic( const std::string &path ) {
	Record( "preload-music", path );
}

void RecordingAudioEngine::PlayMusic( const std::string &path, bool loop ) {
	if ( path.empty() ) {
		return;
	}
	Record( "music", path, loop );
	m_music = path;
	m_musicPlaying = true;
	// New music starts unpaused even if the track before it was paused.
	m_musicPaused = false;
}

void RecordingAudioEngine::StopMusic() {
	Record( "stop-music", "" );
	// m_music is kept, so CurrentMusic still names the last track after a stop.
	m_musicPlaying = false;
	m_musicPaused = false;
}

void RecordingAudioEngine::PauseMusic() {
	Record( "pause-music", "" );
	m_musicPaused = true;
}

void RecordingAudioEngine::ResumeMusic() {
	Record( "resume-music", "" );
	m_musicPaused = false;
}

void RecordingAudioEngine::SetMusicVolume( float volume ) {
	// A volume of 1.5 is stored as 1. The log entry carries no value, only the fact of the call.
	m_musicVolume = std::clamp( volume, 0.0f, 1.0f );
	Record( "music-volume", "" );
}

void RecordingAudioEngine::SetEffectsVolume( float volume ) {
	m_effectsVolume = std::clamp( volume, 0.0f, 1.0f );
	Record( "effects-volume", "" );
}

int RecordingAudioEngine::CountOf( const std::string &what, const std::string &path ) const {
	return static_cast<int>( std::count_if( m_calls.begin(), m_calls.end(), [&]( const Call &c ) {
		// An empty path counts the entries of that kind whatever their path.
		return c.what == what && ( path.empty() || c.path == path );
	} ) );
}

} // namespace eng
