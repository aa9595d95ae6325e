// The one frame loop of the window, the page and headless runs: input before
// its frame's step, shot and dump after it in the replay's order, quit and
// the frame limit end the run, and nothing steps in the background.

#include "platform/common/FrameLoop.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Replay.h"
#include "engine/Scene.h"
#include "platform/common/SingleTouch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Every touch and step the game sees, and every call on the output, in order.
std::vector<std::string> g_log;

class LoggingLayer : public eng::Layer {
public:
	// Only the x position is kept, cut to a whole number, so the replay line "1 down 7 7" becomes
	// the entry "touch 7".
	bool TouchBegan( const eng::Touch &touch ) override {
		g_log.push_back( "touch " + std::to_string( static_cast<int>( touch.location.x ) ) );
		return true;
	}
	void Update( float ) override { g_log.push_back( "step" ); }
};

class TestApp : public eng::Application {
public:
	// The layer must be touch-enabled and scheduled before the scene runs, because the log gets
	// its touch and step entries only from those two callbacks.
	bool ApplicationDidFinishLaunching() override {
		LoggingLayer *layer = new LoggingLayer();
		layer->SetTouchEnabled( true );
		layer->ScheduleUpdate();
		eng::Scene *scene = new eng::Scene();
		scene->Init();
		scene->AddChild( layer );
		eng::Director::Get()->RunWithScene( scene );
		return true;
	}
	// Stopping the director's animation halts the steps without ending the run. Its foreground
	// counterpart has to start it again or no further "step" would be logged.
	void ApplicationDidEnterBackground() override { eng::Director::Get()->StopAnimation(); }
	void ApplicationWillEnterForeground() override { eng::Director::Get()->StartAnimation(); }
};

class LoggingOutput : public plat::FrameLoop::Output {
public:
	void Stepped( long frame ) override { g_log.push_back( "after " + std::to_string( frame ) ); }
	// The entry is logged before the result is known, so a failed dump still shows in the order. A
	// line that doesn't name the event's own frame counts as a failure too, which lets an
	// unwritten count of 0 also vouch for the text.
	bool Dump( const std::string &line, const eng::ReplayEvent &e ) override {
		g_log.push_back( "dump " + std::to_string( e.frame ) );
		return line.find( "\"frame\":" + std::to_string( e.frame ) ) != std::string::npos && m_writes;
	}
	bool Shot( const eng::ReplayEvent &e ) override {
		g_log.push_back( "shot " + e.file );
		return m_writes;
	}
	// When false, dumps and shots both report failure.
	bool m_writes = true;
};

// Holds a copy of the log, since the next run clears the shared one.
struct LoopRun {
	std::vector<std::string> log;
	long frames;
	int unwritten;
	long ticks;
};

// Plays one replay text from launch to finish under the seeded clock. A frames value of -1 leaves
// the length to the replay or to the default of 5.
LoopRun RunLoop( const std::string &text, long frames, bool writes = true ) {
	g_log.clear();
	eng::UseSeededClock( 100 );
	// Ticks are reported as a difference, so the result doesn't depend on where the seeded clock
	// starts.
	const long ticks0 = eng::ClockTicks();
	eng::Director director;
	TestApp app;
	const eng::ReplayParseResult replay = eng::ParseReplay( text );
	EXPECT_TRUE( replay.ok ) << replay.error;
	LoggingOutput output;
	output.m_writes = writes;
	plat::FrameLoop loop( replay, app, output, plat::RunLength( frames, replay, 5 ) );
	EXPECT_TRUE( loop.Launch( false ) );
	while ( loop.Step().more ) {
	}
	// A finished run steps no more.
	EXPECT_FALSE( loop.Step().stepped );
	// Taken after the extra step above, so anything that step logged or counted would upset the
	// expected values, and before the wall clock returns, while the ticks are still the seeded
	// ones.
	const LoopRun r{ g_log, loop.Frame(), loop.Unwritten(), eng::ClockTicks() - ticks0 };
	eng::UseWallClock();
	return r;
}

} // namespace

TEST( FrameLoop, InputBeforeItsStepThenShotAndDumpInTheReplaysOrder ) {
	// The dump at frame 9 would make the run ten frames long, but the quit at frame 2 ends it
	// after frames 0, 1 and 2. That frame's own dump is still made.
	const LoopRun r = RunLoop( "1 down 7 7\n1 shot a.png\n1 dump\n2 dump\n2 quit\n9 dump\n", -1 );
	const std::vector<std::string> expected = { "step", "after 0", "touch 7", "step", "after 1", "shot a.png", "dump 1",
		"step", "after 2", "dump 2" };
	EXPECT_EQ( r.log, expected );
	EXPECT_EQ( r.frames, 3 ) << "the quit ends the run after its frame";
	EXPECT_EQ( r.ticks, 3 ) << "the seeded clock ticks once a frame";
	EXPECT_EQ( r.unwritten, 0 );
}

TEST( FrameLoop, TheRunsLengthIsTheFlagsElseTheReplaysElseTheDefault ) {
	EXPECT_EQ( RunLoop( "", -1 ).frames, 5 );
	// The last event is at frame 3 and frames count from 0, hence 4.
	EXPECT_EQ( RunLoop( "3 dump\n", -1 ).frames, 4 );
	EXPECT_EQ( RunLoop( "3 dump\n", 2 ).frames, 2 );
	// A limit of 0 is a real limit, not a missing one: not even the first frame runs.
	EXPECT_EQ( RunLoop( "3 dump\n", 0 ).log, std::vector<std::string>() );
}

TEST( FrameLoop, TheBackgroundStopsTheStepsButNotTheFramesAndFailedWritesAreCounted ) {
	// The background event takes effect before frame 1's step, so frames 1 and 2 log only "after".
	// The foreground event likewise precedes frame 3's step, which therefore runs. The dump and
	// the shot both fail, giving 2 unwritten.
	const LoopRun r = RunLoop( "1 background\n1 dump\n3 foreground\n3 shot b.png\n", -1, false );
	const std::vector<std::string> expected = { "step", "after 0", "after 1", "dump 1", "after 2", "step", "after 3",
		"shot b.png" };
	EXPECT_EQ( r.log, expected );
	EXPECT_EQ( r.frames, 4 );
	EXPECT_EQ( r.unwritten, 2 );
}

TEST( SingleTouch, TheFirstFingerOrTheLeftButtonIsTheTouchUntilItEnds ) {
	using P = eng::TouchPhase;
	enum Call { FDown,
		FMove,
		FUp,
		FCancel,
		MDown,
		MDownRight,
		MMove,
		MUp,
		MUpRight };
	// The phase is compared only when the call is taken; in refused rows it is filler, as is the
	// id in mouse rows.
	struct Step {
		Call call;
		int64_t id;
		bool taken;
		P phase;
	};
	// One sequence the page and the window both send: a second finger, the
	// mouse during a finger, a cancelled finger, other buttons during the mouse.
	const Step steps[] = {
		{ FMove, 1, false, P::Began },
		{ FDown, 1, true, P::Began },
		{ FDown, 2, false, P::Began },
		{ MDown, 0, false, P::Began },
		{ FMove, 2, false, P::Began },
		{ MMove, 0, false, P::Began },
		{ FMove, 1, true, P::Moved },
		{ FUp, 2, false, P::Began },
		{ FCancel, 1, true, P::Cancelled },
		{ FUp, 1, false, P::Began },
		{ MDownRight, 0, false, P::Began },
		{ MDown, 0, true, P::Began },
		{ FDown, 3, false, P::Began },
		{ MUpRight, 0, false, P::Began },
		{ MMove, 0, true, P::Moved },
		{ MUp, 0, true, P::Ended },
		{ MMove, 0, false, P::Began },
		{ FDown, 4, true, P::Began },
		{ FUp, 4, true, P::Ended },
	};
	// One object lives through the whole table, so each row depends on the touch the earlier rows
	// left active, and one wrong answer can make later rows fail as well.
	plat::SingleTouch touch;
	for ( size_t i = 0; i < sizeof( steps ) / sizeof( steps[0] ); ++i ) {
		const Step &s = steps[i];
		// Each step gets its own position, with y twice x: step 14 must report 14 and 28. Stale or
		// swapped coordinates would show from step 1 on.
		const float x = static_cast<float>( i );
		plat::PixelTouch out;
		bool taken = false;
		switch ( s.call ) {
			case FDown: taken = touch.FingerDown( s.id, x, 2 * x, out ); break;
			case FMove: taken = touch.FingerMove( s.id, x, 2 * x, out ); break;
			case FUp: taken = touch.FingerUp( s.id, x, 2 * x, false, out ); break;
			// The same call as a lifted finger; the flag alone turns Ended into Cancelled.
			case FCancel: taken = touch.FingerUp( s.id, x, 2 * x, true, out ); break;
			case MDown: taken = touch.MouseDown( true, x, 2 * x, out ); break;
			case MDownRight: taken = touch.MouseDown( false, x, 2 * x, out ); break;
			case MMove: taken = touch.MouseMove( x, 2 * x, out ); break;
			case MUp: taken = touch.MouseUp( true, x, 2 * x, out ); break;
			case MUpRight: taken = touch.MouseUp( false, x, 2 * x, out ); break;
		}
		EXPECT_EQ( taken, s.taken ) << "step " << i;
		if ( taken ) {
			EXPECT_EQ( out.phase, s.phase ) << "step " << i;
			EXPECT_EQ( out.x, x ) << "step " << i;
			EXPECT_EQ( out.y, 2 * x ) << "step " << i;
		}
	}
	EXPECT_FALSE( touch.Active() );
}
