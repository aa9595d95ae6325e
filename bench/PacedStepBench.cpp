// The logic step of the bot's game, headless, paced three ways: steps back
// to back; a 16 ms sleep before each (as the window waits for its next step);
// the sleep and a sweep over 64 MB (as the window's software rasteriser
// fills caches with pixels between two steps). The code stepped is the same:
// what the pacing adds is the cost of a core that slept and caches that
// hold other work, which is what the window's step percentile pays.

#include "app/AppDelegate.h"
#include "app/AutoPlayer.h"
#include "audio/SoundControl.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FrameStats.h"
#include "engine/HostBridge.h"
#include "engine/MemorySettingsStore.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/RecordingHostBridge.h"
#include "engine/SettingsStore.h"
#include "state/GameData.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr long kWarmFrames = 900; // into the bot's first game
constexpr size_t kSweepBytes = 64u << 20;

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
		for ( long frame = 0; started && frame < kWarmFrames; ++frame ) {
			Frame();
		}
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
	// One frame; the director's step alone is timed, in microseconds.
	double Frame() {
		bot->Step();
		const auto t0 = std::chrono::steady_clock::now();
		director->Step();
		const double us = std::chrono::duration<double, std::micro>( std::chrono::steady_clock::now() - t0 ).count();
		eng::AdvanceClockTick();
		return us;
	}
	eng::MemorySettingsStore settings;
	eng::RecordingAudioEngine audio;
	eng::RecordingHostBridge host;
	std::unique_ptr<eng::Director> director;
	std::unique_ptr<AutoPlayer> bot;
	AppDelegate app;
	bool started = false;
};

// Arg 0: back to back; 1: a 16 ms sleep before each step; 2: the sleep and a sweep.
void BM_BotStepPaced( benchmark::State &state ) {
	BotGame game;
	if ( !game.started ) {
		state.SkipWithError( "the game did not start: are the pictures generated (build/assets)?" );
		return;
	}
	std::vector<char> sweep( state.range( 0 ) == 2 ? kSweepBytes : 0 );
	eng::FrameStats stats;
	for ( auto _ : state ) {
		if ( state.range( 0 ) >= 1 ) {
			std::this_thread::sleep_for( std::chrono::milliseconds( 16 ) );
		}
		for ( size_t i = 0; i < sweep.size(); i += 64 ) {
			sweep[i] = static_cast<char>( sweep[i] + 1 );
		}
		benchmark::ClobberMemory();
		const double us = game.Frame();
		stats.AddStep( us );
		state.SetIterationTime( us / 1e6 );
	}
	state.counters["step_us_p99"] = stats.PercentileStepMicros( 99.0 );
}
BENCHMARK( BM_BotStepPaced )->Arg( 0 )->Arg( 1 )->Arg( 2 )->UseManualTime()->Unit( benchmark::kMicrosecond )->Iterations( 1800 );

} // namespace
