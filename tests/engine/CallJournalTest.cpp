// The replay dump line's lists of what the game asked of its audio engine
// and its host: every call in order, once, each list emptied by the line
// that shows it, and nothing noted while recording is off.

#include "engine/CallJournal.h"
#include "engine/AudioEngine.h"
#include "engine/HostBridge.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/RecordingHostBridge.h"
#include "engine/StateDump.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A two-sound table; the music and an effect share a number, as in the game.
int TestNumbering( bool music, const std::string &path ) {
	// Both branches return 3 for their one known path, so the expected lines carry "sound":3 for
	// music and effect alike. Any other path gives -1, and the journal's entry then has no "sound"
	// field.
	if ( music ) {
		return path == "sound/bgm/title.wav" ? 3 : -1;
	}
	return path == "sound/se/pon.wav" ? 3 : -1;
}

class CallJournalTest : public ::testing::Test {
protected:
	void SetUp() override {
		// The dump and the journal are reached through static calls, so entries left by an earlier
		// test would show up in this test's ReplayLine unless they are cleared first.
		eng::StateDump::Clear();
		eng::CallJournal::Clear();
		eng::CallJournal::SetSoundNumbering( &TestNumbering );
		eng::CallJournal::SetRecording( true );
		eng::SetAudio( &m_audio );
		eng::SetHost( &m_host );
	}
	void TearDown() override {
		// The members are destroyed after TearDown returns, so the engine has to let go of both
		// pointers here or it would be left pointing at dead recorders.
		eng::SetAudio( nullptr );
		eng::SetHost( nullptr );
		eng::CallJournal::SetRecording( false );
		eng::CallJournal::SetSoundNumbering( nullptr );
		eng::CallJournal::Clear();
	}

	eng::RecordingAudioEngine m_audio;
	eng::RecordingHostBridge m_host;
};

} // namespace

TEST_F( CallJournalTest, AudioCallsInOrderWithNumbersPathsLoopsAndVolumes ) {
	eng::AudioEngine &audio = eng::Audio();
	audio.PreloadEffect( "sound/se/pon.wav" );
	audio.PlayMusic( "sound/bgm/title.wav", true );
	// Played twice on purpose: the journal has to list two equal entries and not merge them.
	audio.PlayEffect( "sound/se/pon.wav" );
	audio.PlayEffect( "sound/se/pon.wav" );
	audio.PlayEffect( "sound/se/unknown.wav" );
	// An empty path is noted too, as "path":"" with its loop flag and, being unknown to
	// TestNumbering, without a number.
	audio.PlayMusic( "", false );
	// 0.25 and 1 have exact binary forms, so the float prints as the short text expected below.
	audio.SetMusicVolume( 0.25f );
	audio.SetEffectsVolume( 1.0f );
	audio.PauseMusic();
	audio.ResumeMusic();
	audio.StopMusic();
	audio.StopAllEffects();
	audio.PreloadMusic( "sound/bgm/title.wav" );
	// Questions to the engine ask nothing of it and are not listed.
	audio.IsMusicPlaying();
	audio.GetEffectsVolume();

	// ReplayLine empties the lists as it formats them, so a second call for the same frame would
	// not give the same text.
	EXPECT_EQ( eng::StateDump::ReplayLine( 7 ),
		"{\"frame\":7,\"audio\":["
		"{\"call\":\"preloadEffect\",\"sound\":3,\"path\":\"sound/se/pon.wav\"},"
		"{\"call\":\"playMusic\",\"sound\":3,\"path\":\"sound/bgm/title.wav\",\"loop\":true},"
		"{\"call\":\"playEffect\",\"sound\":3,\"path\":\"sound/se/pon.wav\"},"
		"{\"call\":\"playEffect\",\"sound\":3,\"path\":\"sound/se/pon.wav\"},"
		"{\"call\":\"playEffect\",\"path\":\"sound/se/unknown.wav\"},"
		"{\"call\":\"playMusic\",\"path\":\"\",\"loop\":false},"
		"{\"call\":\"musicVolume\",\"value\":0.25},"
		"{\"call\":\"effectsVolume\",\"value\":1},"
		"{\"call\":\"pauseMusic\"},{\"call\":\"resumeMusic\"},{\"call\":\"stopMusic\"},{\"call\":\"stopAllEffects\"},"
		"{\"call\":\"preloadMusic\",\"sound\":3,\"path\":\"sound/bgm/title.wav\"}"
		"],\"host\":[]}" );
	// The platform's engine still got every call.
	EXPECT_EQ( m_audio.CountOf( "effect", "sound/se/pon.wav" ), 2 );
	EXPECT_EQ( m_audio.CurrentMusic(), "sound/bgm/title.wav" );
	EXPECT_FLOAT_EQ( m_audio.GetMusicVolume(), 0.25f );

	// The next line shows only what came after.
	audio.PlayEffect( "sound/se/pon.wav" );
	EXPECT_EQ( eng::StateDump::ReplayLine( 8 ),
		"{\"frame\":8,\"audio\":[{\"call\":\"playEffect\",\"sound\":3,\"path\":\"sound/se/pon.wav\"}],\"host\":[]}" );
	// With no calls noted both keys stay, each with an empty list.
	EXPECT_EQ( eng::StateDump::ReplayLine( 9 ), "{\"frame\":9,\"audio\":[],\"host\":[]}" );
}

TEST_F( CallJournalTest, HostCallsKeepTheirArgumentExactlyAndStayOnOneLine ) {
	int score = 12;
	// StateDump is handed the address of a local, so the name has to be unregistered while score
	// still exists. Registered values stand between the frame number and the audio list.
	eng::StateDump::RegisterInt( "score", &score );
	eng::HostBridge &host = eng::Host();
	host.CallStaticVoid( "game/Activity", "showAdView", "()V" );
	host.CallStaticVoidString( "host/Activity", "twitterPost", "(Ljava/lang/String;)V", "Score=12 \"best\"\\\nline two \xe7\x8e\x8b" );
	// An empty argument still writes "argument":"", which tells this call apart from
	// CallStaticVoid, whose entry has no such field.
	host.CallStaticVoidString( "host/Activity", "launchUrl", "(Ljava/lang/String;)V", "" );

	const std::string line = eng::StateDump::ReplayLine( 3 );
	EXPECT_EQ( line,
		"{\"frame\":3,\"score\":12,\"audio\":[],\"host\":["
		"{\"class\":\"game/Activity\",\"method\":\"showAdView\",\"signature\":\"()V\"},"
		"{\"class\":\"host/Activity\",\"method\":\"twitterPost\",\"signature\":\"(Ljava/lang/String;)V\","
		"\"argument\":\"Score=12 \\\"best\\\"\\\\\\u000aline two \xe7\x8e\x8b\"},"
		"{\"class\":\"host/Activity\",\"method\":\"launchUrl\",\"signature\":\"(Ljava/lang/String;)V\",\"argument\":\"\"}"
		"]}" );
	EXPECT_EQ( line.find( '\n' ), std::string::npos );
	ASSERT_EQ( m_host.Calls().size(), 3u );
	// Escaping belongs to the dump line alone; the bridge receives the original bytes.
	EXPECT_EQ( m_host.Calls()[1].argument, "Score=12 \"best\"\\\nline two \xe7\x8e\x8b" );
	eng::StateDump::Unregister( "score" );
}

TEST_F( CallJournalTest, NothingIsNotedWhileRecordingIsOff ) {
	eng::CallJournal::SetRecording( false );
	eng::Audio().PlayEffect( "sound/se/pon.wav" );
	eng::Audio().SetMusicVolume( 0.5f );
	eng::Host().CallStaticVoid( "game/Activity", "hideAdView", "()V" );
	// Switched on again before the line is read, so the empty lists show that the calls were
	// dropped and not merely held back.
	eng::CallJournal::SetRecording( true );
	EXPECT_EQ( eng::StateDump::ReplayLine( 1 ), "{\"frame\":1,\"audio\":[],\"host\":[]}" );
	// The calls themselves went through.
	EXPECT_EQ( m_audio.CountOf( "effect" ), 1 );
	EXPECT_EQ( m_host.Calls().size(), 1u );
}
