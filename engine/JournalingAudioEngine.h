#pragma once
// The audio engine the game sees: hands every call on to the platform's
// engine and notes it in the call journal first.

#include "engine/AudioEngine.h"

namespace eng {

class JournalingAudioEngine : public AudioEngine {
public:
	explicit JournalingAudioEngine( AudioEngine *target ) : m_target( target ) {}
	void SetTarget( AudioEngine *target ) { m_target = target; }

	void PreloadEffect( const std::string &path ) override;
	void PlayEffect( const std::string &path ) override;
	void StopAllEffects() override;
	void PreloadMusic( const std::string &path ) override;
	void PlayMusic( const std::string &path, bool loop ) override;
	void StopMusic() override;
	void PauseMusic() override;
	void ResumeMusic() override;
	bool IsMusicPlaying() const override { return m_target->IsMusicPlaying(); }

	void SetMusicVolume( float volume ) override;
	float GetMusicVolume() const override { return m_target->GetMusicVolume(); }
	void SetEffectsVolume( float volume ) override;
	float GetEffectsVolume() const override { return m_target->GetEffectsVolume(); }

private:
	AudioEngine *m_target; // not owned, never null
};

} // namespace eng
