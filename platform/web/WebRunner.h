#pragma once
// The game's loop in a browser tab, driven by requestAnimationFrame: whole
// fixed 60 Hz logic steps for the time that passed, none while the tab is
// hidden and no catch-up burst when it returns; a frame is drawn only when a
// step ran and changed the picture (or the canvas changed size). In live
// play the canvas's pixels follow the time frames take (eng::AdaptiveScale);
// its size on the page never changes. A lifted touch or click runs its step
// at once, inside its input handler, where the browser lets the game's host
// calls open a window; the loop then owes one step less. With a replay the
// steps run as fast as the browser allows, so a run is the same on any
// machine, and the canvas keeps the device's pixels.

#include "engine/AdaptiveScale.h"
#include "engine/Director.h"
#include "engine/FixedStep.h"
#include "engine/FrameStats.h"
#include "engine/RenderList.h"
#include "engine/Replay.h"
#include "platform/common/FrameLoop.h"
#include "platform/common/Options.h"
#include "platform/common/RunRecord.h"
#include "platform/common/RunRestore.h"
#include "platform/common/SingleTouch.h"
#include "platform/web/WebGlRenderer.h"
#include "platform/web/WebRunStore.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Application;
}

namespace plat {

// The page's last run: the record the browser keeps in IndexedDB, and what
// the console is told of it.
class PageLastRun : public LastRunPlace {
public:
	explicit PageLastRun( WebRunStore &store ) : m_store( store ) {}
	// A restore starts: its time is said once it is back.
	void Restoring();

	// The set-aside is written as the page goes on; a page that starts
	// again waits for it first.
	bool SetAside( const RunJudgement &run, const std::string &why ) override;
	void SayBack( const RunJudgement &run, long frame ) override;
	void Continue( const RunJudgement & ) override { m_store.Continue(); }

private:
	WebRunStore &m_store;
	double m_since = 0.0; // when the restore started, ms
};

class WebRunner : public FrameLoop::Output {
public:
	// `options` and `replay` are the page's and outlive the runner. Live
	// play is recorded from `start` and comes back from a record the
	// browser cut off, standing in for `services` while it plays it back.
	WebRunner( const Options &options, const eng::ReplayParseResult &replay, eng::Application &app,
		const RunStart &start, const LiveServices &services );
	~WebRunner() override;

	// The canvas, its input and the texture pages; false when the browser
	// cannot draw.
	bool Open();
	// Starts the animation-frame loop; the game launches once the pages are in.
	void Start();

	// The page was hidden or shown (visibility, pagehide and pageshow).
	void SetHidden( bool hidden );

	long Frames() const { return m_loop.Frame(); }
	// The replay's dump lines so far, as a JSON array of strings.
	std::string DumpsJson() const;
	const eng::FrameStats &Stats() const { return m_loop.Stats(); }
	// This run's record as text: what a player sends with a bug report.
	std::string LastRun() const;

	// One animation frame at `now` (ms); true keeps the loop going.
	bool Frame( double now );

	// Input from the page, in CSS pixels from the canvas's top-left (the
	// canvas covers the page from its top-left corner), mapped to design
	// units as the page stood when the touch began. Phase: 0 down,
	// 1 move, 2 up, 3 cancelled.
	void Finger( int phase, long id, float x, float y );
	void Mouse( int phase, int button, float x, float y );

	bool Dump( const std::string &line, const eng::ReplayEvent &e ) override;
	bool Shot( const eng::ReplayEvent &e ) override;

private:
	void Launch();
	// Plays the last record back to where the browser cut it off; false when
	// it failed (the page starts again).
	bool Restore();
	// One logic frame and what the replay does after it; false stops the run.
	bool StepOnce();
	bool SyncCanvasSize();
	// Draws the frame unless it shows just what the canvas shows already
	// (`always`: a resized canvas, a shot).
	void Draw( bool always );
	bool SameAsShown() const;
	// The replay still drives the steps (with ?live=1 only until its end).
	bool Replaying() const;
	void Queue( const PixelTouch &touch );
	// The CSS-pixel-to-design mapping for the touch: taken when it begins.
	void TakeMapping();
	// The step that takes a lifted touch or click, run inside its handler.
	void StepInGesture();
	// A touch or click of live play in a tab another tab took the record from.
	void TakeRecordBack();

	const Options &m_options;
	const RunStart m_start;
	const LiveServices m_services;
	const bool m_pageReplay; // the page plays a replay
	const bool m_livePlay; // neither a replay nor the bot: recorded, and restored
	WebRunStore m_store;
	RunRecorder m_recorder;
	PageLastRun m_place;
	const RunJudgement m_lastRun;
	FrameLoop m_loop;
	WebGlRenderer m_renderer;
	SingleTouch m_touch;
	eng::FixedStep m_fixed;
	eng::RenderList m_list;
	eng::AdaptiveScale m_scale;
	double m_deviceRatio = 0.0;
	std::vector<eng::Quad> m_shown; // the quads the canvas shows
	bool m_shownCovered = false;
	bool m_drewLast = false; // the previous animation frame drew
	std::vector<std::string> m_dumps;
	double m_last = -1.0; // time of the previous animation frame, ms
	long m_hiddenSince = 0; // wall clock, seconds
	float m_pixelRatio = 1.0f;
	eng::FrameInsets m_insets;
	// The mapping of the touch held now (or of the last one).
	float m_touchRatio = 1.0f;
	eng::Viewport m_touchView;
	bool m_live = false; // after the replay, live play goes on
	long m_replayEnd = -1; // the frame after the replay's last event
	bool m_launched = false;
	bool m_stopped = false;
	bool m_background = false;
	bool m_drawn = false;
	bool m_shotTaken = false;
	// The last frame built draws from a page still on its way: it is not
	// shown, and no step runs, until the page is in.
	bool m_waiting = false;
};

} // namespace plat
