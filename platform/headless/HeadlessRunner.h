#pragma once
// Runs the application without a window or audio device, as fast as the
// machine allows, driven by an optional replay.

#include "platform/Options.h"

namespace eng {
class Application;
}

namespace plat {

// Returns the process exit code (2 for a malformed replay).
int RunHeadless( const Options &options, eng::Application &app );

} // namespace plat
