#include "engine/LetterBox.h"

#include <algorithm>

namespace eng {

namespace {

// An upright rectangle (as drawn, possibly mirrored) over the whole design area.
bool CoversUpright( const Quad &q, float width, float height ) {
	const Vertex *v = q.v;
	if ( v[0].y != v[1].y || v[2].y != v[3].y || v[0].x != v[2].x || v[1].x != v[3].x ) {
		return false;
	}
	const float minX = std::min( v[0].x, v[1].x ), maxX = std::max( v[0].x, v[1].x );
	const float minY = std::min( v[0].y, v[2].y ), maxY = std::max( v[0].y, v[2].y );
	return minX <= 0.0f && minY <= 0.0f && maxX >= width && maxY >= height;
}

// The quad's vertex at (s, t) of its sides from v[0] (s towards v[1], t
// towards v[2]), placed at frame pixel (x, y).
Vertex At( const Quad &q, float s, float t, float x, float y ) {
	const Vertex &a = q.v[0], &b = q.v[1], &c = q.v[2], &d = q.v[3];
	auto mix = [&]( float pa, float pb, float pc, float pd ) {
		return ( 1.0f - t ) * ( ( 1.0f - s ) * pa + s * pb ) + t * ( ( 1.0f - s ) * pc + s * pd );
	};
	auto channel = [&]( uint8_t pa, uint8_t pb, uint8_t pc, uint8_t pd ) {
		return static_cast<uint8_t>( mix( pa, pb, pc, pd ) + 0.5f );
	};
	Vertex out;
	out.x = x;
	out.y = y;
	out.u = mix( a.u, b.u, c.u, d.u );
	out.v = mix( a.v, b.v, c.v, d.v );
	out.r = channel( a.r, b.r, c.r, d.r );
	out.g = channel( a.g, b.g, c.g, d.g );
	out.b = channel( a.b, b.b, c.b, d.b );
	out.a = channel( a.a, b.a, c.a, d.a );
	return out;
}

// One axis of the frame in pieces around the design area: before it, over
// it, after it. Each piece maps frame pixels to design units linearly.
struct AxisPiece {
	float f0, f1; // frame pixels
	float d0, d1; // the design units shown at f0 and f1
	bool band; // outside the design area
};

// The pieces of one axis, the area from `low` to `high` frame pixels. The
// bands mirror the area at its edges, or, with a `cover` scale, show the
// area grown by it about the frame's middle.
int AxisPieces( float frame, float low, float high, float design, float cover, AxisPiece out[3] ) {
	const float scale = ( high - low ) / design;
	const float offset = ( frame - design * cover ) / 2.0f;
	const auto before = [&]( float f ) { return cover > 0.0f ? ( f - offset ) / cover : ( low - f ) / scale; };
	const auto after = [&]( float f ) { return cover > 0.0f ? ( f - offset ) / cover : design - ( f - high ) / scale; };
	int n = 0;
	if ( low > 0.0f ) {
		out[n++] = { 0.0f, low, before( 0.0f ), before( low ), true };
	}
	out[n++] = { low, high, 0.0f, design, false };
	if ( high < frame ) {
		out[n++] = { high, frame, after( high ), after( frame ), true };
	}
	return n;
}

// Whether a mirror at the area's edges has picture enough for both bands of an axis.
bool MirrorFits( float frame, float low, float high, float design ) {
	const float depth = std::max( low, frame - high ) * design / ( high - low );
	return depth <= design;
}

// The quad's texture and colour where it shows design point (dx, dy), placed at frame pixel (x, y).
Vertex ShowingDesignPoint( const Quad &q, float dx, float dy, float x, float y ) {
	const float s = ( dx - q.v[0].x ) / ( q.v[1].x - q.v[0].x );
	const float t = ( dy - q.v[0].y ) / ( q.v[2].y - q.v[0].y );
	return At( q, s, t, x, y );
}

} // namespace

void AddBandQuads( const RenderList &list, float designWidth, float designHeight, int frameWidth, int frameHeight,
	const PixelRect &area, std::vector<Quad> &out ) {
	if ( area.width <= 0 || area.height <= 0 ) {
		return;
	}
	const float fw = static_cast<float>( frameWidth ), fh = static_cast<float>( frameHeight );
	const float left = static_cast<float>( area.x ), right = static_cast<float>( area.x + area.width );
	const float bottom = static_cast<float>( area.y ), top = static_cast<float>( area.y + area.height );
	// Bands deeper than the picture: the design area grown to cover the frame.
	const bool mirror = MirrorFits( fw, left, right, designWidth ) && MirrorFits( fh, bottom, top, designHeight );
	const float cover = mirror ? 0.0f : std::max( fw / designWidth, fh / designHeight );
	AxisPiece xs[3], ys[3];
	const int nx = AxisPieces( fw, left, right, designWidth, cover, xs );
	const int ny = AxisPieces( fh, bottom, top, designHeight, cover, ys );
	for ( const Quad &q : list.Quads() ) {
		if ( !CoversUpright( q, designWidth, designHeight ) ) {
			continue;
		}
		for ( int j = 0; j < ny; ++j ) {
			for ( int i = 0; i < nx; ++i ) {
				const AxisPiece &x = xs[i], &y = ys[j];
				if ( !x.band && !y.band ) {
					continue; // the design area itself
				}
				Quad piece;
				piece.page = q.page;
				piece.v[0] = ShowingDesignPoint( q, x.d0, y.d0, x.f0, y.f0 );
				piece.v[1] = ShowingDesignPoint( q, x.d1, y.d0, x.f1, y.f0 );
				piece.v[2] = ShowingDesignPoint( q, x.d0, y.d1, x.f0, y.f1 );
				piece.v[3] = ShowingDesignPoint( q, x.d1, y.d1, x.f1, y.f1 );
				out.push_back( piece );
			}
		}
	}
}

} // namespace eng
