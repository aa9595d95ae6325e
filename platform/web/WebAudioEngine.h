#pragma once
// The audio engine on WebAudio, through the page's shell: effects are
// decoded once into buffers, music is fetched and decoded when first played
// (compressed where the page has a compressed file). The browser keeps the
// audio suspended until the player's first gesture; the state kept here is
// the game's, whatever the browser lets sound.

#include "engine/AudioEngine.h"

namespace plat {

class WebAudioEngine : public eng::AudioEngine {
public:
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
	float GetMusicVolume() const override { return m_musicVolume; }
	void SetEffectsVolume( float volume ) override;
	float GetEffectsVolume() const override { return m_effectsVolume; }

private:
	bool m_musicPlaying = false;
	bool m_musicPaused = false;
	float m_musicVolume = 1.0f;
	float m_effectsVolume = 1.0f;
};

} // namespace plat
