// The numbered sound table, the all-clear sparkle's lock and the music that
// is never restarted by asking for it again.
#include "audio/SoundControl.h"
#include "engine/RecordingAudioEngine.h"

#include <gtest/gtest.h>

// SoundControl keeps its state in statics, which outlive a test. Resetting before and after keeps
// a lock or a remembered track from leaking into the next one.
class SoundControlTest : public ::testing::Test {
protected:
	void SetUp() override {
		SoundControl::Reset();
		eng::SetAudio( &m_audio );
	}
	void TearDown() override {
		// The recorder is a member of the fixture and dies with it, so the global pointer must be
		// cleared first.
		eng::SetAudio( nullptr );
		SoundControl::Reset();
	}
	int Effects( const char *path ) const { return m_audio.CountOf( "effect", path ); }
	int Music() const { return m_audio.CountOf( "music" ); }

	eng::RecordingAudioEngine m_audio;
};

// Kind 0 is music, numbered 0 to 6, and kind 1 is effects, numbered 0 to 37. The cases just
// outside those ranges, and kind 2, give an empty path.
TEST_F( SoundControlTest, TableMapsNumbersToFiles ) {
	const struct {
		int kind, number;
		const char *path;
	} cases[] = {
		{ 0, 0, "sound/bgm/bgm_puzzle.wav" },
		{ 0, 3, "sound/bgm/bgm_title.wav" },
		{ 0, 6, "sound/bgm/jingle_over.wav" },
		{ 0, 7, "" },
		{ 0, -1, "" },
		{ 1, 0, "sound/se/tuchi.wav" },
		{ 1, 18, "sound/se/sprash04.wav" },
		{ 1, 19, "sound/se/pon.wav" },
		{ 1, 31, "sound/se/logose.wav" },
		{ 1, 33, "sound/se/kiranse.wav" },
		{ 1, 37, "sound/se/combo03.wav" },
		{ 1, 38, "" },
		{ 1, -1, "" },
		{ 2, 0, "" },
	};
	for ( const auto &c : cases ) {
		EXPECT_EQ( SoundControl::LoadSoundFile( c.kind, c.number ), c.path ) << c.kind << "/" << c.number;
	}
}

// The round trip also requires every path to be unique within its kind: if two numbers shared a
// file, one of them would come back as the other.
TEST_F( SoundControlTest, EveryFileNamesItsOwnNumber ) {
	for ( int kind = 0; kind <= 1; ++kind ) {
		const int count = kind == 0 ? SoundControl::kMusicCount : SoundControl::kEffectCount;
		for ( int number = 0; number < count; ++number ) {
			EXPECT_EQ( SoundControl::NumberOfFile( kind, SoundControl::LoadSoundFile( kind, number ) ), number )
				<< kind << "/" << number;
		}
	}
	// A file of the other table, the empty path and an unknown kind name no sound.
	EXPECT_EQ( SoundControl::NumberOfFile( 1, "sound/bgm/bgm_title.wav" ), -1 );
	EXPECT_EQ( SoundControl::NumberOfFile( 0, "sound/se/push.wav" ), -1 );
	// Unknown numbers map to the empty path, so it must not lead back to a real number.
	EXPECT_EQ( SoundControl::NumberOfFile( 1, "" ), -1 );
	EXPECT_EQ( SoundControl::NumberOfFile( 2, "sound/se/push.wav" ), -1 );
}

TEST_F( SoundControlTest, UnknownEffectsPlayNothing ) {
	SoundControl::PlaySE( 38 );
	SoundControl::PlaySE( -1 );
	EXPECT_EQ( m_audio.CountOf( "effect" ), 0 );
	// A refused number must not take the sparkle's lock either.
	EXPECT_EQ( SoundControl::m_NonStopSound, 0 );
}

TEST_F( SoundControlTest, SparkleLocksEffectsForOneHundredFrames ) {
	SoundControl::PlaySE( 4 );
	SoundControl::PlaySE( 33 );
	EXPECT_EQ( Effects( "sound/se/push.wav" ), 1 ); // played before the lock
	EXPECT_EQ( Effects( "sound/se/kiranse.wav" ), 1 );
	// The lock holds from the sparkle's own frame on.
	SoundControl::PlaySE( 4 );
	SoundControl::PlaySE( 33 );
	EXPECT_EQ( Effects( "sound/se/push.wav" ), 1 );
	EXPECT_EQ( Effects( "sound/se/kiranse.wav" ), 1 );
	for ( int frame = 1; frame <= 99; ++frame ) {
		SoundControl::update();
		SoundControl::PlaySE( 4 );
		SoundControl::PlaySE( 33 );
	}
	EXPECT_EQ( Effects( "sound/se/push.wav" ), 1 );
	EXPECT_EQ( Effects( "sound/se/kiranse.wav" ), 1 );
	SoundControl::update(); // the 100th update opens the lock
	SoundControl::PlaySE( 4 );
	EXPECT_EQ( Effects( "sound/se/push.wav" ), 2 );
	SoundControl::update();
	EXPECT_EQ( SoundControl::m_NonStopSound, 0 );
}

// Only the track number decides whether music starts; the loop flag does not count.
TEST_F( SoundControlTest, TheSameMusicIsNeverRestarted ) {
	SoundControl::PlayBGM( 3, true ); // the first request always plays
	SoundControl::PlayBGM( 3, true );
	SoundControl::PlayBGM( 3, false ); // nor with another loop flag
	ASSERT_EQ( Music(), 1 );
	EXPECT_EQ( m_audio.Calls().back().path, "sound/bgm/bgm_title.wav" );
	// The last recorded call is still the first request, with its loop flag on, so the two repeats
	// left no trace.
	EXPECT_TRUE( m_audio.Calls().back().loop );

	SoundControl::PlayBGM( 4, false );
	SoundControl::PlayBGM( 4, false ); // even after a single play has ended
	EXPECT_EQ( Music(), 2 );
	// -1 plays nothing but forgets the track, so the staff roll's music plays again.
	SoundControl::PlayBGM( -1, false );
	// With the remembered track gone, the next request for 4 counts as a change and plays.
	EXPECT_EQ( SoundControl::sm_BGMIndex, -1 );
	EXPECT_EQ( Music(), 2 );
	SoundControl::PlayBGM( 4, false );
	EXPECT_EQ( Music(), 3 );
	EXPECT_EQ( m_audio.CurrentMusic(), "sound/bgm/bgm_staffroll.wav" );
	EXPECT_FALSE( m_audio.Calls().back().loop );
}

// Music is loaded before effects, both in table order. The paths are compared with the table
// itself, so a renamed file needs no change here.
TEST_F( SoundControlTest, PreloadsEverythingButTheLogoSoundsInOrder ) {
	SoundControl::LoadSound();
	std::vector<std::string> music, effects;
	for ( const eng::RecordingAudioEngine::Call &call : m_audio.Calls() ) {
		if ( call.what == "preload-music" ) {
			ASSERT_TRUE( effects.empty() ) << "music first";
			music.push_back( call.path );
		} else if ( call.what == "preload-effect" ) {
			effects.push_back( call.path );
		}
	}
	ASSERT_EQ( music.size(), 7u );
	for ( int n = 0; n < 7; ++n ) {
		EXPECT_EQ( music[n], SoundControl::LoadSoundFile( 0, n ) );
	}
	std::vector<std::string> expected;
	for ( int n = 0; n < 38; ++n ) {
		// Effects 21 and 31 are not preloaded, which leaves 36 of the 38.
		if ( n != 21 && n != 31 ) {
			expected.push_back( SoundControl::LoadSoundFile( 1, n ) );
		}
	}
	EXPECT_EQ( effects, expected );
}
