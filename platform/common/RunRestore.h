#pragma once
// Coming back to a run the device cut off: the last record is judged (this
// build's, younger than a day, neither ended nor back at the title), played
// at full speed to its last save with no sound, no host calls, no drawing
// and no saves (the run made them already), checked against the state it
// saved, and then handed to live play as if the player came back from the
// background.

#include "engine/Replay.h"
#include "platform/common/RunRecord.h"
#include "platform/common/SettingsMedium.h"

#include <functional>
#include <string>

namespace eng {
class AudioEngine;
class HostBridge;
class SettingsStore;
} // namespace eng

namespace plat {

class FrameLoop;

// A settings text held in memory: what the game writes to it stays there.
// A recorded run plays on the settings it started with, and never saves.
class HeldSettingsMedium : public SettingsMedium {
public:
	explicit HeldSettingsMedium( const std::string &text ) : m_text( text ) {}
	MediumRead Read( std::string &text, std::string &error ) override;
	bool MoveAside( std::string &where, std::string &error ) override;
	bool Write( const std::string &text, std::string &error ) override;
	std::string Describe() const override { return "a recorded run's settings"; }
	const std::string &Location() const override { return m_location; }

private:
	std::string m_text;
	const std::string m_location = "(recorded run)";
};

enum class RunVerdict {
	None, // no record, or one with nothing to bring back: start as always
	Restore, // play it to its last frame and go on
	SetAside, // another build's or a damaged one: keep it aside, start as always
};

struct RunJudgement {
	RunVerdict verdict = RunVerdict::None;
	std::string why; // for the message; outside text in it is made printable
	std::string text; // its complete lines, to its last save when input followed it
	bool cut = false; // input after the last save was dropped (a save cut short)
	eng::ReplayParseResult record;
	RunInfo info;
};

const long kRestoreSeconds = 24 * 60 * 60;
// The most frames a restore plays, from the record's start (its span, or
// the launch): a day. A span is far shorter, and a day plays back here in
// under 3 s; a save mark past it is damage, set aside before anything is
// played.
const long kMaxRestoreFrames = 24L * 60 * 60 * 60;
// A restore that takes longer than this (a slow machine, a record at the
// edge of its bounds) is given up: the record is set aside, the game starts
// afresh rather than keep the player at a blank window.
const double kRestoreBudgetSeconds = 5.0;
// How often a restore looks at the clock and the platform's events.
const long kRestorePollFrames = 2048;

// `now` is the wall clock, in seconds; `language` the game's now (a run
// played in another language is not brought back in this one).
RunJudgement JudgeRun( const std::string &text, const std::string &build, int language, long now );

// The platform's own services, which the restore stands in for while it plays.
struct LiveServices {
	eng::AudioEngine *audio = nullptr;
	eng::HostBridge *host = nullptr;
	eng::SettingsStore *settings = nullptr;
	std::string helpUrl; // --help-url, as the run had it
};

// Launches `loop` (made with the judged record as its replay, not yet
// launched) on quiet services and plays it to the record's last save. True
// when the game then stands in the state the record saved. The live
// services are back in place either way, the music of that moment handed
// to the real audio engine.
bool PlayToLastSave( FrameLoop &loop, const RunJudgement &run, const LiveServices &live );

enum class RestoreEnd {
	Back, // the game stands where the record saved it
	Differs, // it played to another state
	TooSlow, // the budget ran out
	Stopped, // the player quit (closed the window) meanwhile
};

// What a restore watches while it plays: its budget, and the platform's
// events every kRestorePollFrames frames (`stop` answers true for a quit).
struct RestoreWatch {
	double budgetSeconds = kRestoreBudgetSeconds;
	std::function<bool()> stop;
};

RestoreEnd PlayToLastSave( FrameLoop &loop, const RunJudgement &run, const LiveServices &live, const RestoreWatch &watch );
// The message's reason for a restore that did not come back.
std::string RestoreEndText( RestoreEnd end );

// After PlayToLastSave: the app comes back as from the background, away
// for the real time since the record's last save.
void ComeBack( FrameLoop &loop, const RunJudgement &run, long now );

// Where the last run is kept, and how its platform says what became of it:
// the desktop's runs/ folder, the page's IndexedDB. The steps of coming
// back are the same in both (LastRunJudged, RestoreLastRun).
class LastRunPlace {
public:
	virtual ~LastRunPlace() = default;
	// Keeps the record aside, saying so with `why` (printable already);
	// false when it stays where it is.
	virtual bool SetAside( const RunJudgement &run, const std::string &why ) = 0;
	// The run stands at its last save again, at `frame`.
	virtual void SayBack( const RunJudgement &run, long frame ) = 0;
	// This run goes on recording into the record it came back from.
	virtual void Continue( const RunJudgement &run ) = 0;
};

// The last record's text judged for this build; one that cannot come back
// for a fault of its own is set aside at once.
RunJudgement LastRunJudged( const std::string &text, int language, LastRunPlace &place );

struct RestoreResult {
	RestoreEnd end = RestoreEnd::Back;
	bool setAside = false; // it did not come back, and its record was set aside
};

// Plays a record judged Restore into `loop` (made with its replay, not yet
// launched) within `watch`. Back: the game stands at the last save,
// `frames` more to run (-1: no end), recorded by `recorder` after the
// record's own lines, away since that save. Stopped: the record is left as
// it was. Otherwise it is set aside, and the platform starts the game
// afresh (the state the failed play left behind is no game to go on with).
RestoreResult RestoreLastRun( FrameLoop &loop, const RunJudgement &run, const LiveServices &live,
	const RestoreWatch &watch, long frames, RunRecorder &recorder, LastRunPlace &place );

} // namespace plat
