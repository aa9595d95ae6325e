#pragma once
// The audio engine the game plays through. Paths are under the asset root
// ("sound/se/touch.wav"); an empty path plays nothing. Volumes are 0.0 to 1.0.

#include <string>

namespace eng {

class AudioEngine {
public:
	virtual ~AudioEngine() = default;

	virtual void PreloadEffect( const std::string &path ) = 0;
	virtual void PlayEffect( const std::string &path ) = 0;
	virtual void StopAllEffects() = 0;
	virtual void PreloadMusic( const std::string &path ) = 0;
	virtual void PlayMusic( const std::string &path, bool loop ) = 0;
	virtual void StopMusic() = 0;
	virtual void PauseMusic() = 0;
	virtual void ResumeMusic() = 0;
	virtual bool IsMusicPlaying() const = 0;

	virtual void SetMusicVolume( float volume ) = 0;
	virtual float GetMusicVolume() const = 0;
	virtual void SetEffectsVolume( float volume ) = 0;
	virtual float GetEffectsVolume() const = 0;
};

// The audio engine in use, a silent recording one until the platform sets
// another, reached through a front that notes each call in the CallJournal.
AudioEngine &Audio();
void SetAudio( AudioEngine *audio ); // not owned; null restores the default

} // namespace eng
