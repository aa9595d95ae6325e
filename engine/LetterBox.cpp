#include "engine/LetterBox.h"

#include <algorithm>

namespace eng {

namespace {

struct Span {
	float x0, y0, x1, y1;
};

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
// it, after it. Each piece maps frame pixels to design units linearly: the
// ones beside the area as a mirror at its edge.
struct AxisPiece {
	float f0, f1; // frame pixels
	float d0, d1; // the design units shown at f0 and f1
	bool band; // outside the design area
};

int AxisPieces( float frame, float low, float high, float design, AxisPiece out[3] ) {
	const float scale = ( high - low ) / design;
	int n = 0;
	if ( low > 0.0f ) {
		out[n++] = { 0.0f, low, low / scale, 0.0f, true };
	}
	out[n++] = { low, high, 0.0f, design, false };
	if ( high < frame ) {
		out[n++] = { high, frame, design, design - ( frame - high ) / scale, true };
	}
	return n;
}

// The quad's texture and colour where it shows design point (dx, dy), placed at frame pixel (x, y).
Vertex ShowingDesignPoint( const Quad &q, float dx, float dy, float x, float y ) {
	const float s = ( dx - q.v[0].x ) / ( q.v[1].x - q.v[0].x );
	const float t = ( dy - q.v[0].y ) / ( q.v[2].y - q.v[0].y );
	return At( q, s, t, x, y );
}

// The design area grown until no band is left, centred, cut to the bands:
// for frames whose bands are deeper than the picture a mirror could show.
void AddCoverQuads( const RenderList &list, float designWidth, float designHeight, float fw, float fh, const PixelRect &area,
	std::vector<Quad> &out ) {
	const float top = static_cast<float>( area.y + area.height ), right = static_cast<float>( area.x + area.width );
	const float left = static_cast<float>( area.x ), bottom = static_cast<float>( area.y );
	// Below and above the area across the whole frame; beside it only along its rows.
	const Span bands[4] = { { 0.0f, 0.0f, fw, bottom }, { 0.0f, top, fw, fh }, { 0.0f, bottom, left, top },
		{ right, bottom, fw, top } };
	const float scale = std::max( fw / designWidth, fh / designHeight );
	const float offsetX = ( fw - designWidth * scale ) / 2.0f;
	const float offsetY = ( fh - designHeight * scale ) / 2.0f;
	for ( const Quad &q : list.Quads() ) {
		if ( !CoversUpright( q, designWidth, designHeight ) ) {
			continue;
		}
		for ( const Span &band : bands ) {
			if ( band.x0 >= band.x1 || band.y0 >= band.y1 ) {
				continue;
			}
			const auto dx = [&]( float x ) { return ( x - offsetX ) / scale; };
			const auto dy = [&]( float y ) { return ( y - offsetY ) / scale; };
			Quad piece;
			piece.page = q.page;
			piece.v[0] = ShowingDesignPoint( q, dx( band.x0 ), dy( band.y0 ), band.x0, band.y0 );
			piece.v[1] = ShowingDesignPoint( q, dx( band.x1 ), dy( band.y0 ), band.x1, band.y0 );
			piece.v[2] = ShowingDesignPoint( q, dx( band.x0 ), dy( band.y1 ), band.x0, band.y1 );
			piece.v[3] = ShowingDesignPoint( q, dx( band.x1 ), dy( band.y1 ), band.x1, band.y1 );
			out.push_back( piece );
		}
	}
}

} // namespace

void AddBandQuads( const RenderList &list, float designWidth, float designHeight, int frameWidth, int frameHeight,
	const PixelRect &area, std::vector<Quad> &out ) {
	const float fw = static_cast<float>( frameWidth ), fh = static_cast<float>( frameHeight );
	if ( area.width <= 0 || area.height <= 0 ) {
		return;
	}
	AxisPiece xs[3], ys[3];
	const int nx = AxisPieces( fw, static_cast<float>( area.x ), static_cast<float>( area.x + area.width ), designWidth, xs );
	const int ny = AxisPieces( fh, static_cast<float>( area.y ), static_cast<float>( area.y + area.height ), designHeight, ys );
	const auto mirrors = []( const AxisPiece *pieces, int n, float design ) {
		for ( int i = 0; i < n; ++i ) {
			if ( std::min( pieces[i].d0, pieces[i].d1 ) < 0.0f || std::max( pieces[i].d0, pieces[i].d1 ) > design ) {
				return false;
			}
		}
		return true;
	};
	if ( !mirrors( xs, nx, designWidth ) || !mirrors( ys, ny, designHeight ) ) {
		AddCoverQuads( list, designWidth, designHeight, fw, fh, area, out );
		return;
	}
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
