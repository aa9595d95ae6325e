#pragma once
// What one frame draws: textured quads in drawing order. Consecutive quads
// of one page can be drawn with one call, so a frame costs as many draw
// calls as it has page switches.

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
	int page;      // texture page, or kSolidPage for an untextured colour
	Vertex v[4];   // bottom-left, bottom-right, top-left, top-right
};

constexpr int kSolidPage = -2;

class RenderList {
public:
	void Clear() { m_quads.clear(); }
	void Add( const Quad &q ) { m_quads.push_back( q ); }
	const std::vector<Quad> &Quads() const { return m_quads; }
	size_t QuadCount() const { return m_quads.size(); }
	// Number of runs of equal pages: the draw calls a batching renderer makes.
	int DrawCalls() const;
	// Appends an untextured rectangle covering (x, y, w, h) in one colour.
	void AddSolid( float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b, uint8_t a );

private:
	std::vector<Quad> m_quads;
};

// Draws render lists; the platform implements it.
class RenderDevice {
public:
	virtual ~RenderDevice() = default;
	virtual void Present( const RenderList &list ) = 0;
};

} // namespace eng
