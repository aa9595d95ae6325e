// The SDL audio engine on SDL's dummy device (real mixing, no speaker) and
// with no device at all.

#include "platform/common/SoundHeader.h"
#include "platform/sdl/SdlAudioEngine.h"
#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes the lowest byte first, as WAV fields need: 22050 is 0x5622, so two bytes come out as 22
// 56 and four as 22 56 00 00. Bits above the requested width are dropped.
void PutLe( std::string &out, uint32_t v, int bytes ) {
	for ( int i = 0; i < bytes; ++i ) {
		out += static_cast<char>( ( v >> ( 8 * i ) ) & 0xFF );
	}
}

// One second of a quiet 16-bit mono tone.
std::string ToneWav() {
	const uint32_t rate = 22050, samples = rate;
	std::string pcm;
	for ( uint32_t i = 0; i < samples; ++i ) {
		// The wave flips every 25 samples, giving a 50-sample period and 22050 / 50 = 441 Hz.
		// Casting to 16 bits keeps the two's complement pattern, so -2000 becomes 0xF830 and is
		// stored as 30 F8.
		PutLe( pcm, static_cast<uint16_t>( ( i % 50 ) < 25 ? 2000 : -2000 ), 2 );
	}
	std::string wav = "RIFF";
	// The RIFF size counts everything after itself: 36 header bytes plus 44100 of samples, so
	// 44136.
	PutLe( wav, 36 + static_cast<uint32_t>( pcm.size() ), 4 );
	wav += "WAVEfmt ";
	// The format fields start at byte 20 of the file: coding, channels at 22, rate at 24, bytes
	// per second at 28, block size at 32 and bits at 34. The impossible-header test patches these
	// offsets, so the layout must not shift.
	PutLe( wav, 16, 4 );
	PutLe( wav, 1, 2 );
	PutLe( wav, 1, 2 );
	PutLe( wav, rate, 4 );
	PutLe( wav, rate * 2, 4 );
	PutLe( wav, 2, 2 );
	PutLe( wav, 16, 2 );
	wav += "data";
	PutLe( wav, static_cast<uint32_t>( pcm.size() ), 4 );
	return wav + pcm;
}

class SdlAudioTest : public testing::Test {
protected:
	// Each test gets its own folder with one playable file and one that starts like a WAV but has
	// no valid header.
	void SetUp() override {
		mkdir( assets.File( "sound" ).c_str(), 0755 );
		WriteText( assets.File( "sound/tone.wav" ), ToneWav() );
		WriteText( assets.File( "sound/broken.wav" ), "RIFF not really" );
	}
	// Call this before building the engine, since SDL reads the variable when audio is
	// initialised. The final 1 overwrites a value already in the environment.
	void UseDriver( const char *driver ) { setenv( "SDL_AUDIODRIVER", driver, 1 ); }
	void TearDown() override { unsetenv( "SDL_AUDIODRIVER" ); }

	TempDir assets;
};

// Counts line ends, so each reported message must finish with a newline to be counted; empty
// output gives 0.
int Lines( const std::string &s ) {
	return static_cast<int>( std::count( s.begin(), s.end(), '\n' ) );
}

} // namespace

TEST_F( SdlAudioTest, EffectsPlayOnManyChannelsAndBadFilesAreReportedOnce ) {
	UseDriver( "dummy" );
	plat::SdlAudioEngine audio( assets.Path() );
	ASSERT_FALSE( audio.IsSilent() );
	testing::internal::CaptureStderr();
	audio.PreloadEffect( "sound/tone.wav" );
	for ( int i = 0; i < 5; ++i ) {
		audio.PlayEffect( "sound/tone.wav" );
	}
	// Passing -1 counts the busy channels over the whole mixer. The tone lasts a second, long
	// enough for all five to be sounding still.
	EXPECT_EQ( Mix_Playing( -1 ), 5 );
	audio.PlayEffect( "" );
	EXPECT_EQ( Mix_Playing( -1 ), 5 );
	// Many more than the channels: the extra ones are dropped, nothing breaks.
	for ( int i = 0; i < 3 * plat::SdlAudioEngine::kChannels; ++i ) {
		audio.PlayEffect( "sound/tone.wav" );
	}
	EXPECT_EQ( Mix_Playing( -1 ), plat::SdlAudioEngine::kChannels );
	audio.StopAllEffects();
	EXPECT_EQ( Mix_Playing( -1 ), 0 );
	// Neither the empty name nor the plays dropped for want of a channel may write a message.
	EXPECT_EQ( testing::internal::GetCapturedStderr(), "" );

	testing::internal::CaptureStderr();
	for ( int i = 0; i < 3; ++i ) {
		audio.PlayEffect( "sound/missing.wav" );
		audio.PreloadEffect( "sound/broken.wav" );
		audio.PlayMusic( "sound/missing.ogg", true );
	}
	const std::string err = testing::internal::GetCapturedStderr();
	// Nine calls name three bad files, so one line per file shows that repeats stay quiet.
	EXPECT_EQ( Lines( err ), 3 ) << err;
	EXPECT_NE( err.find( "sound/missing.wav" ), std::string::npos ) << err;
	EXPECT_NE( err.find( "sound/broken.wav" ), std::string::npos ) << err;
	EXPECT_NE( err.find( "sound/missing.ogg" ), std::string::npos ) << err;
	EXPECT_EQ( Mix_Playing( -1 ), 0 );
	EXPECT_FALSE( audio.IsMusicPlaying() );
}

TEST_F( SdlAudioTest, MusicPlaysPausesResumesAndStops ) {
	UseDriver( "dummy" );
	plat::SdlAudioEngine audio( assets.Path() );
	ASSERT_FALSE( audio.IsSilent() );
	audio.PreloadMusic( "sound/tone.wav" );
	audio.PlayMusic( "sound/tone.wav", true );
	EXPECT_TRUE( audio.IsMusicPlaying() );
	EXPECT_EQ( Mix_PlayingMusic(), 1 );
	audio.PauseMusic();
	EXPECT_FALSE( audio.IsMusicPlaying() );
	// The mixer's own playing query ignores pausing, so the paused state is asked for separately,
	// while the engine must answer that paused music is not playing.
	EXPECT_EQ( Mix_PausedMusic(), 1 );
	audio.ResumeMusic();
	EXPECT_TRUE( audio.IsMusicPlaying() );
	// The empty path plays nothing and leaves the music alone.
	audio.PlayMusic( "", false );
	EXPECT_TRUE( audio.IsMusicPlaying() );
	audio.StopMusic();
	EXPECT_FALSE( audio.IsMusicPlaying() );
	EXPECT_EQ( Mix_PlayingMusic(), 0 );
	audio.PlayMusic( "sound/tone.wav", false );
	EXPECT_TRUE( audio.IsMusicPlaying() );
}

TEST_F( SdlAudioTest, VolumesAreClampedAndReachTheMixerAtOnce ) {
	UseDriver( "dummy" );
	plat::SdlAudioEngine audio( assets.Path() );
	ASSERT_FALSE( audio.IsSilent() );
	// Started before any volume is set, so that the loop below also covers a channel already in
	// use.
	audio.PlayEffect( "sound/tone.wav" );
	struct Case {
		float set, expected;
		int mixer;
	};
	// The mixer's scale runs from 0 to 128, so 0.25 becomes 32, and 1.7 is first cut to 1.0 and
	// then becomes 128. The 0.25 row must stay last, because the NaN check after the loop expects
	// that volume to be still in place.
	const Case cases[] = { { 0.5f, 0.5f, 64 }, { 0.0f, 0.0f, 0 }, { 1.0f, 1.0f, 128 }, { 1.7f, 1.0f, 128 },
		{ -0.2f, 0.0f, 0 }, { 0.25f, 0.25f, 32 } };
	for ( const Case &c : cases ) {
		audio.SetMusicVolume( c.set );
		audio.SetEffectsVolume( c.set );
		EXPECT_EQ( audio.GetMusicVolume(), c.expected ) << c.set;
		EXPECT_EQ( audio.GetEffectsVolume(), c.expected ) << c.set;
		// A volume of -1 only queries the mixer and changes nothing.
		EXPECT_EQ( Mix_VolumeMusic( -1 ), c.mixer ) << c.set;
		// Every channel, including the one already sounding.
		for ( int ch = 0; ch < plat::SdlAudioEngine::kChannels; ++ch ) {
			ASSERT_EQ( Mix_Volume( ch, -1 ), c.mixer ) << c.set << " channel " << ch;
		}
	}
	// NaN fails every ordered comparison, so a plain clamp cannot be relied on to catch it; the
	// setting must be ignored and the previous volume kept.
	audio.SetMusicVolume( std::nanf( "" ) );
	EXPECT_EQ( audio.GetMusicVolume(), 0.25f );
}

TEST_F( SdlAudioTest, WithoutADeviceTheGameRunsSilentAndKeepsItsState ) {
	UseDriver( "felbrook-no-such-driver" );
	// Capturing starts before the constructor because the single notice about running silent is
	// written there. It ends before the ASSERT, which could otherwise leave the test with stderr
	// still captured.
	testing::internal::CaptureStderr();
	plat::SdlAudioEngine audio( assets.Path() );
	const std::string err = testing::internal::GetCapturedStderr();
	ASSERT_TRUE( audio.IsSilent() );
	EXPECT_EQ( Lines( err ), 1 ) << err;
	EXPECT_NE( err.find( "silent" ), std::string::npos ) << err;

	testing::internal::CaptureStderr();
	audio.PreloadEffect( "sound/tone.wav" );
	audio.PlayEffect( "sound/missing.wav" );
	audio.StopAllEffects();
	audio.PlayMusic( "sound/tone.wav", true );
	// No mixer is behind this answer: the engine must track play, pause, resume and stop itself,
	// so that callers see the same states as with a device.
	EXPECT_TRUE( audio.IsMusicPlaying() );
	audio.PauseMusic();
	EXPECT_FALSE( audio.IsMusicPlaying() );
	audio.ResumeMusic();
	EXPECT_TRUE( audio.IsMusicPlaying() );
	audio.StopMusic();
	EXPECT_FALSE( audio.IsMusicPlaying() );
	audio.SetMusicVolume( 0.4f );
	audio.SetEffectsVolume( 2.0f );
	EXPECT_EQ( audio.GetMusicVolume(), 0.4f );
	EXPECT_EQ( audio.GetEffectsVolume(), 1.0f );
	// After the notice at start-up nothing more is said, even for the missing effect asked for
	// above.
	EXPECT_EQ( testing::internal::GetCapturedStderr(), "" );
}

// The game asks for music by its ".wav" name; the generated Ogg Vorbis file
// beside it is what the mixer opens and plays. Effects are opened as named.
TEST_F( SdlAudioTest, MusicNamedAsWavPlaysTheGeneratedOggVorbis ) {
	UseDriver( "dummy" );
	plat::SdlAudioEngine audio( FELBROOK_BUILD_ASSETS );
	ASSERT_FALSE( audio.IsSilent() );
	testing::internal::CaptureStderr();
	audio.PlayMusic( "sound/bgm/jingle_over.wav", false );
	audio.PlayEffect( "sound/se/tuchi.wav" );
	EXPECT_EQ( testing::internal::GetCapturedStderr(), "" );
	EXPECT_TRUE( audio.IsMusicPlaying() );
	EXPECT_EQ( Mix_PlayingMusic(), 1 );
	// A null argument asks for the type of the music now playing, which tells that the Ogg file
	// was opened although a WAV name was given.
	EXPECT_EQ( Mix_GetMusicType( nullptr ), MUS_OGG );
	// Music has its own stream outside the channels, so only the effect is counted.
	EXPECT_EQ( Mix_Playing( -1 ), 1 );
}

// A WAV whose header says 0 channels made the mixer's music loader divide
// by zero; headers are checked before any decoder sees the file.
TEST_F( SdlAudioTest, SoundsWithImpossibleHeadersPlayAsSilenceSaidOnce ) {
	const struct {
		const char *name;
		size_t offset; // of the 16-bit field set to `value` in the tone
		uint32_t value;
	} cases[] = {
		{ "sound/zero-channels.wav", 22, 0 },
		{ "sound/zero-rate.wav", 24, 0 },
		{ "sound/zero-block.wav", 32, 0 },
		{ "sound/odd-bits.wav", 34, 13 },
		{ "sound/adpcm.wav", 20, 2 },
	};
	for ( const auto &c : cases ) {
		std::string wav = ToneWav();
		wav[c.offset] = static_cast<char>( c.value & 0xFF );
		wav[c.offset + 1] = static_cast<char>( c.value >> 8 );
		// The sample rate is a 32-bit field, while the two lines above set only 16 bits; clearing
		// bytes 26 and 27 makes the whole rate zero.
		if ( c.offset == 24 ) {
			wav[26] = wav[27] = 0;
		}
		WriteText( assets.File( c.name ), wav );
	}
	UseDriver( "dummy" );
	plat::SdlAudioEngine audio( assets.Path() );
	ASSERT_FALSE( audio.IsSilent() );
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.name );
		testing::internal::CaptureStderr();
		// Two rounds of music and effect make four requests for the same file, all of which must
		// add up to one message.
		for ( int i = 0; i < 2; ++i ) {
			audio.PlayMusic( c.name, true );
			audio.PlayEffect( c.name );
		}
		const std::string err = testing::internal::GetCapturedStderr();
		EXPECT_EQ( Lines( err ), 1 ) << err; // music and effect share the one message
		EXPECT_NE( err.find( c.name ), std::string::npos ) << err;
		EXPECT_FALSE( audio.IsMusicPlaying() );
		EXPECT_EQ( Mix_Playing( -1 ), 0 );
	}
}

// A 1.5 GB effect crashed the mixer's load at every start. A sound over its
// cap is refused from its size alone (the files here are sparse, so no disk
// is used) and plays as silence, said once; one at its cap still plays.
TEST_F( SdlAudioTest, SoundsOverTheirCapAreRefusedUnreadAndPlayAsSilence ) {
	const std::string ogg = ReadText( std::string( FELBROOK_BUILD_ASSETS ) + "/sound/bgm/bgm_title.ogg" );
	ASSERT_FALSE( ogg.empty() );
	// For each kind the rows try 1.5 GB, far over the cap, and a file exactly at the cap, which
	// must play; the effects add one a single byte over it. Music rows have different path and
	// file because the game's WAV name leads to the Ogg file.
	const struct {
		const char *path; // as the game names it
		const char *file; // under the assets
		std::string start;
		off_t size;
		bool plays;
	} cases[] = {
		{ "sound/se/logose.wav", "sound/se/logose.wav", ToneWav(), off_t( 1500 ) * 1000 * 1000, false },
		{ "sound/se/big.wav", "sound/se/big.wav", ToneWav(), off_t( plat::kMaxEffectBytes ) + 1, false },
		{ "sound/se/atcap.wav", "sound/se/atcap.wav", ToneWav(), off_t( plat::kMaxEffectBytes ), true },
		{ "sound/bgm/bgm_title.wav", "sound/bgm/bgm_title.ogg", ogg, off_t( 1500 ) * 1000 * 1000, false },
		{ "sound/bgm/bgm_atcap.wav", "sound/bgm/bgm_atcap.ogg", ogg, off_t( plat::kMaxMusicBytes ), true },
	};
	mkdir( assets.File( "sound/se" ).c_str(), 0755 );
	mkdir( assets.File( "sound/bgm" ).c_str(), 0755 );
	for ( const auto &c : cases ) {
		WriteText( assets.File( c.file ), c.start );
		// Growing the file keeps its valid beginning and adds a hole that reads as zeros, so the
		// size is the only reason left to refuse it.
		ASSERT_EQ( truncate( assets.File( c.file ).c_str(), c.size ), 0 ) << c.file;
	}
	UseDriver( "dummy" );
	plat::SdlAudioEngine audio( assets.Path() );
	ASSERT_FALSE( audio.IsSilent() );
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.path );
		const bool music = std::string( c.path ).find( "/bgm/" ) != std::string::npos;
		testing::internal::CaptureStderr();
		for ( int i = 0; i < 2; ++i ) {
			if ( music ) {
				audio.PlayMusic( c.path, true );
			} else {
				audio.PlayEffect( c.path );
			}
		}
		const std::string err = testing::internal::GetCapturedStderr();
		// Checked before the stops below, while an accepted sound is still running.
		EXPECT_EQ( music ? audio.IsMusicPlaying() : Mix_Playing( -1 ) > 0, c.plays );
		EXPECT_EQ( Lines( err ), c.plays ? 0 : 1 ) << err;
		if ( !c.plays ) {
			EXPECT_NE( err.find( "is larger than" ), std::string::npos ) << err;
			EXPECT_NE( err.find( "plays as silence" ), std::string::npos ) << err;
		}
		// Both are stopped so that the next case starts from quiet; a leftover effect would keep
		// the channel count above zero and make a refused one look as if it played.
		audio.StopMusic();
		audio.StopAllEffects();
	}
}

TEST( SoundHeader, EverySoundTheGameShipsPasses ) {
	int checked = 0;
	for ( const auto &entry : std::filesystem::recursive_directory_iterator( std::string( FELBROOK_BUILD_ASSETS ) + "/sound" ) ) {
		if ( entry.is_regular_file() ) {
			std::string why;
			// Within its cap too: the caps are a few times the largest shipped.
			const bool music = entry.path().parent_path().filename() == "bgm";
			// The name of the parent folder picks the cap: files directly in a "bgm" folder are
			// held to the music limit, the rest to the effect limit.
			EXPECT_TRUE( plat::CheckSoundFile( entry.path().string(), music ? plat::kMaxMusicBytes : plat::kMaxEffectBytes, why ) )
				<< entry.path() << ": " << why;
			++checked;
		}
	}
	// Guards against a nearly empty sound folder, where the loop would pass having checked little
	// or nothing; at least 21 files are needed.
	EXPECT_GT( checked, 20 );
}
