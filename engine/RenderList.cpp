/*
 * Collects one frame's quads, leaves out those that cannot show, and measures what remains. Clear
 * sets the target size that the later tests use, so it comes before the frame's first Add. Add
 * asks Hidden and CoversTarget, then skips the quad, appends it, or empties the list first. The
 * free helpers treat a quad as a polygon: they walk its outline, cut it to the target and measure
 * it for FillScreens.
 */
#include "engine/RenderList.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

struct Point {
	double x, y;
};

struct Box {
	float minX, minY, maxX, maxY;
};

Box BoundsOf( const Quad &q ) {
	Box b{ q.v[0].x, q.v[0].y, q.v[0].x, q.v[0].y };
	for ( const Vertex &v : q.v ) {
		b.minX = std::min( b.minX, v.x );
		b.maxX = std::max( b.maxX, v.x );
		b.minY = std::min( b.minY, v.y );
		b.maxY = std::max( b.maxY, v.y );
	}
	return b;
}

// The quad's corners in order around its outline.
void Outline( const Quad &q, Point out[4] ) {
	// Corners are stored in rows, so a walk round the edge swaps the last two; in stored order the
	// sides would cross and the area would come out wrong.
	const int order[4] = { 0, 1, 3, 2 };
	for ( int i = 0; i < 4; ++i ) {
		out[i] = Point{ q.v[order[i]].x, q.v[order[i]].y };
	}
}

// Keeps the part of a convex polygon where sign * (coordinate - limit) <= 0.
int ClipPolygon( const Point *in, int n, Point *out, bool xAxis, double limit, double sign ) {
	int m = 0;
	for ( int i = 0; i < n; ++i ) {
		const Point &a = in[i];
		const Point &b = in[( i + 1 ) % n];
		const double da = sign * ( ( xAxis ? a.x : a.y ) - limit );
		const double db = sign * ( ( xAxis ? b.x : b.y ) - limit );
		if ( da <= 0.0 ) {
			out[m++] = a;
		}
		// The edge crosses the limit, so the crossing point joins the outline. The two signs
		// differ, so da - db is not zero: from x = -2 to x = 6 at limit 0 with sign -1, da is 2,
		// db is -6, t is 0.25 and the new point has x = 0.
		if ( ( da <= 0.0 ) != ( db <= 0.0 ) ) {
			const double t = da / ( da - db );
			out[m++] = Point{ a.x + ( b.x - a.x ) * t, a.y + ( b.y - a.y ) * t };
		}
	}
	return m;
}

// Shoelace sum; the absolute value gives the same area for either winding.
double PolygonArea( const Point *p, int n ) {
	double twice = 0.0;
	for ( int i = 0; i < n; ++i ) {
		const Point &a = p[i];
		const Point &b = p[( i + 1 ) % n];
		twice += a.x * b.y - b.x * a.y;
	}
	return std::fabs( twice ) * 0.5;
}

} // namespace

double QuadAreaInside( const Quad &q, float width, float height ) {
	Point poly[4];
	Outline( q, poly );
	const Box box = BoundsOf( q );
	if ( box.minX >= 0.0f && box.minY >= 0.0f && box.maxX <= width && box.maxY <= height ) {
		return PolygonArea( poly, 4 ); // the common case: wholly inside
	}
	// Each cut adds at most one corner: 4 + 4.
	Point a[8], b[8];
	// Each cut reads one buffer and writes the other, because ClipPolygon still reads corners
	// after it has begun writing. The fourth result ends in b.
	int n = ClipPolygon( poly, 4, a, true, 0.0, -1.0 );
	n = ClipPolygon( a, n, b, true, width, 1.0 );
	n = ClipPolygon( b, n, a, false, 0.0, -1.0 );
	n = ClipPolygon( a, n, b, false, height, 1.0 );
	return n >= 3 ? PolygonArea( b, n ) : 0.0;
}

void RenderList::Clear( float targetWidth, float targetHeight ) {
	m_quads.clear();
	m_targetWidth = targetWidth;
	m_targetHeight = targetHeight;
	m_covered = false;
}

bool RenderList::Hidden( const Quad &q ) const {
	if ( q.v[0].a == 0 && q.v[1].a == 0 && q.v[2].a == 0 && q.v[3].a == 0 ) {
		return true;
	}
	if ( m_targetWidth <= 0.0f || m_targetHeight <= 0.0f ) {
		return false;
	}
	const Box box = BoundsOf( q );
	// Touching an edge paints nothing either: no pixel centre lies on it.
	return box.maxX <= 0.0f || box.maxY <= 0.0f || box.minX >= m_targetWidth || box.minY >= m_targetHeight;
}

// Whether every corner of the target lies inside the quad (a parallelogram,
// so convex). No tolerance: a cover that falls short by a hair leaves pixels
// to the clear.
bool RenderList::CoversTarget( const Quad &q ) const {
	if ( m_targetWidth <= 0.0f || m_targetHeight <= 0.0f ) {
		return false;
	}
	Point poly[4];
	Outline( q, poly );
	double turn = 0.0; // the outline's winding, to know which side is inside
	for ( int i = 0; i < 4; ++i ) {
		const Point &a = poly[i];
		const Point &b = poly[( i + 1 ) % 4];
		turn += a.x * b.y - b.x * a.y;
	}
	if ( turn == 0.0 ) {
		return false;
	}
	const Point corners[4] = { { 0.0, 0.0 }, { m_targetWidth, 0.0 }, { 0.0, m_targetHeight },
		{ m_targetWidth, m_targetHeight } };
	for ( const Point &c : corners ) {
		for ( int i = 0; i < 4; ++i ) {
			const Point &a = poly[i];
			const Point &b = poly[( i + 1 ) % 4];
			// The sign of this cross product tells on which side of the edge the corner lies; zero
			// is on the edge and counts as covered.
			const double side = ( b.x - a.x ) * ( c.y - a.y ) - ( b.y - a.y ) * ( c.x - a.x );
			if ( ( turn > 0.0 && side < 0.0 ) || ( turn < 0.0 && side > 0.0 ) ) {
				return false;
			}
		}
	}
	return true;
}

void RenderList::Add( const Quad &q, bool opaque ) {
	if ( m_keepHidden ) {
		m_quads.push_back( q );
		return;
	}
	if ( Hidden( q ) ) {
		return;
	}
	if ( opaque && q.v[0].a == 255 && q.v[1].a == 255 && q.v[2].a == 255 && q.v[3].a == 255 && CoversTarget( q ) ) {
		// The cover becomes the first quad and later quads only follow it, so m_covered stays true
		// until Clear.
		m_quads.clear();
		m_covered = true;
	}
	m_quads.push_back( q );
}

int RenderList::DrawCalls() const {
	int calls = 0;
	// Starts at a number meant to match no page, so the first quad counts. Pages 3, 3, -2, 3 make
	// three calls.
	int last = -1000;
	for ( const Quad &q : m_quads ) {
		if ( q.page != last ) {
			++calls;
			last = q.page;
		}
	}
	return calls;
}

void RenderList::AddSolid( float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b, uint8_t a ) {
	Quad q;
	q.page = kSolidPage;
	q.v[0] = Vertex{ x, y, 0.0f, 0.0f, r, g, b, a };
	q.v[1] = Vertex{ x + w, y, 0.0f, 0.0f, r, g, b, a };
	q.v[2] = Vertex{ x, y + h, 0.0f, 0.0f, r, g, b, a };
	q.v[3] = Vertex{ x + w, y + h, 0.0f, 0.0f, r, g, b, a };
	Add( q, true );
}

// Overlaps count each time: two quads that each fill the target give 2.0.
double RenderList::FillScreens() const {
	if ( m_targetWidth <= 0.0f || m_targetHeight <= 0.0f ) {
		return 0.0;
	}
	double area = 0.0;
	for ( const Quad &q : m_quads ) {
		area += QuadAreaInside( q, m_targetWidth, m_targetHeight );
	}
	return area / ( static_cast<double>( m_targetWidth ) * static_cast<double>( m_targetHeight ) );
}

} // namespace eng
