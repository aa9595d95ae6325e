#pragma once
// The audio module's entry point, looked up by name once the module is
// loaded: it makes the SDL audio engine reading sounds under `assetRoot`.
// The caller owns the engine; it is destroyed before the module is unloaded
// (the game never unloads it).

#include "engine/AudioEngine.h"

// The name to look the entry point up by.
#define FELBROOK_AUDIO_ENTRY "felbrook_make_audio_engine"

extern "C" {
using FelbrookMakeAudioEngine = eng::AudioEngine *( const char *assetRoot );
eng::AudioEngine *felbrook_make_audio_engine( const char *assetRoot );
}
