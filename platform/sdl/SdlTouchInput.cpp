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
	const int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
	const int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
	out.x = static_cast<float>( x ) * m.pixelWidth / m.windowWidth;
	out.y = static_cast<float>( y ) * m.pixelHeight / m.windowHeight;
	if ( e.type == SDL_MOUSEBUTTONDOWN ) {
		if ( e.button.button != SDL_BUTTON_LEFT || m_source != Source::None ) {
			return false;
		}
		m_source = Source::Mouse;
		out.phase = eng::TouchPhase::Began;
		return true;
	}
	if ( m_source != Source::Mouse ) {
		return false;
	}
	if ( e.type == SDL_MOUSEMOTION ) {
		out.phase = eng::TouchPhase::Moved;
		return true;
	}
	if ( e.button.button != SDL_BUTTON_LEFT ) {
		return false;
	}
	m_source = Source::None;
	out.phase = eng::TouchPhase::Ended;
	return true;
}

bool SdlTouchInput::TakeFinger( const SDL_Event &e, const WindowMetrics &m, PixelTouch &out ) {
	// Finger positions are fractions of the window.
	out.x = e.tfinger.x * static_cast<float>( m.pixelWidth );
	out.y = e.tfinger.y * static_cast<float>( m.pixelHeight );
	if ( e.type == SDL_FINGERDOWN ) {
		if ( m_source != Source::None ) {
			return false;
		}
		m_source = Source::Finger;
		m_finger = e.tfinger.fingerId;
		out.phase = eng::TouchPhase::Began;
		return true;
	}
	if ( m_source != Source::Finger || e.tfinger.fingerId != m_finger ) {
		return false;
	}
	if ( e.type == SDL_FINGERMOTION ) {
		out.phase = eng::TouchPhase::Moved;
		return true;
	}
	m_source = Source::None;
	out.phase = eng::TouchPhase::Ended;
	return true;
}

} // namespace plat
