// The desktop's audio engine as a module the game loads once its first frame
// is shown: SDL2_mixer and the sixteen libraries it brings (its MIDI synth,
// its sound servers' clients, their own) are then no part of the start, and
// every library the window's GL stack loads at start is looked up in fewer.
// The module holds the engine and what it uses of the engine layer; the
// game calls it through this one C entry point.

#include "platform/module/AudioModule.h"
#include "platform/sdl/SdlAudioEngine.h"

extern "C" __attribute__( ( visibility( "default" ) ) ) eng::AudioEngine *felbrook_make_audio_engine(
	const char *assetRoot ) {
	return new plat::SdlAudioEngine( assetRoot );
}
