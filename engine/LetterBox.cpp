#include "engine/LetterBox.h"

#include <algorithm>
#include <vector>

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

// One axis of the frame in pieces around the design area: the bands before
// it, the area, the bands after it. Each piece maps frame pixels to design
// units linearly.
struct AxisPiece {
	float f0, f1; // frame pixels
	float d0, d1; // the design units shown at f0 and f1
	bool band; // outside the design area
};

// At most this many pieces on each side of the area: a band deeper than that
// many copies of the area stretches its outermost copy to the frame's edge.
const int kMostCopies = 16;

// The pieces of one axis, the area from `low` to `high` frame pixels. The
// bands mirror the area at its edges; a band deeper than the area turns the
// picture again at the mirrored copy's far edge, and so on, so that every
// piece goes on from its neighbour with no seam, however deep the band.
std::vector<AxisPiece> AxisPieces( float frame, float low, float high, float design ) {
	const float span = high - low;
	const float perPixel = design / span;
	std::vector<AxisPiece> out;
	// Before the area, copy k from the area outwards: at its inner edge it
	// shows what its neighbour shows there (0 or the whole design), and the
	// other way from there on.
	for ( int k = 1; low - static_cast<float>( k - 1 ) * span > 0.0f; ++k ) {
		const float f1 = low - static_cast<float>( k - 1 ) * span;
		const float f0 = k == kMostCopies ? 0.0f : std::max( 0.0f, f1 - span );
		const float inner = k % 2 == 1 ? 0.0f : design;
		const float towards = k % 2 == 1 ? 1.0f : -1.0f;
		const float depth = k == kMostCopies ? design : ( f1 - f0 ) * perPixel;
		out.insert( out.begin(), { f0, f1, inner + towards * depth, inner, true } );
		if ( k == kMostCopies ) {
			break;
		}
	}
	out.push_back( { low, high, 0.0f, design, false } );
	for ( int k = 1; high + static_cast<float>( k - 1 ) * span < frame; ++k ) {
		const float f0 = high + static_cast<float>( k - 1 ) * span;
		const float f1 = k == kMostCopies ? frame : std::min( frame, f0 + span );
		const float inner = k % 2 == 1 ? design : 0.0f;
		const float towards = k % 2 == 1 ? -1.0f : 1.0f;
		const float depth = k == kMostCopies ? design : ( f1 - f0 ) * perPixel;
		out.push_back( { f0, f1, inner, inner + towards * depth, true } );
		if ( k == kMostCopies ) {
			break;
		}
	}
	return out;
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
	const std::vector<AxisPiece> xs = AxisPieces( fw, left, right, designWidth );
	const std::vector<AxisPiece> ys = AxisPieces( fh, bottom, top, designHeight );
	for ( const Quad &q : list.Quads() ) {
		if ( !CoversUpright( q, designWidth, designHeight ) ) {
			continue;
		}
		for ( const AxisPiece &y : ys ) {
			for ( const AxisPiece &x : xs ) {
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

size_t QuadsInsideOnly( const RenderList &list, float designWidth, float designHeight ) {
	const std::vector<Quad> &quads = list.Quads();
	for ( size_t n = quads.size(); n > 0; --n ) {
		if ( CoversUpright( quads[n - 1], designWidth, designHeight ) ) {
			return n;
		}
	}
	return quads.size();
}

} // namespace eng
