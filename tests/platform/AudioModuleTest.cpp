// The window's audio engine comes from a module loaded after the first
// frame: the module the build makes loads whole (every symbol it needs is in
// it or its libraries), and one that cannot be loaded leaves a silent game
// that says why.

#include "platform/desktop/DesktopServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

TEST( AudioModule, TheBuiltModuleMakesTheSdlEngineAndAMissingOneASilentOne ) {
	setenv( "SDL_AUDIODRIVER", "dummy", 1 );
	const std::string module = std::string( FELBROOK_BINARY_DIR ) + "/felbrook-audio.so";
	{
		testing::internal::CaptureStderr();
		const std::unique_ptr<eng::AudioEngine> audio = plat::CreateAudioEngine( FELBROOK_BUILD_ASSETS, module );
		const std::string said = testing::internal::GetCapturedStderr();
		ASSERT_NE( audio, nullptr );
		const eng::AudioEngine &engine = *audio;
		EXPECT_NE( std::string( typeid( engine ).name() ).find( "SdlAudioEngine" ), std::string::npos ) << said;
		EXPECT_EQ( said.find( "cannot load the audio module" ), std::string::npos ) << said;
		audio->SetMusicVolume( 0.5f );
		EXPECT_FLOAT_EQ( audio->GetMusicVolume(), 0.5f );
	}
	testing::internal::CaptureStderr();
	const std::unique_ptr<eng::AudioEngine> silent = plat::CreateAudioEngine( FELBROOK_BUILD_ASSETS, module + ".none" );
	const std::string said = testing::internal::GetCapturedStderr();
	ASSERT_NE( silent, nullptr );
	EXPECT_NE( said.find( "cannot load the audio module" ), std::string::npos ) << said;
	EXPECT_NE( said.find( "running silent" ), std::string::npos ) << said;
	silent->PlayMusic( "sound/bgm/bgm_title.ogg", true );
	EXPECT_TRUE( silent->IsMusicPlaying() ); // it keeps the game's state
}
