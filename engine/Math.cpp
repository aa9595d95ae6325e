/*
 * Inverts affine transforms and finds the upright box around a transformed rectangle.
 */
#include "engine/Math.h"

#include <algorithm>

namespace eng {

Affine Affine::Inverse() const {
	const float det = a * d - b * c;
	Affine r;
	if ( det == 0.0f ) {
		// A node scaled to zero has no inverse; map everything to its origin.
		r.a = r.b = r.c = r.d = 0.0f;
		r.tx = -tx;
		r.ty = -ty;
		return r;
	}
	const float inv = 1.0f / det;
	r.a = d * inv;
	r.b = -b * inv;
	r.c = -c * inv;
	r.d = a * inv;
	// The translation is the inverted matrix applied to (-tx, -ty). With a = d = 2, b = c = 0 and
	// tx = 6, r.a is 0.5 and r.tx is -3, so 0 goes to 6 and back to 0.
	r.tx = ( c * ty - d * tx ) * inv;
	r.ty = ( b * tx - a * ty ) * inv;
	return r;
}

Rect TransformRect( const Affine &t, const Rect &r ) {
	// A rotation or a negative scale can make any corner the outermost, so all four are compared.
	const Vec2 p0 = t.Apply( Vec2( r.MinX(), r.MinY() ) );
	const Vec2 p1 = t.Apply( Vec2( r.MaxX(), r.MinY() ) );
	const Vec2 p2 = t.Apply( Vec2( r.MinX(), r.MaxY() ) );
	const Vec2 p3 = t.Apply( Vec2( r.MaxX(), r.MaxY() ) );
	const float minX = std::min( std::min( p0.x, p1.x ), std::min( p2.x, p3.x ) );
	const float maxX = std::max( std::max( p0.x, p1.x ), std::max( p2.x, p3.x ) );
	const float minY = std::min( std::min( p0.y, p1.y ), std::min( p2.y, p3.y ) );
	const float maxY = std::max( std::max( p0.y, p1.y ), std::max( p2.y, p3.y ) );
	return Rect( minX, minY, maxX - minX, maxY - minY );
}

} // namespace eng
