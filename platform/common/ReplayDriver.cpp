/*
 * Walks the replay's events with a single index, m_next, around each frame's step. DeliverInput
 * looks ahead from it without moving it, and NextAfterStep then moves it past the frame's events.
 * Both rely on events sorted by frame, and the replay and the app must outlive the driver.
 */
#include "platform/common/ReplayDriver.h"

#include "engine/Application.h"
#include "engine/CallJournal.h"
#include "engine/Clock.h"
#include "engine/Director.h"

namespace plat {

namespace {

// Must name the same kinds as Deliver handles: one listed only here would be neither delivered nor
// handed back.
bool IsInput( eng::ReplayKind k ) {
	return k == eng::ReplayKind::Down || k == eng::ReplayKind::Move || k == eng::ReplayKind::Up || k == eng::ReplayKind::Cancel || k == eng::ReplayKind::Background || k == eng::ReplayKind::Foreground;
}

void Deliver( const eng::ReplayEvent &e, eng::Application &app ) {
	eng::TouchDispatcher &touch = eng::Director::Get()->GetTouchDispatcher();
	switch ( e.kind ) {
		case eng::ReplayKind::Down:
			touch.Queue( eng::TouchPhase::Began, e.id, e.location );
			break;
		case eng::ReplayKind::Move:
			touch.Queue( eng::TouchPhase::Moved, e.id, e.location );
			break;
		case eng::ReplayKind::Up:
			touch.Queue( eng::TouchPhase::Ended, e.id, e.location );
			break;
		case eng::ReplayKind::Cancel:
			touch.Queue( eng::TouchPhase::Cancelled, e.id, e.location );
			break;
		case eng::ReplayKind::Background:
			EnterBackground( app );
			break;
		case eng::ReplayKind::Foreground:
			EnterForeground( app, e.seconds );
			break;
		default:
			break;
	}
}

} // namespace

void EnterBackground( eng::Application &app ) {
	eng::Director::Get()->GetTouchDispatcher().CancelAll();
	app.ApplicationDidEnterBackground();
}

void EnterForeground( eng::Application &app, long secondsAway ) {
	eng::SkipClockSeconds( secondsAway );
	app.ApplicationWillEnterForeground();
}

ReplayDriver::ReplayDriver( const eng::ReplayParseResult &replay, eng::Application &app )
	: m_replay( replay ), m_app( app ) {
	eng::CallJournal::SetRecording( eng::HasDump( replay ) );
}

ReplayDriver::~ReplayDriver() {
	eng::CallJournal::SetRecording( false );
	eng::CallJournal::Clear();
}

void ReplayDriver::DeliverInput( long frame ) {
	for ( size_t i = m_next; i < m_replay.events.size() && m_replay.events[i].frame == frame; ++i ) {
		if ( IsInput( m_replay.events[i].kind ) ) {
			Deliver( m_replay.events[i], m_app );
		}
	}
}

const eng::ReplayEvent *ReplayDriver::NextAfterStep( long frame ) {
	// Input is stepped over here, since DeliverInput has dealt with it. For down, shot and up at
	// frame 30, the first call returns the shot and the second passes the up and returns null.
	// Stopping before null leaves m_next on frame 30, and DeliverInput(31) would then find
	// nothing.
	while ( m_next < m_replay.events.size() && m_replay.events[m_next].frame <= frame ) {
		const eng::ReplayEvent &e = m_replay.events[m_next++];
		if ( !IsInput( e.kind ) && e.frame == frame ) {
			return &e;
		}
	}
	return nullptr;
}

} // namespace plat
