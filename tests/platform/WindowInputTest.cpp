// The window's size choice and the single touch it makes of mouse and
// finger events.

#include "platform/sdl/SdlTouchInput.h"
#include "platform/sdl/WindowRunner.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Motion and button events are separate members of the SDL_Event union, so the position goes into
// the one that `type` selects; `button` is not used for motion.
SDL_Event Mouse( Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0 ) {
	SDL_Event e{};
	e.type = type;
	if ( type == SDL_MOUSEMOTION ) {
		e.motion.x = x;
		e.motion.y = y;
		e.motion.which = which;
	} else {
		e.button.x = x;
		e.button.y = y;
		e.button.button = button;
		e.button.which = which;
	}
	return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not in points as for the mouse.
SDL_Event Finger( Uint32 type, SDL_FingerID id, float x, float y ) {
	SDL_Event e{};
	e.type = type;
	e.tfinger.fingerId = id;
	e.tfinger.x = x;
	e.tfinger.y = y;
	return e;
}

// When `taken` is false the other fields are not compared; such rows just hold B, 0, 0.
struct Expected {
	bool taken;
	eng::TouchPhase phase;
	float x, y;
};

// One input takes the events in order, so each result depends on those before it. The size check
// ends only this function, not the calling test.
void Feed( plat::SdlTouchInput &input, const plat::WindowMetrics &m, const std::vector<SDL_Event> &events,
	const std::vector<Expected> &expected ) {
	ASSERT_EQ( events.size(), expected.size() );
	for ( size_t i = 0; i < events.size(); ++i ) {
		plat::PixelTouch t;
		const bool taken = input.Take( events[i], m, t );
		EXPECT_EQ( taken, expected[i].taken ) << "event " << i;
		if ( taken && expected[i].taken ) {
			EXPECT_EQ( t.phase, expected[i].phase ) << "event " << i;
			EXPECT_FLOAT_EQ( t.x, expected[i].x ) << "event " << i;
			EXPECT_FLOAT_EQ( t.y, expected[i].y ) << "event " << i;
		}
	}
}

const eng::TouchPhase B = eng::TouchPhase::Began, M = eng::TouchPhase::Moved, E = eng::TouchPhase::Ended;

} // namespace

TEST( WindowSize, TheLargestHalfStepThatFitsMostOfTheScreen ) {
	struct Case {
		int screenHeight;
		float scale;
	};
	// These steps match a design 640 high taking at most 85% of the screen: scale 1.5 needs 960
	// pixels, which is 85.03% of 1129 but 84.96% of 1130. A screen of 480 still gets 1.0, the
	// smallest scale.
	const Case cases[] = { { 480, 1.0f }, { 768, 1.0f }, { 1080, 1.0f }, { 1129, 1.0f }, { 1130, 1.5f }, { 1440, 1.5f },
		{ 1506, 2.0f }, { 2160, 2.5f }, { 4320, 5.5f } };
	for ( const Case &c : cases ) {
		EXPECT_EQ( plat::WindowScaleForScreen( c.screenHeight ), c.scale ) << c.screenHeight;
	}
}

TEST( WindowTouch, TheLeftButtonIsTheTouchInRendererPixels ) {
	plat::SdlTouchInput input;
	// A high-DPI window: 2 pixels per point.
	const plat::WindowMetrics m{ 360, 640, 720, 1280 };
	// The press at 100,200 points becomes 200,400 pixels. Motion before the press or after the
	// release yields nothing, and the right button neither starts nor ends a touch.
	Feed( input, m,
		{ Mouse( SDL_MOUSEMOTION, 5, 5 ), Mouse( SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT ),
			Mouse( SDL_MOUSEBUTTONDOWN, 100, 200 ), Mouse( SDL_MOUSEMOTION, 110, 210 ),
			Mouse( SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT ), Mouse( SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT ),
			Mouse( SDL_MOUSEBUTTONUP, 120, 220 ), Mouse( SDL_MOUSEMOTION, 130, 230 ) },
		{ { false, B, 0, 0 }, { false, B, 0, 0 }, { true, B, 200, 400 }, { true, M, 220, 420 }, { false, B, 0, 0 },
			{ false, B, 0, 0 }, { true, E, 240, 440 }, { false, B, 0, 0 } } );
	EXPECT_FALSE( input.Active() );
}

TEST( WindowTouch, TheFirstFingerIsTheTouchAndOthersAreIgnored ) {
	plat::SdlTouchInput input;
	const plat::WindowMetrics m{ 360, 640, 360, 640 };
	// Finger 7 at 0.25,0.75 of 360 x 640 gives 90,480. Finger 8 is refused while 7 is down, and
	// becomes the touch only by a new press after 7 lifts.
	Feed( input, m,
		{ Finger( SDL_FINGERDOWN, 7, 0.5f, 0.5f ), Finger( SDL_FINGERDOWN, 8, 0.1f, 0.1f ),
			Finger( SDL_FINGERMOTION, 8, 0.2f, 0.2f ), Mouse( SDL_MOUSEBUTTONDOWN, 3, 3 ),
			// Mouse events made up from fingers are not a second source.
			Mouse( SDL_MOUSEMOTION, 3, 3, 0, SDL_TOUCH_MOUSEID ), Finger( SDL_FINGERMOTION, 7, 0.25f, 0.75f ),
			Finger( SDL_FINGERUP, 8, 0.2f, 0.2f ), Finger( SDL_FINGERUP, 7, 0.25f, 0.75f ),
			Finger( SDL_FINGERDOWN, 8, 1.0f, 0.0f ) },
		{ { true, B, 180, 320 }, { false, B, 0, 0 }, { false, B, 0, 0 }, { false, B, 0, 0 }, { false, B, 0, 0 },
			{ true, M, 90, 480 }, { false, B, 0, 0 }, { true, E, 90, 480 }, { true, B, 360, 0 } } );
	EXPECT_TRUE( input.Active() );
	// Finger 8 is still held here; after the reset its release belongs to no touch.
	input.Reset();
	plat::PixelTouch t;
	EXPECT_FALSE( input.Take( Finger( SDL_FINGERUP, 8, 1.0f, 0.0f ), m, t ) );
}
