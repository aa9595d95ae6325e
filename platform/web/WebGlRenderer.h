#pragma once
// Draws the engine's quad list with WebGL 1: one draw call per run of quads
// on at most eight texture pages (one a texture unit, chosen per vertex), the design area letter-boxed (show all) in the canvas
// at the device's pixel ratio, the bands beside it filled with what covers
// the design area (the screen's background) grown to cover the canvas.

#include "engine/LetterBox.h"
#include "engine/Math.h"
#include "engine/RenderList.h"

#include <GLES2/gl2.h>

#include <map>
#include <span>
#include <vector>

namespace eng {
class TextureCache;
}

namespace plat {

class WebGlRenderer : public eng::RenderDevice {
public:
	explicit WebGlRenderer( eng::TextureCache &textures );
	~WebGlRenderer() override;
	WebGlRenderer( const WebGlRenderer & ) = delete;
	WebGlRenderer &operator=( const WebGlRenderer & ) = delete;

	// Makes the WebGL 1 context on the page's canvas; false (said on the
	// console) when the browser has none.
	bool Open( const char *canvas );
	// Draws the list into the director's viewport of the canvas.
	void Present( const eng::RenderList &list ) override;
	int LastDrawCalls() const { return m_lastDrawCalls; }
	// The last frame drew every quad: no texture page was still loading.
	bool LastFrameWhole() const { return m_lastWhole; }
	// Whether every texture page the list draws from is in (or failed for good).
	bool PagesReady( const eng::RenderList &list );

private:
	// Pages drawn in one call at most: the texture units every WebGL 1
	// fragment shader has.
	static constexpr int kPagesPerCall = 8;
	// How far past the design area's edges, in design units, a sprite over
	// the background is still drawn in a band: a particle at the edge is
	// whole, while what the game parks off screen stays out of sight.
	static constexpr float kSpillUnits = 64.0f;
	// A run of quads drawn in one call, from up to kPagesPerCall pages bound
	// to as many texture units; each vertex names its unit.
	struct Batch {
		GLuint textures[kPagesPerCall] = {};
		int pages = 0;
		size_t firstQuad = 0;
		size_t quads = 0;
	};
	GLuint PageTexture( int page );
	// The unit `texture` takes in the last batch, which takes it in when it
	// has room; else a new batch is started for it.
	int UnitFor( std::vector<Batch> &batches, GLuint texture ) const;
	// Appends the quads' vertices to the frame's array and cuts them into runs.
	void AddBatches( std::span<const eng::Quad> quads, std::vector<Batch> &batches );
	void Draw( const Batch &batch );
	// The quads over the last cover, which may run on into the bands by up
	// to kSpillUnits beyond the design area's edges.
	void DrawSpill( const eng::PixelRect &area, const eng::Size &design );
	bool BuildProgram();

	eng::TextureCache &m_textures;
	int m_context = 0;
	GLuint m_program = 0;
	GLuint m_vertexBuffer = 0;
	GLuint m_unitBuffer = 0; // each vertex's texture unit, as a float
	GLuint m_indexBuffer = 0;
	GLuint m_white = 0; // the untextured quads' 1 x 1 page
	GLint m_designUniform = -1;
	GLint m_originUniform = -1; // where design unit 0 lies, in the units of uDesign
	std::map<int, GLuint> m_pages; // page -> texture, 0 while it loads
	// The frame's vertices and its runs of one page, kept from frame to frame.
	std::vector<eng::Vertex> m_vertices;
	std::vector<float> m_units;
	std::vector<Batch> m_batches; // drawn inside the design area
	std::vector<Batch> m_spillBatches; // over the last cover: may run on into the bands
	std::vector<eng::Quad> m_bandQuads; // the letter-box bands' pieces, in canvas pixels
	std::vector<Batch> m_bandBatches;
	int m_lastDrawCalls = 0;
	bool m_lastWhole = true;
};

} // namespace plat
