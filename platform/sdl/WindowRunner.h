#pragma once
// The desktop window: runs the application in a real window until it quits.
//
// For tests, FELBROOK_LOG_EVENTS=1 in the environment prints on stderr every
// touch the window hands to the game, in design units ("felbrook: touch
// began 180.0 320.0"), and every background and foreground hook it calls
// ("felbrook: background", "felbrook: foreground"), and at the end the
// game's values as a dump shows them ("felbrook: state {...}").

#include "engine/Replay.h"
#include "platform/common/Options.h"
#include "platform/common/RunRestore.h"

#include <functional>
#include <string>

namespace eng {
class Application;
}

namespace plat {

// What a window run plays: a replay to watch, or live play, recorded under
// `dataDir`/runs and restored from there when the last run was cut off.
struct WindowPlay {
	const eng::ReplayParseResult *replay = nullptr;
	std::string dataDir;
	RunStart start;
	LiveServices live;
	// Once the first frame is on the screen (what the start need not wait for).
	std::function<void()> firstFrameShown;
};

// RunWindow's exit code when a restored run failed to replay: its record
// is set aside, and the game should start again as always.
const int kStartAgain = 75;

// Returns the process exit code.
int RunWindow( const Options &options, eng::Application &app, const WindowPlay &play );

// The window's size as a multiple of the 360 x 640 design: the largest step
// of 0.5, at least 1, whose height fits 85 % of the screen's height.
float WindowScaleForScreen( int screenHeight );

} // namespace plat
