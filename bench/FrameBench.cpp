// The quad list of a busy frame of the real game: the bot plays (seeded)
// until a cleared group's sparks fill the screen several times over, then
// the frame is built again and again. The list is the engine's whole share
// of drawing; its fill is what a phone's GPU then has to paint.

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
#include "engine/RenderList.h"
#include "engine/SettingsStore.h"
#include "state/GameData.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr double kBusyFill = 6.0; // screens of pixels
constexpr long kFrameLimit = 100000;

struct BusyFrame {
	BusyFrame() {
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
		if ( !app.ApplicationDidFinishLaunching() ) {
			return;
		}
		eng::RenderList list;
		for ( long frame = 0; frame < kFrameLimit && !director->IsEnded(); ++frame ) {
			bot->Step();
			director->Step();
			eng::AdvanceClockTick();
			director->BuildRenderList( list );
			if ( list.FillScreens() >= kBusyFill ) {
				found = true;
				return;
			}
		}
	}
	~BusyFrame() {
		bot.reset();
		director.reset();
		eng::SetAudio( nullptr );
		eng::SetHost( nullptr );
		eng::SetSettings( nullptr );
		eng::UseWallClock();
		GameData::ResetAll();
		SoundControl::Reset();
	}
	eng::MemorySettingsStore settings;
	eng::RecordingAudioEngine audio;
	eng::RecordingHostBridge host;
	std::unique_ptr<eng::Director> director;
	std::unique_ptr<AutoPlayer> bot;
	AppDelegate app;
	bool found = false;
};

void BM_QuadListOfABusyGameFrame( benchmark::State &state ) {
	BusyFrame busy;
	if ( !busy.found ) {
		state.SkipWithError( "no busy frame: are the pictures generated (build/assets)?" );
		return;
	}
	eng::RenderList list;
	double fill = 0.0;
	for ( auto _ : state ) {
		busy.director->BuildRenderList( list );
		fill = list.FillScreens();
		benchmark::DoNotOptimize( fill );
	}
	state.counters["quads"] = static_cast<double>( list.QuadCount() );
	state.counters["draw_calls"] = static_cast<double>( list.DrawCalls() );
	state.counters["fill_screens"] = fill;
}
BENCHMARK( BM_QuadListOfABusyGameFrame )->Unit( benchmark::kMicrosecond );

} // namespace
