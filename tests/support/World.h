#pragma once
// The one world reset of the tests that run the game in process: every
// process-wide value a test may have changed goes back to what a fresh
// process has (the game data, the sound table's music and lock, the
// language, the services, the wall clock). A fixture calls it first in its
// set-up and last in its tear-down, after its director has gone.

#include "audio/SoundControl.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/HostBridge.h"
#include "engine/SettingsStore.h"
#include "state/GameData.h"
#include "state/Localize.h"

inline void ResetWorld() {
	GameData::ResetAll();
	SoundControl::Reset();
	Localize::sm_Lang = 0;
	eng::SetAudio( nullptr );
	eng::SetHost( nullptr );
	eng::SetSettings( nullptr );
	eng::UseWallClock();
}
