#pragma once
// The circle that burst pieces start on and that the pepper flakes drift
// along: y grows downwards on it, as the effects were drawn.

#include "engine/Math.h"

namespace hud {

// (centre.x + r cos a, centre.y - r sin a).
eng::Vec2 CirclePosition( const eng::Vec2 &centre, float radius, float angle );

} // namespace hud
