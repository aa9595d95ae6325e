#pragma once
// The one writer of a replay's dump lines for the runners that print them
// (headless and the window): a line a dump on stdout, flushed at once so
// that a reader sees each dump as its frame passes.

#include "engine/Replay.h"

#include <string>

namespace plat {

// False, with the frame and replay line on stderr, when stdout took it not.
bool PrintDumpLine( const std::string &line, const eng::ReplayEvent &e );

} // namespace plat
