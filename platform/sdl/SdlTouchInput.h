#pragma once
// The game takes one touch at a time: the left mouse button or the first
// finger on a touchscreen, whichever came first. This turns SDL's events
// into that single touch, in the renderer's pixels (which differ from window
// points on high-DPI screens).

#include "engine/Touch.h"

#include <SDL.h>

namespace plat {

struct PixelTouch {
	eng::TouchPhase phase = eng::TouchPhase::Began;
	float x = 0.0f, y = 0.0f; // renderer pixels from the top-left
};

// The window's size in points and the renderer's in pixels.
struct WindowMetrics {
	int windowWidth = 1, windowHeight = 1;
	int pixelWidth = 1, pixelHeight = 1;
};

class SdlTouchInput {
public:
	// True when `e` begins, moves or ends the single touch; `out` says how.
	bool Take( const SDL_Event &e, const WindowMetrics &m, PixelTouch &out );
	bool Active() const { return m_source != Source::None; }
	// Forgets the touch (the game cancels it when the window loses focus).
	void Reset() { m_source = Source::None; }

private:
	enum class Source { None, Mouse, Finger };
	bool TakeMouse( const SDL_Event &e, const WindowMetrics &m, PixelTouch &out );
	bool TakeFinger( const SDL_Event &e, const WindowMetrics &m, PixelTouch &out );

	Source m_source = Source::None;
	SDL_FingerID m_finger = 0;
};

} // namespace plat
