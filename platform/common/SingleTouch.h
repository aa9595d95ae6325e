#pragma once
// The game takes one touch at a time: the first finger, or the left mouse
// button, whichever came first; every other finger and button is ignored
// until it ends. The window (from SDL's events) and the page (from the
// browser's) feed this one filter; positions pass through as they come, in
// whatever pixels the caller uses.

#include "engine/Touch.h"

#include <cstdint>

namespace plat {

struct PixelTouch {
	eng::TouchPhase phase = eng::TouchPhase::Began;
	float x = 0.0f, y = 0.0f; // pixels from the top-left
};

class SingleTouch {
public:
	// Each returns true when the single touch began, moved or ended; `out`
	// says how and where.
	bool FingerDown( int64_t id, float x, float y, PixelTouch &out );
	bool FingerMove( int64_t id, float x, float y, PixelTouch &out );
	// A cancelled finger (the browser took it over) ends as cancelled.
	bool FingerUp( int64_t id, float x, float y, bool cancelled, PixelTouch &out );
	bool MouseDown( bool left, float x, float y, PixelTouch &out );
	bool MouseMove( float x, float y, PixelTouch &out );
	bool MouseUp( bool left, float x, float y, PixelTouch &out );

	bool Active() const { return m_source != Source::None; }
	// Forgets the touch (the game cancels it when the app loses the screen).
	void Reset() { m_source = Source::None; }

private:
	enum class Source { None,
		Mouse,
		Finger };

	Source m_source = Source::None;
	int64_t m_finger = 0;
};

} // namespace plat
