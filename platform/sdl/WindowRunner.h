#pragma once
// The desktop window: runs the application in a real window until it quits.
//
// For tests, FELBROOK_LOG_EVENTS=1 in the environment prints on stderr every
// touch the window hands to the game, in design units ("felbrook: touch
// began 180.0 320.0"), and every background and foreground hook it calls
// ("felbrook: background", "felbrook: foreground").

#include "platform/common/Options.h"

namespace eng {
class Application;
}

namespace plat {

// Returns the process exit code.
int RunWindow( const Options &options, eng::Application &app );

// The window's size as a multiple of the 360 x 640 design: the largest step
// of 0.5, at least 1, whose height fits 85 % of the screen's height.
float WindowScaleForScreen( int screenHeight );

} // namespace plat
