#include "platform/headless/HeadlessRunner.h"

#include "app/AutoPlayer.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FrameStats.h"
#include "engine/Replay.h"
#include "engine/StateDump.h"
#include "platform/ReplayDriver.h"
#include "platform/headless/Screenshot.h"

#include <cstdio>
#include <memory>

namespace plat {

namespace {

long DefaultFrames( const Options &options, const ReplayDriver &replay ) {
	if ( options.frames >= 0 ) {
		return options.frames;
	}
	if ( !replay.Empty() ) {
		return replay.Length();
	}
	return 600;
}

} // namespace

int RunHeadless( const Options &options, eng::Application &app ) {
	eng::ReplayParseResult replay;
	replay.ok = true;
	if ( !options.replayFile.empty() ) {
		replay = eng::LoadReplay( options.replayFile );
		if ( !replay.ok && replay.errorLine == 0 ) {
			std::fprintf( stderr, "felbrook: replay: %s\n", replay.error.c_str() );
			return 2;
		}
		if ( !replay.ok ) {
			std::fprintf( stderr, "felbrook: replay %s, line %d: %s\n", options.replayFile.c_str(), replay.errorLine,
				replay.error.c_str() );
			return 2;
		}
	}
	// Before the launch, so that the first dump lists the calls from the start.
	ReplayDriver driver( replay, app );
	eng::Director *director = eng::Director::Get();
	if ( !app.ApplicationDidFinishLaunching() ) {
		std::fprintf( stderr, "felbrook: the game failed to start\n" );
		return 1;
	}

	const long frames = DefaultFrames( options, driver );
	eng::FrameStats stats;
	eng::RenderList list;
	bool quit = false;
	bool firstFrameDrawn = false;
	std::unique_ptr<AutoPlayer> bot = options.autoplay ? std::make_unique<AutoPlayer>() : nullptr;
	long frame = 0;
	// A shot or dump that could not be written fails the run, after it ends.
	int unwritten = 0;
	for ( ; frame < frames && !quit; ++frame ) {
		driver.StepFrame( frame, bot.get(), stats );
		// Nothing is drawn here: the list is built for the first frame (the
		// start-up time) and, for --stats, on a sample of frames, since
		// building it costs more than the step.
		if ( ( options.stats && eng::FrameStats::IsSampled( frame ) ) || !firstFrameDrawn ) {
			director->BuildRenderList( list );
			if ( options.stats ) {
				stats.AddFrame( list.DrawCalls(), static_cast<int>( list.QuadCount() ) );
				stats.AddFill( list.FillScreens() );
			}
			if ( !firstFrameDrawn ) {
				firstFrameDrawn = true;
				stats.SetStartupMicros( MicrosSinceProcessStart() );
			}
		}
		// Then what looks at the result of the frame.
		while ( const eng::ReplayEvent *after = driver.NextAfterStep( frame ) ) {
			const eng::ReplayEvent &e = *after;
			if ( e.kind == eng::ReplayKind::Dump ) {
				std::printf( "%s\n", eng::StateDump::ReplayLine( frame ).c_str() );
				if ( std::fflush( stdout ) != 0 || std::ferror( stdout ) ) {
					std::fprintf( stderr, "felbrook: could not write the dump of frame %ld (replay line %d)\n", frame, e.line );
					std::clearerr( stdout );
					++unwritten;
				}
			} else if ( e.kind == eng::ReplayKind::Shot ) {
				director->BuildRenderList( list );
				std::string why;
				if ( !SaveScreenshot( list, e.file, why ) ) {
					std::fprintf( stderr, "felbrook: could not write screenshot %s (replay line %d): %s\n", e.file.c_str(),
						e.line, why.c_str() );
					++unwritten;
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
	if ( std::fflush( stdout ) != 0 || std::ferror( stdout ) ) {
		std::fprintf( stderr, "felbrook: could not write the run's output\n" );
		return 1;
	}
	if ( unwritten > 0 ) {
		std::fprintf( stderr, "felbrook: %d screenshots or dumps could not be written\n", unwritten );
		return 1;
	}
	return 0;
}

} // namespace plat
