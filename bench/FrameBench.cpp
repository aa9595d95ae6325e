// The quad list of a busy frame of the real game: the bot plays (seeded)
// until a cleared group's sparks fill the screen several times over, then
// the frame is built again and again. The list is the engine's whole share
// of drawing; its fill is what a phone's GPU then has to paint. Building
// it includes the sparks' turn away from their centre, worked out when a
// frame is drawn rather than in every logic step: the list costs about
// 1.16 x what it did, and a headless run, which draws nothing, no longer
// pays the turn at all (a fair trade).

#include "BotGame.h"
#include "engine/Clock.h"
#include "engine/RenderList.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kBusyFill = 6.0; // screens of pixels
constexpr long kFrameLimit = 100000;

struct BusyFrame {
	BusyFrame() {
		if ( !game.started ) {
			return;
		}
		eng::RenderList list;
		for ( long frame = 0; frame < kFrameLimit && !game.director->IsEnded(); ++frame ) {
			game.bot->Step();
			game.director->Step();
			eng::AdvanceClockTick();
			game.director->BuildRenderList( list );
			if ( list.FillScreens() >= kBusyFill ) {
				found = true;
				return;
			}
		}
	}
	BotGame game;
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
		busy.game.director->BuildRenderList( list );
		fill = list.FillScreens();
		benchmark::DoNotOptimize( fill );
	}
	state.counters["quads"] = static_cast<double>( list.QuadCount() );
	state.counters["draw_calls"] = static_cast<double>( list.DrawCalls() );
	state.counters["fill_screens"] = fill;
}
BENCHMARK( BM_QuadListOfABusyGameFrame )->Unit( benchmark::kMicrosecond );

} // namespace
