#pragma once

#include "engine/Math.h"

#include <string>

namespace eng {

enum class TouchPhase { Began,
	Moved,
	Ended,
	Cancelled };

// One finger, in design units (x from the left, y from the bottom).
struct Touch {
	int id = 0;
	Vec2 location;
	Vec2 previous;
	Vec2 start;

	const Vec2 &GetLocation() const { return location; }
};

// Touches reach the game on a grid of 1/16 design unit, live and replayed
// alike, so that a run's record holds exactly the positions the game saw.
const float kTouchGridSteps = 16.0f;
Vec2 OnTouchGrid( const Vec2 &location );
// A grid coordinate as the shortest exact decimal ("180", "-3.0625").
std::string TouchGridText( float value );

} // namespace eng
