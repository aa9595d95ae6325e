#pragma once
// The desktop's audio engine on SDL2_mixer: effects on many channels, one
// music track, volumes applied at once. Without an audio device it runs
// silent and still keeps its state, so the game cannot tell the difference.

#include "engine/AudioEngine.h"

#include <map>
#include <set>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace plat {

class SdlAudioEngine : public eng::AudioEngine {
public:
	// Paths are looked up under `assetRoot`.
	explicit SdlAudioEngine( const std::string &assetRoot );
	~SdlAudioEngine() override;
	SdlAudioEngine( const SdlAudioEngine & ) = delete;
	SdlAudioEngine &operator=( const SdlAudioEngine & ) = delete;

	bool IsSilent() const { return !m_open; }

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

	static constexpr int kChannels = 32;

private:
	Mix_Chunk *Effect( const std::string &path );
	Mix_Music *Music( const std::string &path );
	void ReportMissing( const std::string &path, const char *why );

	std::string m_root;
	bool m_open = false;
	std::map<std::string, Mix_Chunk *> m_effects; // null where the file failed
	std::map<std::string, Mix_Music *> m_music; // null where the file failed
	std::set<std::string> m_reported;
	bool m_musicPlaying = false;
	bool m_musicPaused = false;
	float m_musicVolume = 1.0f;
	float m_effectsVolume = 1.0f;
};

} // namespace plat
