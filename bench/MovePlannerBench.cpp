// The bot's thinking: one deeper layer of the drag search is what it costs
// in a frame, and a whole search is what one move costs in all.

#include "bot/MovePlanner.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

MovePlanner::Board RandomBoard( unsigned seed, int colours ) {
	std::mt19937 random( seed );
	MovePlanner::Board board;
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		board.color[r] = static_cast<int8_t>( random() % colours );
		board.movable[r] = true;
	}
	return board;
}

MovePlanner::Rules FirstLevelRules() {
	MovePlanner::Rules rules;
	rules.connectNum = 4;
	for ( int c = 0; c < 5; ++c ) {
		rules.need[c] = 4;
	}
	return rules;
}

// The most expensive frame of a search: the beam is full from the second layer on.
void BM_PlannerOneFrame( benchmark::State &state ) {
	unsigned seed = 0;
	MovePlanner planner;
	for ( auto _ : state ) {
		state.PauseTiming();
		planner.Start( RandomBoard( ++seed, 6 ), FirstLevelRules() );
		planner.Deepen();
		state.ResumeTiming();
		planner.Deepen();
		benchmark::DoNotOptimize( planner.BestOutcome().value );
	}
}
BENCHMARK( BM_PlannerOneFrame )->Unit( benchmark::kMicrosecond );

void BM_PlannerWholeSearch( benchmark::State &state ) {
	unsigned seed = 0;
	MovePlanner planner;
	for ( auto _ : state ) {
		planner.Start( RandomBoard( ++seed, 6 ), FirstLevelRules() );
		while ( !planner.Deepen() ) {
		}
		benchmark::DoNotOptimize( planner.BestPath().size() );
	}
}
BENCHMARK( BM_PlannerWholeSearch )->Unit( benchmark::kMicrosecond );

} // namespace
