#pragma once
// Runs the application without a window or audio device, as fast as the
// machine allows, driven by an optional replay.

#include "engine/Replay.h"
#include "platform/common/Options.h"

#include <string>

namespace eng {
class Application;
}

namespace plat {

// Returns the process exit code (2 for a malformed replay).
int RunHeadless( const Options &options, eng::Application &app );

// Reads the replay file at `path` (none when empty); false, said on stderr
// with the line at fault, when it cannot be read or is malformed.
bool LoadReplayFile( const std::string &path, eng::ReplayParseResult &replay );

} // namespace plat
