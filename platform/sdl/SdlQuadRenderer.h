#pragma once
// Draws the engine's render lists with SDL_RenderGeometry: one call per run
// of quads that share a texture page, letter-boxed into the director's
// viewport. The window and the headless screenshots both draw through it.
// A quad joins an earlier run of its page when nothing drawn after that run
// reaches its pixels, so every pixel still sees its quads in the list's
// order: the same picture in fewer calls.

#include "engine/Director.h"
#include "engine/RenderList.h"

#include <SDL.h>

#include <map>
#include <vector>

namespace eng {
class TextureCache;
struct Viewport;
} // namespace eng

namespace plat {

class SdlQuadRenderer : public eng::RenderDevice {
public:
	SdlQuadRenderer( SDL_Renderer *renderer, eng::TextureCache &textures );
	~SdlQuadRenderer() override;

	// Clears to black (unless the list's first quad covers it all) and draws the list, mapping design units through the
	// viewport (letter-boxing) given with SetViewport.
	void Present( const eng::RenderList &list ) override;
	void SetViewport( float x, float y, float scale, float designHeight );
	int LastDrawCalls() const { return m_lastDrawCalls; }
	// Draw calls the renderer refused since this renderer was made.
	int FailedDrawCalls() const { return m_failedDrawCalls; }

private:
	// The window pixels a quad may touch.
	struct Box {
		float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
		bool Meets( const Box &o ) const { return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY; }
	};
	// The quads of one draw call, with the box around all of them and, up
	// to kRunBoxes quads, each one's.
	struct Run {
		int page = 0;
		std::vector<SDL_Vertex> vertices;
		std::vector<int> indices;
		Box all;
		std::vector<Box> boxes;
	};
	static constexpr size_t kRunBoxes = 32;

	// Whether something of the run may draw over a quad in the box.
	static bool Meets( const Run &run, const Box &box );
	SDL_Texture *PageTexture( int page );
	void Draw( const Run &run );
	Run &RunFor( int page, const Box &box );
	void AddQuad( int page, const SDL_Vertex corners[4] );

	SDL_Renderer *m_renderer;
	eng::TextureCache &m_textures;
	std::map<int, SDL_Texture *> m_pages; // null where a page failed to load
	std::vector<Run> m_runs; // kept between frames for their storage
	size_t m_usedRuns = 0;
	float m_x = 0.0f, m_y = 0.0f, m_scale = 1.0f, m_designHeight = eng::kDesignHeight;
	int m_lastDrawCalls = 0;
	int m_failedDrawCalls = 0;
	bool m_reportedDrawError = false; // a failing draw is said once, not every frame
	int m_targetWidth = 0, m_targetHeight = 0;
};

} // namespace plat
