#pragma once
// Command-line options of the felbrook executable.

#include <string>

namespace plat {

struct Options {
	bool headless = false;
	bool window = false; // --window: a replay shown in a window at normal speed
	long frames = -1; // frames to run (headless: -1 until the replay quits, or 600 without one; window: until closed)
	std::string replayFile;
	std::string shotsDir; // --shots: the folder a replay's shots go to; empty: the replay's own
	std::string recordFile; // headless: the run's record is kept here
	bool stats = false;
	bool seeded = false;
	long seed = 0;
	std::string dataDir; // settings folder; empty: $XDG_DATA_HOME/felbrook or ~/.local/share/felbrook
	std::string assetDir; // empty: the build's asset folder, else "assets" beside the executable
	std::string lang; // "", "ja" or "en"
	float windowScale = 0.0f; // 0: pick from the screen
	std::string helpUrl; // empty: the settings store's value or its default
	bool autoplay = false;
	bool showHelp = false;
};

struct ParseResult {
	bool ok = true;
	std::string error; // what was wrong, for the usage message
};

ParseResult ParseOptions( int argc, char **argv, Options &out );
// Microseconds since the process started (taken before main runs).
double MicrosSinceProcessStart();
const char *UsageText();

} // namespace plat
