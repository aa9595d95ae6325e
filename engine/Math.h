#pragma once
// Small value types shared by the engine and the game: points, sizes,
// rectangles, colours and 2D affine transforms. Design units throughout,
// x from the left and y from the bottom.

#include <cstdint>

namespace eng {

struct Vec2 {
	float x = 0.0f;
	float y = 0.0f;

	constexpr Vec2() = default;
	constexpr Vec2( float x_, float y_ ) : x( x_ ), y( y_ ) {}

	constexpr Vec2 operator+( const Vec2 &o ) const { return Vec2( x + o.x, y + o.y ); }
	constexpr Vec2 operator-( const Vec2 &o ) const { return Vec2( x - o.x, y - o.y ); }
	constexpr Vec2 operator*( float s ) const { return Vec2( x * s, y * s ); }
	constexpr bool operator==( const Vec2 &o ) const { return x == o.x && y == o.y; }
};

struct Size {
	float width = 0.0f;
	float height = 0.0f;

	constexpr Size() = default;
	constexpr Size( float w, float h ) : width( w ), height( h ) {}
	constexpr bool operator==( const Size &o ) const { return width == o.width && height == o.height; }
};

struct Rect {
	Vec2 origin;
	Size size;

	constexpr Rect() = default;
	constexpr Rect( float x, float y, float w, float h ) : origin( x, y ), size( w, h ) {}

	float MinX() const { return origin.x; }
	float MinY() const { return origin.y; }
	float MaxX() const { return origin.x + size.width; }
	float MaxY() const { return origin.y + size.height; }
	// Edges count as inside, so a touch on the border of a button hits it.
	bool ContainsPoint( const Vec2 &p ) const {
		return p.x >= MinX() && p.x <= MaxX() && p.y >= MinY() && p.y <= MaxY();
	}
};

struct Color3 {
	uint8_t r = 255;
	uint8_t g = 255;
	uint8_t b = 255;

	constexpr Color3() = default;
	constexpr Color3( uint8_t r_, uint8_t g_, uint8_t b_ ) : r( r_ ), g( g_ ), b( b_ ) {}
	constexpr bool operator==( const Color3 &o ) const { return r == o.r && g == o.g && b == o.b; }
};

constexpr Color3 kWhite( 255, 255, 255 );
constexpr Color3 kBlack( 0, 0, 0 );

// Column-vector affine transform: p' = (a c; b d) p + (tx, ty).
struct Affine {
	float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
	float tx = 0.0f, ty = 0.0f;

	Vec2 Apply( const Vec2 &p ) const { return Vec2( a * p.x + c * p.y + tx, b * p.x + d * p.y + ty ); }
	// (*this) after (inner): first inner, then this.
	Affine Concat( const Affine &inner ) const {
		Affine r;
		r.a = a * inner.a + c * inner.b;
		r.b = b * inner.a + d * inner.b;
		r.c = a * inner.c + c * inner.d;
		r.d = b * inner.c + d * inner.d;
		r.tx = a * inner.tx + c * inner.ty + tx;
		r.ty = b * inner.tx + d * inner.ty + ty;
		return r;
	}
	Affine Inverse() const;
};

// The axis-aligned box around a transformed rectangle.
Rect TransformRect( const Affine &t, const Rect &r );

} // namespace eng
