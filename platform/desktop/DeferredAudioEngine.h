#pragma once
// The window's audio engine until its first frame is shown. Opening the
// audio device (SDL's audio, the mixer, the sound server or ALSA's
// configuration) is as long as a good part of the start, and the first
// frame sounds nothing: the device is opened once that frame is on the
// screen. What the game asks before then is kept as state and handed over
// at Open(): the volumes, the preloads and the music track (its loop, and
// whether it is paused); effects played before then are not heard.

#include "engine/AudioEngine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class DeferredAudioEngine : public eng::AudioEngine {
public:
	using Maker = std::function<std::unique_ptr<eng::AudioEngine>()>;
	explicit DeferredAudioEngine( Maker make );

	// Makes the real engine and hands it what was asked so far; later calls
	// go straight to it. Once only.
	void Open();

	void PreloadEffect( const std::string &path ) override;
	void PlayEffect( const std::string &path ) override;
	void StopAllEffects() override;
	void PreloadMusic( const std::string &path ) override;
	void PlayMusic( const std::string &path, bool loop ) override;
	void StopMusic() override;
	void PauseMusic() override;
	void ResumeMusic() override;
	bool IsMusicPlaying() const override;

	void SetMusicVolume( float volume ) override;
	float GetMusicVolume() const override;
	void SetEffectsVolume( float volume ) override;
	float GetEffectsVolume() const override;

private:
	Maker m_make;
	std::unique_ptr<eng::AudioEngine> m_engine;
	// The state asked for before Open().
	std::vector<std::string> m_effects;
	std::vector<std::string> m_music;
	std::string m_track; // "" when no music plays
	bool m_loop = false;
	bool m_paused = false;
	float m_musicVolume = 1.0f;
	float m_effectsVolume = 1.0f;
};

} // namespace plat
