/*
 * Sorts SDL events into mouse and finger ones, converts their positions to renderer pixels and
 * passes them to one shared SingleTouch. That object decides whether an event counts and fills
 * `out`; other event types return false and leave `out` alone.
 */
#include "platform/sdl/SdlTouchInput.h"

namespace plat {

bool SdlTouchInput::Take( const SDL_Event &e, const WindowMetrics &m, PixelTouch &out ) {
	switch ( e.type ) {
		case SDL_MOUSEBUTTONDOWN:
		case SDL_MOUSEBUTTONUP:
		case SDL_MOUSEMOTION:
			return TakeMouse( e, m, out );
		case SDL_FINGERDOWN:
		case SDL_FINGERUP:
		case SDL_FINGERMOTION:
			return TakeFinger( e, m, out );
		default:
			return false;
	}
}

bool SdlTouchInput::TakeMouse( const SDL_Event &e, const WindowMetrics &m, PixelTouch &out ) {
	// Mouse events that SDL makes up from fingers are handled as fingers.
	const Uint32 which = e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which;
	if ( which == SDL_TOUCH_MOUSEID ) {
		return false;
	}
	const int px = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
	const int py = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
	// On a window 360 points wide with 720 pixels, x = 100 becomes 200. The cast comes first so
	// the division is not done in whole numbers. The window sizes must not be zero.
	const float x = static_cast<float>( px ) * m.pixelWidth / m.windowWidth;
	const float y = static_cast<float>( py ) * m.pixelHeight / m.windowHeight;
	if ( e.type == SDL_MOUSEMOTION ) {
		return m_touch.MouseMove( x, y, out );
	}
	const bool left = e.button.button == SDL_BUTTON_LEFT;
	return e.type == SDL_MOUSEBUTTONDOWN ? m_touch.MouseDown( left, x, y, out ) : m_touch.MouseUp( left, x, y, out );
}

bool SdlTouchInput::TakeFinger( const SDL_Event &e, const WindowMetrics &m, PixelTouch &out ) {
	// Finger positions are fractions of the window.
	const float x = e.tfinger.x * static_cast<float>( m.pixelWidth );
	const float y = e.tfinger.y * static_cast<float>( m.pixelHeight );
	const int64_t id = e.tfinger.fingerId;
	if ( e.type == SDL_FINGERDOWN ) {
		return m_touch.FingerDown( id, x, y, out );
	}
	if ( e.type == SDL_FINGERMOTION ) {
		return m_touch.FingerMove( id, x, y, out );
	}
	// Take sends only three finger events here, so what is left is a finger lifted.
	return m_touch.FingerUp( id, x, y, false, out );
}

} // namespace plat
