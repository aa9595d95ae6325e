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

} // namespace

void AddBandQuads( const RenderList &list, float designWidth, float designHeight, int frameWidth, int frameHeight,
	const PixelRect &area, std::vector<Quad> &out ) {
	const float fw = static_cast<float>( frameWidth ), fh = static_cast<float>( frameHeight );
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
		// The quad's sides in frame pixels, as the cover scale places them.
		const float ax = offsetX + q.v[0].x * scale, bx = offsetX + q.v[1].x * scale;
		const float ay = offsetY + q.v[0].y * scale, cy = offsetY + q.v[2].y * scale;
		for ( const Span &band : bands ) {
			const float x0 = std::max( band.x0, std::min( ax, bx ) ), x1 = std::min( band.x1, std::max( ax, bx ) );
			const float y0 = std::max( band.y0, std::min( ay, cy ) ), y1 = std::min( band.y1, std::max( ay, cy ) );
			if ( x0 >= x1 || y0 >= y1 ) {
				continue;
			}
			const float s0 = ( x0 - ax ) / ( bx - ax ), s1 = ( x1 - ax ) / ( bx - ax );
			const float t0 = ( y0 - ay ) / ( cy - ay ), t1 = ( y1 - ay ) / ( cy - ay );
			Quad piece;
			piece.page = q.page;
			piece.v[0] = At( q, s0, t0, x0, y0 );
			piece.v[1] = At( q, s1, t0, x1, y0 );
			piece.v[2] = At( q, s0, t1, x0, y1 );
			piece.v[3] = At( q, s1, t1, x1, y1 );
			out.push_back( piece );
		}
	}
}

} // namespace eng
