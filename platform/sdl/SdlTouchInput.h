#pragma once
// SDL's mouse and finger events fed to the game's single touch filter, in
// the renderer's pixels (which differ from window points on high-DPI screens).

#include "platform/common/SingleTouch.h"

#include <SDL.h>

namespace plat {

// The window's size in points and the renderer's in pixels.
struct WindowMetrics {
	int windowWidth = 1, windowHeight = 1;
	int pixelWidth = 1, pixelHeight = 1;
};

class SdlTouchInput {
public:
	// True when `e` begins, moves or ends the single touch; `out` says how.
	bool Take( const SDL_Event &e, const WindowMetrics &m, PixelTouch &out );
	bool Active() const { return m_touch.Active(); }
	void Reset() { m_touch.Reset(); }

private:
	bool TakeMouse( const SDL_Event &e, const WindowMetrics &m, PixelTouch &out );
	bool TakeFinger( const SDL_Event &e, const WindowMetrics &m, PixelTouch &out );

	SingleTouch m_touch;
};

} // namespace plat
