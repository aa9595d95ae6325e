// The logic step of the bot's game, headless, paced three ways: steps back
// to back; a 16 ms sleep before each (as the window waits for its next step);
// the sleep and a sweep over 64 MB (as the window's software rasteriser
// fills caches with pixels between two steps). The code stepped is the same:
// what the pacing adds is the cost of a core that slept and caches that
// hold other work, which is what the window's step percentile pays.

#include "BotGame.h"
#include "engine/Clock.h"
#include "engine/FrameStats.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr long kWarmFrames = 900; // into the bot's first game
constexpr size_t kSweepBytes = 64u << 20;

// The bot's game, warmed into its first game, stepped a frame at a time.
struct WarmBotGame {
	WarmBotGame() {
		for ( long frame = 0; game.started && frame < kWarmFrames; ++frame ) {
			Frame();
		}
	}
	// One frame; the director's step alone is timed, in microseconds.
	double Frame() {
		game.bot->Step();
		const auto t0 = std::chrono::steady_clock::now();
		game.director->Step();
		const double us = std::chrono::duration<double, std::micro>( std::chrono::steady_clock::now() - t0 ).count();
		eng::AdvanceClockTick();
		return us;
	}
	BotGame game;
};

// Arg 0: back to back; 1: a 16 ms sleep before each step; 2: the sleep and a sweep.
void BM_BotStepPaced( benchmark::State &state ) {
	WarmBotGame game;
	if ( !game.game.started ) {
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
