#pragma once
// Design space for the two characters: positions and scales are written in
// units of the 360 x 640 design area and turned into points here.

#include "engine/Math.h"

namespace characters {

// Visible width / 360 and visible height / 640.
float MagX();
float MagY();

// A design position (x, y) in points.
eng::Vec2 DesignPoint( float x, float y );

} // namespace characters
