/*
 * Reduces finger and mouse events to a single touch. A down event claims m_source only while it is
 * None, moves and ups pass only for the holder, and the holder's up frees it. A call that returns
 * false leaves `out` as it was.
 */
#include "platform/common/SingleTouch.h"

namespace plat {

namespace {

bool Place( eng::TouchPhase phase, float x, float y, PixelTouch &out ) {
	out.phase = phase;
	out.x = x;
	out.y = y;
	return true;
}

} // namespace

bool SingleTouch::FingerDown( int64_t id, float x, float y, PixelTouch &out ) {
	if ( m_source != Source::None ) {
		return false;
	}
	m_source = Source::Finger;
	m_finger = id;
	return Place( eng::TouchPhase::Began, x, y, out );
}

bool SingleTouch::FingerMove( int64_t id, float x, float y, PixelTouch &out ) {
	if ( m_source != Source::Finger || id != m_finger ) {
		return false;
	}
	return Place( eng::TouchPhase::Moved, x, y, out );
}

bool SingleTouch::FingerUp( int64_t id, float x, float y, bool cancelled, PixelTouch &out ) {
	if ( m_source != Source::Finger || id != m_finger ) {
		return false;
	}
	// With finger 5 holding the touch, an up from finger 7 never gets here; once 5 lifts, 7 still
	// needs a new down to take over.
	m_source = Source::None;
	return Place( cancelled ? eng::TouchPhase::Cancelled : eng::TouchPhase::Ended, x, y, out );
}

bool SingleTouch::MouseDown( bool left, float x, float y, PixelTouch &out ) {
	if ( !left || m_source != Source::None ) {
		return false;
	}
	m_source = Source::Mouse;
	return Place( eng::TouchPhase::Began, x, y, out );
}

bool SingleTouch::MouseMove( float x, float y, PixelTouch &out ) {
	if ( m_source != Source::Mouse ) {
		return false;
	}
	return Place( eng::TouchPhase::Moved, x, y, out );
}

bool SingleTouch::MouseUp( bool left, float x, float y, PixelTouch &out ) {
	if ( !left || m_source != Source::Mouse ) {
		return false;
	}
	m_source = Source::None;
	return Place( eng::TouchPhase::Ended, x, y, out );
}

} // namespace plat
