#include "platform/sdl/SdlAudioEngine.h"

#include "engine/Printable.h"
#include "platform/common/SoundFiles.h"
#include "platform/common/SoundHeader.h"

#include "platform/common/AudioVolume.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>

namespace plat {

namespace {

int MixerVolume( float volume ) {
	return static_cast<int>( std::lround( volume * MIX_MAX_VOLUME ) );
}

} // namespace

SdlAudioEngine::SdlAudioEngine( const std::string &assetRoot ) : m_root( assetRoot ) {
	if ( SDL_InitSubSystem( SDL_INIT_AUDIO ) != 0 ) {
		std::fprintf( stderr, "felbrook: no audio (%s); running silent\n", eng::Printable( SDL_GetError() ).c_str() );
		return;
	}
	if ( Mix_OpenAudio( 44100, MIX_DEFAULT_FORMAT, 2, 1024 ) != 0 ) {
		std::fprintf( stderr, "felbrook: no audio device (%s); running silent\n",
			eng::Printable( Mix_GetError() ).c_str() );
		// The audio subsystem stays up until the process ends: quitting it
		// here waits about 0.1 s for SDL's device-watching thread (ALSA's
		// polls in 0.1 s sleeps), which would hold back the first frame.
		return;
	}
	m_open = true;
	Mix_AllocateChannels( kChannels );
	Mix_Volume( -1, MixerVolume( m_effectsVolume ) );
	Mix_VolumeMusic( MixerVolume( m_musicVolume ) );
}

SdlAudioEngine::~SdlAudioEngine() {
	if ( !m_open ) {
		return;
	}
	Mix_HaltMusic();
	Mix_HaltChannel( -1 );
	for ( auto &m : m_music ) {
		if ( m.second != nullptr ) {
			Mix_FreeMusic( m.second );
		}
	}
	for ( auto &e : m_effects ) {
		if ( e.second != nullptr ) {
			Mix_FreeChunk( e.second );
		}
	}
	Mix_CloseAudio();
	SDL_QuitSubSystem( SDL_INIT_AUDIO );
}

void SdlAudioEngine::ReportMissing( const std::string &path, const char *why ) {
	if ( m_reported.insert( path ).second ) {
		std::fprintf( stderr, "felbrook: cannot load sound %s: %s; it plays as silence\n", eng::Printable( path ).c_str(),
			eng::Printable( why ).c_str() );
	}
}

Mix_Chunk *SdlAudioEngine::Effect( const std::string &path ) {
	if ( !m_open || path.empty() ) {
		return nullptr;
	}
	const auto it = m_effects.find( path );
	if ( it != m_effects.end() ) {
		return it->second;
	}
	// The header is checked first: a bad one must never reach the decoders.
	const std::string file = m_root + "/" + path;
	std::string why;
	Mix_Chunk *chunk = nullptr;
	if ( !CheckSoundFile( file, kMaxEffectBytes, why ) ) {
		ReportMissing( path, why.c_str() );
	} else if ( ( chunk = Mix_LoadWAV( file.c_str() ) ) == nullptr ) {
		ReportMissing( path, Mix_GetError() );
	}
	m_effects[path] = chunk;
	return chunk;
}

Mix_Music *SdlAudioEngine::Music( const std::string &path ) {
	if ( !m_open || path.empty() ) {
		return nullptr;
	}
	const auto it = m_music.find( path );
	if ( it != m_music.end() ) {
		return it->second;
	}
	// A bad track plays as silence, said once.
	const std::string file = m_root + "/" + SoundFile( path );
	std::string why;
	Mix_Music *music = nullptr;
	if ( !CheckSoundFile( file, kMaxMusicBytes, why ) ) {
		ReportMissing( path, why.c_str() );
	} else if ( ( music = Mix_LoadMUS( file.c_str() ) ) == nullptr ) {
		ReportMissing( path, Mix_GetError() );
	}
	m_music[path] = music;
	return music;
}

void SdlAudioEngine::PreloadEffect( const std::string &path ) {
	Effect( path );
}

void SdlAudioEngine::PlayEffect( const std::string &path ) {
	Mix_Chunk *chunk = Effect( path );
	if ( chunk != nullptr ) {
		// With every channel busy the effect is dropped, as a phone would.
		Mix_PlayChannel( -1, chunk, 0 );
	}
}

void SdlAudioEngine::StopAllEffects() {
	if ( m_open ) {
		Mix_HaltChannel( -1 );
	}
}

void SdlAudioEngine::PreloadMusic( const std::string &path ) {
	Music( path );
}

void SdlAudioEngine::PlayMusic( const std::string &path, bool loop ) {
	if ( path.empty() ) {
		return;
	}
	// A new track replaces the old one even when it cannot be played.
	StopMusic();
	m_musicPlaying = true;
	m_musicPaused = false;
	if ( !m_open ) {
		return;
	}
	Mix_Music *music = Music( path );
	if ( music == nullptr || Mix_PlayMusic( music, loop ? -1 : 1 ) != 0 ) {
		m_musicPlaying = false;
	}
}

void SdlAudioEngine::StopMusic() {
	m_musicPlaying = false;
	m_musicPaused = false;
	if ( m_open ) {
		Mix_HaltMusic();
	}
}

void SdlAudioEngine::PauseMusic() {
	m_musicPaused = m_musicPlaying;
	if ( m_open ) {
		Mix_PauseMusic();
	}
}

void SdlAudioEngine::ResumeMusic() {
	m_musicPaused = false;
	if ( m_open ) {
		Mix_ResumeMusic();
	}
}

bool SdlAudioEngine::IsMusicPlaying() const {
	if ( m_open ) {
		// A track played once ends by itself.
		return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
	}
	return m_musicPlaying && !m_musicPaused;
}

void SdlAudioEngine::SetMusicVolume( float volume ) {
	m_musicVolume = ClampVolume( volume, m_musicVolume );
	if ( m_open ) {
		Mix_VolumeMusic( MixerVolume( m_musicVolume ) );
	}
}

void SdlAudioEngine::SetEffectsVolume( float volume ) {
	m_effectsVolume = ClampVolume( volume, m_effectsVolume );
	if ( m_open ) {
		// Every channel, so effects already sounding change too.
		Mix_Volume( -1, MixerVolume( m_effectsVolume ) );
	}
}

} // namespace plat
