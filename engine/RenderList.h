#pragma once
// What one frame draws: textured quads in drawing order. Consecutive quads
// of one page can be drawn with one call, so a frame costs as many draw
// calls as it has page switches.
//
// The list keeps only what can show: a quad wholly outside the target or
// wholly transparent is dropped, and an opaque quad that covers the whole
// target drops everything before it (it would paint over all of it). A
// renderer draws every quad in order; when the list is covered, the first
// quad paints every pixel and the clear can be skipped.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct Vertex {
	float x, y; // design units, y up
	float u, v; // texture coordinates in the page, 0 to 1, v down
	uint8_t r, g, b, a;
};

struct Quad {
	int page; // texture page, or kSolidPage for an untextured colour
	Vertex v[4]; // bottom-left, bottom-right, top-left, top-right
};

constexpr int kSolidPage = -2;

class RenderList {
public:
	// Empties the list for a new frame on a target of width x height design
	// units, from (0, 0). Without a target (0 x 0) nothing is dropped.
	void Clear( float targetWidth = 0.0f, float targetHeight = 0.0f );
	// `opaque`: every pixel the quad draws is fully opaque (an opaque
	// picture or colour at full opacity), so it hides what lies beneath.
	void Add( const Quad &q, bool opaque = false );
	const std::vector<Quad> &Quads() const { return m_quads; }
	size_t QuadCount() const { return m_quads.size(); }
	// The first quad is opaque and covers the whole target.
	bool Covered() const { return m_covered; }
	// Number of runs of equal pages: the draw calls a batching renderer makes.
	int DrawCalls() const;
	// Appends an untextured rectangle covering (x, y, w, h) in one colour.
	void AddSolid( float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b, uint8_t a );
	// Pixels the quads paint inside the target, in target areas (screens).
	double FillScreens() const;
	// Keeps every quad, hidden or not, and never counts the list covered:
	// the frame as drawn before any quad was left out, for comparisons.
	void SetKeepHidden( bool keep ) { m_keepHidden = keep; }

private:
	bool Hidden( const Quad &q ) const;
	bool CoversTarget( const Quad &q ) const;

	std::vector<Quad> m_quads;
	float m_targetWidth = 0.0f;
	float m_targetHeight = 0.0f;
	bool m_covered = false;
	bool m_keepHidden = false;
};

// The area of quad q that lies inside the rectangle (0, 0, width, height).
double QuadAreaInside( const Quad &q, float width, float height );

// Draws render lists; the platform implements it.
class RenderDevice {
public:
	virtual ~RenderDevice() = default;
	virtual void Present( const RenderList &list ) = 0;
};

} // namespace eng
