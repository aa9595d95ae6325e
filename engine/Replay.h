#pragma once
// Timed input for headless runs, one event a line:
//   FRAME down X Y [ID] | FRAME move X Y [ID] | FRAME up X Y [ID]
//   FRAME background | FRAME foreground | FRAME shot FILE.png | FRAME dump | FRAME quit
// X and Y are design units (y from the bottom). `#` starts a comment.
// Input events are delivered before their frame's step; shot, dump and
// quit act after it. Frames run from 0 to 100000000; a replay file is read
// only when it is a regular file of at most 16 MiB.

#include "engine/Math.h"

#include <string>
#include <vector>

namespace eng {

enum class ReplayKind { Down, Move, Up, Background, Foreground, Shot, Dump, Quit };

struct ReplayEvent {
	long frame = 0;
	ReplayKind kind = ReplayKind::Dump;
	Vec2 location;
	int id = 0;
	std::string file;
	int line = 0;
};

struct ReplayParseResult {
	bool ok = false;
	std::vector<ReplayEvent> events; // sorted by frame, stable
	int errorLine = 0; // 0 when the file itself could not be read
	std::string error;
};

ReplayParseResult ParseReplay( const std::string &text );
ReplayParseResult LoadReplay( const std::string &path );
// Whether any line is a `dump`: only then are the audio and host calls kept
// for the dump lines (CallJournal).
bool HasDump( const ReplayParseResult &replay );

} // namespace eng
