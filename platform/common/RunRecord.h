#pragma once
// Every live run is recorded as it is played, in the replay format, so that
// a run the device cut off can be played again to its last frame, and any
// run a player had can be watched again with --replay. A record is:
//
//   #! felbrook-run 1                      the record's format
//   #! build 1.0.0+3f2a1c9                 the game that played it
//   #! language 8                          the language code
//   #! clock 1766681234                    the seeded clock's first second
//   #! settings SaveDataHit = false\n...   the settings text as read at start
//   30 down 180.0625 320                   the input, at the frame that took it
//   100 background
//   100 foreground 35                      with the seconds spent away
//   #! at 240 1766681275 play 8c1e...      saved: frames run, wall clock, where
//                                          (play or title), state hash
//   #! end quit 900                        the run ended; nothing to restore
//
// Lines starting with "#!" are comments to a replay, so a record plays with
// `felbrook --headless --seed <clock> --replay FILE` as any replay does.

#include "engine/Replay.h"

#include <cstdint>
#include <memory>
#include <string>

namespace plat {

struct RunSpan; // platform/common/RunSnapshot.h

const int kRunFormat = 1;
// A live run's record is saved at least this often (2 s of frames), so a
// save mark never lies further than this past the line before it.
const long kSaveEveryFrames = 120;
// The latest second a record's clocks may name (the year 2106, as --seed):
// the engine's clock adds frames and seconds away to it without overflowing.
const long long kMaxRecordClock = 4294967295LL;

// This build of the game: its version and the commit it was built from.
const char *BuildId();

// Where a record is kept: a file on the desktop, local storage in the page.
class RunStore {
public:
	virtual ~RunStore() = default;
	// Adds `text` to the end of the current record; false (and why) when it
	// could not be kept, and then none of it is: the store holds what it
	// held before, so the same text may be handed again.
	virtual bool Append( const std::string &text, std::string &error ) = 0;
	// Makes `text` the whole record.
	virtual bool Replace( const std::string &text, std::string &error ) = 0;
};

// The complete lines of a kept record: a last line that a cut-off save left
// without its end is dropped.
std::string CompleteLines( const std::string &text );

struct RunStart {
	std::string build;
	int language = 0;
	long clock = 0;
	std::string settings;
};

// What a record says about itself.
struct RunInfo {
	RunStart start;
	long frame = -1; // frames run at the last save; -1 when never saved
	long length = 0; // frames the record covers: its last save or its end
	long savedAt = 0; // wall clock of that save, seconds
	bool atTitle = false; // the game stood at the title then
	uint64_t stateHash = 0;
	bool ended = false; // ended by quitting (or cut off for its size)
	// The snapshot a record that started afresh begins from; none when it
	// begins at the game's launch.
	std::shared_ptr<const RunSpan> span;
};

// Reads the notes of a parsed record; false, and why, when it is not one
// (no header, another format, a bad value).
bool ReadRunInfo( const eng::ReplayParseResult &record, RunInfo &info, std::string &why );

// The settings text on one line and back.
std::string EscapeNote( const std::string &text );
bool UnescapeNote( const std::string &note, std::string &text );

// A short fingerprint of the game's state at `frame`: its dump values and
// the board's tips (colour and state of every cell).
uint64_t StateHash( long frame );
// The board's tips as text, "colour.state" a cell from the bottom-left row
// by row; empty when no game runs.
std::string BoardText();

class RunRecorder {
public:
	// Records past `maxBytes` stop (they could no longer be read back).
	RunRecorder( RunStore &store, size_t maxBytes );

	// A new record: its header.
	void Begin( const RunStart &start );
	// Goes on with a record already kept (a restored run), its complete lines.
	void Resume( const std::string &text );
	void Input( const eng::ReplayEvent &e );
	// A save: the mark of where the run stands, then everything since the
	// last save handed to the store.
	void Save( long frame, long wallSeconds, bool atTitle, uint64_t stateHash );
	// The run ended by quitting: no more is recorded.
	void End( long frame );
	// Hands what was recorded since the last save to the store, unmarked. A
	// store that cannot take it (a full disk) is said once, and is handed
	// everything not yet kept at the next save, until it takes it.
	void Flush();
	// The record starts afresh: a new header, then `notes` (a span's), made
	// the whole record at once. A record that was full is kept again.
	void BeginSpan( const RunStart &start, const std::string &notes );
	size_t MaxBytes() const { return m_maxBytes; }

	const std::string &Text() const { return m_text; }
	bool Stopped() const { return m_stopped; }
	// The store holds less than the record: the last writes failed.
	bool Behind() const { return m_failing; }

private:
	void Add( const std::string &line );
	void Failed( const std::string &error );

	RunStore &m_store;
	size_t m_maxBytes;
	std::string m_text; // the whole record
	size_t m_saved = 0; // bytes of it the store holds
	bool m_stopped = false;
	bool m_failing = false; // said that the store failed; not yet kept again
};

} // namespace plat
