#pragma once
// The desktop window: runs the application in a real window until it quits.

#include "platform/Options.h"

namespace eng {
class Application;
}

namespace plat {

// Returns the process exit code.
int RunWindow( const Options &options, eng::Application &app );

} // namespace plat
