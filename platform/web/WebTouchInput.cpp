/*
 * Turns finger and mouse events into a single stream of touches; a method returns true only when
 * it has filled `out`. m_source is the shared state: a down event claims it when it is None, moves
 * and ups pass only for the source that holds it, and the matching up frees it. Events of another
 * finger or of the other device in between are dropped, and `out` stays as it was.
 */
#include "platform/web/WebTouchInput.h"

namespace plat {

namespace {

// The ratio is canvas pixels per CSS pixel: x = 100 at a ratio of 1.5 becomes 150.
void Place( eng::TouchPhase phase, float x, float y, float pixelRatio, CanvasTouch &out ) {
	out.phase = phase;
	out.x = x * pixelRatio;
	out.y = y * pixelRatio;
}

} // namespace

bool WebTouchInput::FingerDown( long id, float x, float y, float pixelRatio, CanvasTouch &out ) {
	if ( m_source != Source::None ) {
		return false;
	}
	m_source = Source::Finger;
	m_finger = id;
	Place( eng::TouchPhase::Began, x, y, pixelRatio, out );
	return true;
}

bool WebTouchInput::FingerMove( long id, float x, float y, float pixelRatio, CanvasTouch &out ) {
	if ( m_source != Source::Finger || id != m_finger ) {
		return false;
	}
	Place( eng::TouchPhase::Moved, x, y, pixelRatio, out );
	return true;
}

bool WebTouchInput::FingerUp( long id, float x, float y, float pixelRatio, bool cancelled, CanvasTouch &out ) {
	if ( m_source != Source::Finger || id != m_finger ) {
		return false;
	}
	// A cancelled finger frees the source too; otherwise no later touch could begin.
	m_source = Source::None;
	Place( cancelled ? eng::TouchPhase::Cancelled : eng::TouchPhase::Ended, x, y, pixelRatio, out );
	return true;
}

bool WebTouchInput::MouseDown( int button, float x, float y, float pixelRatio, CanvasTouch &out ) {
	if ( button != 0 || m_source != Source::None ) {
		return false;
	}
	m_source = Source::Mouse;
	Place( eng::TouchPhase::Began, x, y, pixelRatio, out );
	return true;
}

bool WebTouchInput::MouseMove( float x, float y, float pixelRatio, CanvasTouch &out ) {
	if ( m_source != Source::Mouse ) {
		return false;
	}
	Place( eng::TouchPhase::Moved, x, y, pixelRatio, out );
	return true;
}

bool WebTouchInput::MouseUp( int button, float x, float y, float pixelRatio, CanvasTouch &out ) {
	// Letting go of another button during a left-button drag does not end the touch.
	if ( button != 0 || m_source != Source::Mouse ) {
		return false;
	}
	m_source = Source::None;
	Place( eng::TouchPhase::Ended, x, y, pixelRatio, out );
	return true;
}

} // namespace plat
