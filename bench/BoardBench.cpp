// One board step during a chain of four or more links: the evaluation, the
// clearing of each group with its bursts, the fall and refill and the settle
// between links. Layouts are loaded turn after turn until a turn chains four
// links; the mean cost of the steps of that turn is the figure.

#include "audio/SoundControl.h"
#include "board/PazzleMain.h"
#include "board/PazzleTip.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Scene.h"
#include "state/GameData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

namespace {

const int kLinks = 4;

struct ChainBoard {
	ChainBoard() {
		GameData::ResetAll();
		GameData::GameModeInit();
		GameData::SetCredit( 3 );
		GameData::SetStageDrawState( 2 );
		SoundControl::Reset();
		eng::UseSeededClock( 7 );
		eng::SetAudio( &audio );
		director = std::make_unique<eng::Director>();
		eng::Scene *scene = new eng::Scene();
		scene->Init();
		director->RunWithScene( scene );
		PazzleMain *main = new PazzleMain();
		main->Init();
		scene->AddChild( main );
		tip = main->GetPazzleTip();
		// The first board drops in and the let's-go notice plays out.
		for ( int i = 0; i < 400; ++i ) {
			director->Step();
		}
	}
	~ChainBoard() {
		director.reset();
		eng::SetAudio( nullptr );
		eng::UseWallClock();
	}

	// A layout of three colours, so that large groups and chains are common.
	void LoadLayout() {
		for ( int x = 0; x < 6; ++x ) {
			for ( int y = 0; y < 6; ++y ) {
				seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
				tip->SetCellColor( x, y, static_cast<int>( ( seed >> 33 ) % 3 ) );
			}
		}
	}

	// Plays one turn; the mean step time in seconds, the dearest step and the
	// links it chained.
	double PlayTurn( int &links, double &dearest ) {
		LoadLayout();
		GameData::SetTime( 0 );
		double total = 0.0;
		int frames = 0;
		links = 0;
		dearest = 0.0;
		do {
			const auto start = std::chrono::steady_clock::now();
			director->Step();
			const double step = std::chrono::duration<double>( std::chrono::steady_clock::now() - start ).count();
			total += step;
			dearest = std::max( dearest, step );
			++frames;
			links = std::max( links, tip->GetComboCount() );
		} while ( tip->GetBoardState() != GameData::kPazzleMove && frames < 5000 );
		return total / frames;
	}

	eng::RecordingAudioEngine audio;
	std::unique_ptr<eng::Director> director;
	PazzleTip *tip = nullptr;
	uint64_t seed = 12345;
};

void BM_BoardStepDuringFourLinkChain( benchmark::State &state ) {
	ChainBoard board;
	int turns = 0;
	double worst = 0.0;
	double sum = 0.0;
	for ( auto _ : state ) {
		int links = 0;
		double perStep = 0.0;
		double dearest = 0.0;
		while ( links < kLinks ) {
			perStep = board.PlayTurn( links, dearest );
			++turns;
		}
		worst = std::max( worst, dearest );
		sum += perStep;
		state.SetIterationTime( perStep );
	}
	const double frame = 1.0 / 60.0;
	state.counters["turns_per_chain"] = benchmark::Counter( turns, benchmark::Counter::kAvgIterations );
	state.counters["mean_pct_of_frame"] = sum / state.iterations() / frame * 100.0;
	state.counters["dearest_step_us"] = worst * 1e6;
	state.counters["dearest_pct_of_frame"] = worst / frame * 100.0;
}

} // namespace

BENCHMARK( BM_BoardStepDuringFourLinkChain )->UseManualTime()->Unit( benchmark::kMicrosecond )->Iterations( 20 );
