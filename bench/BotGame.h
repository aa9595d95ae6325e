#pragma once
// The real game with the bot at its controls, headless and seeded, for the
// benchmarks that step it: the English pictures, memory settings and
// recording audio and host, as a replay runs.

#include "app/AppDelegate.h"
#include "app/AutoPlayer.h"
#include "audio/SoundControl.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/MemorySettingsStore.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/RecordingHostBridge.h"
#include "engine/SettingsStore.h"
#include "state/GameData.h"

#include <memory>

struct BotGame {
	BotGame() {
		GameData::ResetAll();
		SoundControl::Reset();
		eng::UseSeededClock( 1 );
		director = std::make_unique<eng::Director>();
		director->GetTextureCache().SetAssetRoot( FELBROOK_BUILD_ASSETS );
		director->GetTextureCache().LoadAtlasFile( "atlas/index-en.txt" );
		eng::SetSettings( &settings );
		eng::SetAudio( &audio );
		eng::SetHost( &host );
		eng::Application::SetCurrentLanguage( 0 );
		bot = std::make_unique<AutoPlayer>();
		started = app.ApplicationDidFinishLaunching();
	}
	~BotGame() {
		bot.reset();
		director.reset();
		eng::SetAudio( nullptr );
		eng::SetHost( nullptr );
		eng::SetSettings( nullptr );
		eng::UseWallClock();
		GameData::ResetAll();
		SoundControl::Reset();
	}
	BotGame( const BotGame & ) = delete;
	BotGame &operator=( const BotGame & ) = delete;

	eng::MemorySettingsStore settings;
	eng::RecordingAudioEngine audio;
	eng::RecordingHostBridge host;
	std::unique_ptr<eng::Director> director;
	std::unique_ptr<AutoPlayer> bot;
	AppDelegate app;
	bool started = false;
};
