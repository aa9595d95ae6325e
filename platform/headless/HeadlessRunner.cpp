#include "platform/headless/HeadlessRunner.h"

#include "app/AutoPlayer.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FrameStats.h"
#include "engine/Replay.h"
#include "engine/StateDump.h"
#include "platform/headless/Screenshot.h"

#include <chrono>
#include <cstdio>
#include <memory>

namespace plat {

namespace {

long DefaultFrames( const Options &options, const eng::ReplayParseResult &replay ) {
	if ( options.frames >= 0 ) {
		return options.frames;
	}
	if ( !replay.events.empty() ) {
		return replay.events.back().frame + 1;
	}
	return 600;
}

void DeliverInput( const eng::ReplayEvent &e, eng::Application &app ) {
	eng::Director *director = eng::Director::Get();
	switch ( e.kind ) {
		case eng::ReplayKind::Down:
			director->GetTouchDispatcher().Queue( eng::TouchPhase::Began, e.id, e.location );
			break;
		case eng::ReplayKind::Move:
			director->GetTouchDispatcher().Queue( eng::TouchPhase::Moved, e.id, e.location );
			break;
		case eng::ReplayKind::Up:
			director->GetTouchDispatcher().Queue( eng::TouchPhase::Ended, e.id, e.location );
			break;
		case eng::ReplayKind::Background:
			director->GetTouchDispatcher().CancelAll();
			app.ApplicationDidEnterBackground();
			break;
		case eng::ReplayKind::Foreground:
			app.ApplicationWillEnterForeground();
			break;
		default:
			break;
	}
}

bool IsInput( eng::ReplayKind k ) {
	return k == eng::ReplayKind::Down || k == eng::ReplayKind::Move || k == eng::ReplayKind::Up ||
		   k == eng::ReplayKind::Background || k == eng::ReplayKind::Foreground;
}

} // namespace

int RunHeadless( const Options &options, eng::Application &app ) {
	using Clock = std::chrono::steady_clock;

	eng::ReplayParseResult replay;
	replay.ok = true;
	if ( !options.replayFile.empty() ) {
		replay = eng::LoadReplay( options.replayFile );
		if ( !replay.ok ) {
			std::fprintf( stderr, "felbrook: replay %s, line %d: %s\n", options.replayFile.c_str(), replay.errorLine,
				replay.error.c_str() );
			return 2;
		}
	}
	eng::Director *director = eng::Director::Get();
	if ( !app.ApplicationDidFinishLaunching() ) {
		std::fprintf( stderr, "felbrook: the game failed to start\n" );
		return 1;
	}

	const long frames = DefaultFrames( options, replay );
	eng::FrameStats stats;
	eng::RenderList list;
	size_t next = 0;
	bool quit = false;
	bool firstFrameDrawn = false;
	std::unique_ptr<AutoPlayer> bot = options.autoplay ? std::make_unique<AutoPlayer>() : nullptr;
	long frame = 0;
	for ( ; frame < frames && !quit; ++frame ) {
		// The bot's touches, like a player's, go to this frame's step.
		if ( bot != nullptr ) {
			bot->Step();
		}
		// Input first: it is delivered at the start of this frame's step.
		for ( size_t i = next; i < replay.events.size() && replay.events[i].frame == frame; ++i ) {
			if ( IsInput( replay.events[i].kind ) ) {
				DeliverInput( replay.events[i], app );
			}
		}
		if ( director->IsAnimating() ) {
			const Clock::time_point t0 = Clock::now();
			director->Step();
			const Clock::time_point t1 = Clock::now();
			stats.AddStep( std::chrono::duration<double, std::micro>( t1 - t0 ).count() );
		}
		if ( options.stats || !firstFrameDrawn ) {
			director->BuildRenderList( list );
			stats.AddFrame( list.DrawCalls(), static_cast<int>( list.QuadCount() ) );
			if ( !firstFrameDrawn ) {
				firstFrameDrawn = true;
				stats.SetStartupMicros( MicrosSinceProcessStart() );
			}
		}
		// Then what looks at the result of the frame.
		for ( ; next < replay.events.size() && replay.events[next].frame == frame; ++next ) {
			const eng::ReplayEvent &e = replay.events[next];
			if ( e.kind == eng::ReplayKind::Dump ) {
				std::printf( "%s\n", eng::StateDump::ToJson( frame ).c_str() );
				std::fflush( stdout );
			} else if ( e.kind == eng::ReplayKind::Shot ) {
				director->BuildRenderList( list );
				if ( !SaveScreenshot( list, e.file ) ) {
					std::fprintf( stderr, "felbrook: could not write screenshot %s\n", e.file.c_str() );
				}
			} else if ( e.kind == eng::ReplayKind::Quit ) {
				quit = true;
			}
		}
		eng::AdvanceClockTick();
		if ( director->IsEnded() ) {
			break;
		}
	}
	if ( bot != nullptr ) {
		// Where the bot got to, for whoever watches it play.
		std::printf( "%s\n", eng::StateDump::ToJson( frame - 1 ).c_str() );
		std::fprintf( stderr, "felbrook: the bot played %d games: %d drags (%d given up), %d sand-clock taps, %d obstruction taps\n",
			bot->GetGamesStarted(), bot->GetDrags(), bot->GetAbortedDrags(), bot->GetSandTaps(), bot->GetObstructionTaps() );
	}
	if ( options.stats ) {
		std::printf( "%s\n", stats.ToJson().c_str() );
	}
	return 0;
}

} // namespace plat
