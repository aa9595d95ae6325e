#pragma once
// The game takes one touch at a time: the first finger on the canvas, or the
// left mouse button, whichever came first, as on the desktop. Touch events
// are taken whole (no page scrolling, zooming or long-press menu), and the
// mouse events a browser makes up from a finger never arrive.

#include "engine/Touch.h"

namespace plat {

struct CanvasTouch {
	eng::TouchPhase phase = eng::TouchPhase::Began;
	float x = 0.0f, y = 0.0f; // canvas pixels from the top-left
};

class WebTouchInput {
public:
	enum class Source { None, Mouse, Finger };

	// Each returns true when the single touch began, moved or ended; `out`
	// says how. Positions come in CSS pixels and leave in canvas pixels.
	bool FingerDown( long id, float x, float y, float pixelRatio, CanvasTouch &out );
	bool FingerMove( long id, float x, float y, float pixelRatio, CanvasTouch &out );
	bool FingerUp( long id, float x, float y, float pixelRatio, bool cancelled, CanvasTouch &out );
	bool MouseDown( int button, float x, float y, float pixelRatio, CanvasTouch &out );
	bool MouseMove( float x, float y, float pixelRatio, CanvasTouch &out );
	bool MouseUp( int button, float x, float y, float pixelRatio, CanvasTouch &out );

	bool Active() const { return m_source != Source::None; }
	void Reset() { m_source = Source::None; }

private:
	Source m_source = Source::None;
	long m_finger = 0;
};

} // namespace plat
