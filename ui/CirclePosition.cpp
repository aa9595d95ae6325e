/*
 * Turns an angle in radians into a point, pi / 2 lying above the centre.
 */
#include "ui/CirclePosition.h"

#include <cmath>

eng::Vec2 hud::CirclePosition( const eng::Vec2 &centre, float radius, float angle ) {
	return eng::Vec2( centre.x + radius * std::cos( angle ), centre.y - radius * std::sin( angle ) );
}
