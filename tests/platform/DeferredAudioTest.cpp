// The window's audio engine opens the device after the first frame: what
// the game asked before then reaches the real engine as the state it left.

#include "platform/desktop/DeferredAudioEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An engine that writes down every call it takes.
class CallList : public eng::AudioEngine {
public:
	explicit CallList( std::vector<std::string> &calls ) : m_calls( calls ) {}
	void PreloadEffect( const std::string &path ) override { m_calls.push_back( "preloadEffect " + path ); }
	void PlayEffect( const std::string &path ) override { m_calls.push_back( "playEffect " + path ); }
	void StopAllEffects() override { m_calls.push_back( "stopAllEffects" ); }
	void PreloadMusic( const std::string &path ) override { m_calls.push_back( "preloadMusic " + path ); }
	void PlayMusic( const std::string &path, bool loop ) override {
		m_calls.push_back( "playMusic " + path + ( loop ? " loop" : "" ) );
		m_playing = true;
	}
	void StopMusic() override { m_calls.push_back( "stopMusic" ); }
	void PauseMusic() override { m_calls.push_back( "pauseMusic" ); }
	void ResumeMusic() override { m_calls.push_back( "resumeMusic" ); }
	bool IsMusicPlaying() const override { return m_playing; }
	void SetMusicVolume( float volume ) override { m_calls.push_back( "musicVolume " + std::to_string( volume ) ); }
	float GetMusicVolume() const override { return 0.0f; }
	void SetEffectsVolume( float volume ) override { m_calls.push_back( "effectsVolume " + std::to_string( volume ) ); }
	float GetEffectsVolume() const override { return 0.0f; }

private:
	std::vector<std::string> &m_calls;
	bool m_playing = false;
};

struct Deferred {
	std::vector<std::string> calls;
	int made = 0;
	plat::DeferredAudioEngine audio{ [this]() {
		++made;
		return std::make_unique<CallList>( calls );
	} };
};

} // namespace

// Before the device opens: volumes, preloads and the last music asked for
// (paused or not) are kept; effects played then are not heard; the music
// stopped before the open is not started at all.
TEST( DeferredAudio, HandsTheRealEngineTheStateAskedForBeforeItOpened ) {
	struct Case {
		const char *name;
		void ( *before )( plat::DeferredAudioEngine & );
		std::vector<std::string> atOpen;
		bool playing;
	};
	const std::vector<Case> cases = {
		{ "nothing asked", []( plat::DeferredAudioEngine & ) {}, { "musicVolume 1.000000", "effectsVolume 1.000000" }, false },
		{ "preloads, volumes, an effect and music",
			[]( plat::DeferredAudioEngine &a ) {
				a.SetMusicVolume( 0.25f );
				a.SetEffectsVolume( 0.5f );
				a.PreloadEffect( "sound/se/push.wav" );
				a.PreloadMusic( "sound/bgm/bgm_title.ogg" );
				a.PlayEffect( "sound/se/push.wav" );
				a.PlayMusic( "sound/bgm/bgm_title.ogg", true );
			},
			{ "musicVolume 0.250000", "effectsVolume 0.500000", "preloadEffect sound/se/push.wav",
				"preloadMusic sound/bgm/bgm_title.ogg", "playMusic sound/bgm/bgm_title.ogg loop" },
			true },
		{ "music paused (the window went to the background)",
			[]( plat::DeferredAudioEngine &a ) {
				a.PlayMusic( "sound/bgm/bgm_game.ogg", false );
				a.PauseMusic();
			},
			{ "musicVolume 1.000000", "effectsVolume 1.000000", "playMusic sound/bgm/bgm_game.ogg", "pauseMusic" }, false },
		{ "music stopped again",
			[]( plat::DeferredAudioEngine &a ) {
				a.PlayMusic( "sound/bgm/bgm_game.ogg", true );
				a.StopMusic();
			},
			{ "musicVolume 1.000000", "effectsVolume 1.000000" }, false },
	};
	for ( const Case &c : cases ) {
		Deferred d;
		c.before( d.audio );
		EXPECT_EQ( d.made, 0 ) << c.name << ": the device opened before the first frame";
		EXPECT_EQ( d.audio.IsMusicPlaying(), c.playing ) << c.name;
		d.audio.Open();
		EXPECT_EQ( d.calls, c.atOpen ) << c.name;
		EXPECT_EQ( d.made, 1 ) << c.name;
	}
}

// Once open, every call goes straight through, and a second open makes no
// second engine.
TEST( DeferredAudio, OnceOpenPassesEveryCallStraightOn ) {
	Deferred d;
	d.audio.Open();
	d.calls.clear();
	d.audio.PlayEffect( "sound/se/tuchi.wav" );
	d.audio.PlayMusic( "sound/bgm/bgm_title.ogg", true );
	d.audio.PauseMusic();
	d.audio.ResumeMusic();
	d.audio.Open();
	EXPECT_EQ( d.made, 1 );
	const std::vector<std::string> expected = { "playEffect sound/se/tuchi.wav", "playMusic sound/bgm/bgm_title.ogg loop",
		"pauseMusic", "resumeMusic" };
	EXPECT_EQ( d.calls, expected );
	EXPECT_TRUE( d.audio.IsMusicPlaying() );
}
