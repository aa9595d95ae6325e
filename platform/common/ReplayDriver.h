#pragma once
// Plays a parsed replay into the running game, frame by frame (FrameLoop runs
// it the same way on every platform): input events reach the touch dispatcher (or the app's
// background and foreground hooks) before their frame's step; shot, dump and
// quit are handed back after it, in the replay's order.

#include "engine/Replay.h"

namespace eng {
class Application;
}

namespace plat {

// The app leaves the screen: every claimed touch is cancelled, then the
// app's background hook. Live play and replays go through here alike.
void EnterBackground( eng::Application &app );
// The app comes back after `secondsAway`: the seeded clock skips them, then
// the app's foreground hook.
void EnterForeground( eng::Application &app, long secondsAway );

class ReplayDriver {
public:
	// Make it before the app launches: from then on, when the replay holds a
	// `dump`, the audio and host calls are kept for its dump lines
	// (eng::StateDump::ReplayLine), until the driver goes.
	ReplayDriver( const eng::ReplayParseResult &replay, eng::Application &app );
	~ReplayDriver();
	ReplayDriver( const ReplayDriver & ) = delete;
	ReplayDriver &operator=( const ReplayDriver & ) = delete;

	// Delivers the input events of `frame`; call before its step.
	void DeliverInput( long frame );
	// The next shot, dump or quit of `frame` after its step, or null when
	// there is none left; call until it returns null.
	const eng::ReplayEvent *NextAfterStep( long frame );
	bool Empty() const { return m_replay.events.empty(); }
	const eng::ReplayParseResult &Parsed() const { return m_replay; }

private:
	const eng::ReplayParseResult &m_replay;
	eng::Application &m_app;
	size_t m_next = 0;
};

} // namespace plat
