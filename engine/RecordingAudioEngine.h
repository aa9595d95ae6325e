/*
 * Pairs a log of calls with a small model of the music's state. The overrides feed both, tests
 * read the log through Calls and CountOf, and the getters answer from the model.
 */
#pragma once
// A silent audio engine that remembers what it was asked to do, for tests
// and for headless runs.

#include "engine/AudioEngine.h"

#include <string>
#include <vector>

namespace eng {

class RecordingAudioEngine : public AudioEngine {
public:
	struct Call {
		std::string what; // "effect", "music", "stop", "pause", "resume", ...
		std::string path;
		bool loop = false;
	};

	void PreloadEffect( const std::string &path ) override;
	void PlayEffect( const std::string &path ) override;
	void StopAllEffects() override;
	void PreloadMusic( const std::string &path ) override;
	void PlayMusic( const std::string &path, bool loop ) override;
	void StopMusic() override;
	void PauseMusic() override;
	void ResumeMusic() override;
	// Pausing leaves m_musicPlaying set, so play and pause give false and a resume gives true
	// again. After a stop, a resume alone leaves this false.
	bool IsMusicPlaying() const override { return m_musicPlaying && !m_musicPaused; }

	void SetMusicVolume( float volume ) override;
	float GetMusicVolume() const override { return m_musicVolume; }
	void SetEffectsVolume( float volume ) override;
	float GetEffectsVolume() const override { return m_effectsVolume; }

	const std::vector<Call> &Calls() const { return m_calls; }
	int CountOf( const std::string &what, const std::string &path = "" ) const;
	const std::string &CurrentMusic() const { return m_music; }
	// This empties only the log; the current music, its flags and both volumes stay.
	void Clear() { m_calls.clear(); }

private:
	void Record( const std::string &what, const std::string &path, bool loop = false );

	std::vector<Call> m_calls;
	std::string m_music;
	bool m_musicPlaying = false;
	bool m_musicPaused = false;
	float m_musicVolume = 1.0f;
	float m_effectsVolume = 1.0f;
};

} // namespace eng
