#pragma once
// Runs the application without a window or audio device, as fast as the
// machine allows, driven by an optional replay.

#include "engine/Replay.h"
#include "platform/common/Options.h"
#include "platform/common/RunRecord.h"

#include <string>

namespace eng {
class Application;
}

namespace plat {

// Plays `replay` (none when it has no events), recorded from `start` with
// --record; returns the process exit code.
int RunHeadless( const Options &options, const eng::ReplayParseResult &replay, eng::Application &app,
	const RunStart &start );

// Reads the replay file at `path` (none when empty); false, said on stderr
// with the line at fault, when it cannot be read or is malformed.
bool LoadReplayFile( const std::string &path, eng::ReplayParseResult &replay );

} // namespace plat
