#pragma once
// Timed input for headless runs, one event a line:
//   FRAME down X Y [ID] | FRAME move X Y [ID] | FRAME up X Y [ID] | FRAME cancel X Y [ID]
//   FRAME background | FRAME foreground [SECONDS] | FRAME shot NAME.png | FRAME dump | FRAME quit
// X and Y are design units (y from the bottom), taken to the touch grid
// (1/16 unit) as live touches are. SECONDS is the time spent away, which the
// clock skips. NAME is a plain file name (no folder, no "..", no control
// characters): a replay writes its shots only into one folder, beside the
// replay file or where the player says. `#` starts a comment; a line that starts with `#!` is a note
// of a recorded run ("#! build 1.0.0"), kept in order.
// Input events are delivered before their frame's step; shot, dump and
// quit act after it. Frames run from 0 to 100000000; a replay file is read
// only when it is a regular file of at most 16 MiB.

#include "engine/Math.h"

#include <string>
#include <vector>

namespace eng {

enum class ReplayKind { Down,
	Move,
	Up,
	Cancel,
	Background,
	Foreground,
	Shot,
	Dump,
	Quit };

struct ReplayEvent {
	long frame = 0;
	ReplayKind kind = ReplayKind::Dump;
	Vec2 location;
	int id = 0;
	std::string file;
	long seconds = 0; // a foreground's time away
	int line = 0;
};

// A `#!` line: its first word and the rest.
struct ReplayNote {
	std::string key;
	std::string value;
	int line = 0;
};

struct ReplayParseResult {
	bool ok = false;
	std::vector<ReplayEvent> events; // sorted by frame, stable
	std::vector<ReplayNote> notes; // in the file's order
	int errorLine = 0; // 0 when the file itself could not be read
	std::string error;
	std::string folder; // the replay file's folder (LoadReplay), where its shots go
};

ReplayParseResult ParseReplay( const std::string &text );
ReplayParseResult LoadReplay( const std::string &path );
// Whether any line is a `dump`: only then are the audio and host calls kept
// for the dump lines (CallJournal).
bool HasDump( const ReplayParseResult &replay );
// The line a recorded input event is written as ("12 down 180.0625 320"),
// read back by ParseReplay as the same event.
std::string ReplayLine( const ReplayEvent &e );
// The longest time away a foreground may carry (ten years).
const long kMaxSecondsAway = 315360000;
// The last frame a replay may name (about 19 days of play): a run's length,
// one past it, and the frame counts made from it stay far from overflowing.
const long kMaxReplayFrame = 100000000;

} // namespace eng
