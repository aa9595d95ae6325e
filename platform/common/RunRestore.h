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
	std::string why; // for the message
	std::string text; // its complete lines
	eng::ReplayParseResult record;
	RunInfo info;
};

const long kRestoreSeconds = 24 * 60 * 60;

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

// After PlayToLastSave: the app comes back as from the background, away
// for the real time since the record's last save.
void ComeBack( FrameLoop &loop, const RunJudgement &run, long now );

} // namespace plat
