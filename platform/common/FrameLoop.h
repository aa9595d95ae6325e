#pragma once
// The one frame loop of every runner (the window, the page, headless). A
// frame is: the bot's touches and the replay's input, the director's step
// (timed for --stats), then the replay's shot, dump and quit of that frame,
// then the clock's tick. The runner only decides when frames run (as fast as
// it can, or in real time) and what a shot or a dump line becomes.

#include "engine/FrameStats.h"
#include "engine/Replay.h"
#include "platform/common/ReplayDriver.h"

#include <memory>
#include <string>

class AutoPlayer;

namespace eng {
class Application;
}

namespace plat {

class RunRecorder;
struct RunSpan;

class FrameLoop {
public:
	// What a runner makes of a frame's results.
	class Output {
	public:
		virtual ~Output() = default;
		// Just before and just after the director's step, for a runner that
		// measures more of it than its time.
		virtual void StepBegins() {}
		virtual void StepEnds( eng::FrameStats &stats ) { static_cast<void>( stats ); }
		// After the step, before the frame's shots and dumps.
		virtual void Stepped( long frame ) { static_cast<void>( frame ); }
		// False when the line or picture could not be kept; the output says why.
		virtual bool Dump( const std::string &line, const eng::ReplayEvent &e ) = 0;
		virtual bool Shot( const eng::ReplayEvent &e ) = 0;
	};

	// Make it before the launch: a replay with a `dump` keeps the audio and
	// host calls from the start. `frames` is the run's length, -1 for none.
	FrameLoop( const eng::ReplayParseResult &replay, eng::Application &app, Output &output, long frames );
	~FrameLoop();
	FrameLoop( const FrameLoop & ) = delete;
	FrameLoop &operator=( const FrameLoop & ) = delete;

	// The app's start, then the bot when it plays; false when the game failed to start.
	bool Launch( bool autoplay );
	// After the launch: the game as `span` holds it, from the span's frame
	// on (a record that started afresh, played back), its music told to the
	// audio engine; false when it could not be built.
	bool StartFromSpan( const RunSpan &span );
	// A replay that is a run's record started afresh plays from its span
	// (the record was checked where it was read); true when it has none.
	bool StartFromItsSpan();

	struct Result {
		bool stepped = false; // the director stepped (it is not stopped in the background)
		bool more = false; // another frame may follow: no quit, limit or end of the game
	};
	// Whether steps are timed into the stats (a restore plays untimed: the
	// clock's reads cost more than a fifth of the browser's step).
	void SetTimed( bool timed ) { m_timed = timed; }
	// A new length: `frames` in all, -1 for none.
	void SetFrameLimit( long frames ) { m_limit = frames; }
	// One frame; none when the run is over.
	Result Step();
	// Whether another frame may run: no quit, limit or end of the game yet.
	bool More() const;

	// Live play: every touch the game is given (the player's, the bot's),
	// every background and foreground goes into `recorder`'s record, saved
	// every 2 s of play, when the app leaves the screen and when the game ends.
	// A record grown past a span starts afresh between two screens
	// (platform/common/RunSnapshot.h).
	void Record( RunRecorder *recorder );
	// The app leaves the screen, or comes back after `secondsAway`.
	void Background();
	void Foreground( long secondsAway );
	bool InBackground() const;
	// Saves the record now (the window closes, the page is left).
	void SaveRecord();
	// Whether the record's last save is of this frame (a step's periodic
	// save): another would only repeat it.
	bool SavedAtThisFrame() const { return m_recorder != nullptr && m_savedFrame == m_frame; }
	// The run ends here: the record says so and is not restored.
	void EndRecord();
	// The replay's input of the coming frame, delivered now rather than at
	// its step (a restored run's last events, before it goes on live).
	void DeliverInputNow();

	long Frame() const { return m_frame; }
	bool GameEnded() const;
	// Shots and dumps the output could not keep.
	int Unwritten() const { return m_unwritten; }
	const AutoPlayer *Bot() const { return m_bot.get(); }
	eng::FrameStats &Stats() { return m_stats; }
	const eng::FrameStats &Stats() const { return m_stats; }
	const ReplayDriver &Replay() const { return m_driver; }

private:
	eng::Application &m_app;
	Output &m_output;
	ReplayDriver m_driver;
	std::unique_ptr<AutoPlayer> m_bot;
	eng::FrameStats m_stats;
	long m_limit;
	long m_frame = 0;
	int m_unwritten = 0;
	bool m_quit = false;
	RunRecorder *m_recorder = nullptr;
	long m_deliveredFrame = -1;
	bool m_timed = true;
	long m_savedFrame = 0;
	long m_spanFrame = 0; // where the record's span began
	bool SpanDue() const;
	void BeginSpan();
};

// The frames a run lasts when none are asked for: the replay's length, else
// `otherwise` (-1 for no end).
long RunLength( long asked, const eng::ReplayParseResult &replay, long otherwise );

} // namespace plat
