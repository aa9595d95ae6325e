#pragma once

#include "engine/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger, in design units (x from the left, y from the bottom).
struct Touch {
	int id = 0;
	Vec2 location;
	Vec2 previous;
	Vec2 start;

	const Vec2 &GetLocation() const { return location; }
};

} // namespace eng
