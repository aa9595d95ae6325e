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

	struct Result {
		bool stepped = false; // the director stepped (it is not stopped in the background)
		bool more = false;    // another frame may follow: no quit, limit or end of the game
	};
	// One frame; none when the run is over.
	Result Step();
	// Whether another frame may run: no quit, limit or end of the game yet.
	bool More() const;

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
};

// The frames a run lasts when none are asked for: the replay's length, else
// `otherwise` (-1 for no end).
long RunLength( long asked, const eng::ReplayParseResult &replay, long otherwise );

} // namespace plat
