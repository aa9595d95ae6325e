#include "platform/sdl/SdlQuadRenderer.h"

#include "engine/FileRead.h"
#include "engine/Printable.h"
#include "engine/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

#if defined( __GLIBC__ )
#include <malloc.h>
#endif

namespace plat {

namespace {

// A decoded page is freed as soon as its texture holds it, but a page
// smaller than the largest freed before it was allocated from the heap
// (the C library raises its threshold for mapping blocks of their own to
// the largest block freed), and the heap keeps what is freed: a 3 x page
// of 14.6 MB, with the decoder's image of the same size, stayed resident
// after its upload. Handing the heap's free memory back after each upload
// keeps the window's memory at its textures.
void ReturnFreedMemory() {
#if defined( __GLIBC__ )
	malloc_trim( 0 );
#endif
}

} // namespace

SdlQuadRenderer::SdlQuadRenderer( SDL_Renderer *renderer, eng::TextureCache &textures )
	: m_renderer( renderer ), m_textures( textures ) {}

SdlQuadRenderer::~SdlQuadRenderer() {
	for ( auto &p : m_pages ) {
		if ( p.second != nullptr ) {
			SDL_DestroyTexture( p.second );
		}
	}
}

void SdlQuadRenderer::SetViewport( float x, float y, float scale, float designHeight ) {
	m_x = x;
	m_y = y;
	m_scale = scale;
	m_designHeight = designHeight;
}

SDL_Texture *SdlQuadRenderer::PageTexture( int page ) {
	auto it = m_pages.find( page );
	if ( it != m_pages.end() ) {
		return it->second;
	}
	SDL_Texture *tex = nullptr;
	const eng::TexturePage *info = m_textures.GetPage( page );
	// The file's size is checked before the decoder reads it.
	std::string head;
	int error = 0;
	if ( info != nullptr && !eng::ReadFileHead( info->file, 0, eng::TextureCache::kMaxPictureBytes, head, error ) ) {
		std::fprintf( stderr, "felbrook: cannot load picture %s: %s; it is not drawn\n", eng::Printable( info->file ).c_str(),
			eng::ReadErrorText( error, eng::TextureCache::kMaxPictureBytes ).c_str() );
	} else if ( info != nullptr ) {
		SDL_Surface *surface = IMG_Load( info->file.c_str() );
		if ( surface == nullptr ) {
			std::fprintf( stderr, "felbrook: cannot load picture %s: %s\n", eng::Printable( info->file ).c_str(),
				eng::Printable( IMG_GetError() ).c_str() );
		} else {
			tex = SDL_CreateTextureFromSurface( m_renderer, surface );
			SDL_FreeSurface( surface );
			ReturnFreedMemory();
			if ( tex != nullptr ) {
				SDL_SetTextureBlendMode( tex, SDL_BLENDMODE_BLEND );
			} else {
				std::fprintf( stderr, "felbrook: cannot make a texture of %s: %s\n",
					eng::Printable( info->file ).c_str(), SDL_GetError() );
			}
		}
	}
	m_pages[page] = tex;
	return tex;
}

void SdlQuadRenderer::Draw( const Run &run ) {
	SDL_Texture *tex = run.page == eng::kSolidPage ? nullptr : PageTexture( run.page );
	if ( run.page != eng::kSolidPage && tex == nullptr ) {
		return;
	}
	if ( SDL_RenderGeometry( m_renderer, tex, run.vertices.data(), static_cast<int>( run.vertices.size() ),
			 run.indices.data(), static_cast<int>( run.indices.size() ) )
		!= 0 ) {
		++m_failedDrawCalls;
		if ( !m_reportedDrawError ) {
			m_reportedDrawError = true;
			std::fprintf( stderr, "felbrook: the renderer refused to draw page %d: %s\n", run.page, SDL_GetError() );
		}
	}
	++m_lastDrawCalls;
}

bool SdlQuadRenderer::Meets( const Run &run, const Box &box ) {
	if ( !run.all.Meets( box ) ) {
		return false;
	}
	if ( run.boxes.size() > kRunBoxes ) {
		return true; // too many to look at one by one
	}
	return std::any_of( run.boxes.begin(), run.boxes.end(), [&box]( const Box &b ) { return b.Meets( box ); } );
}

SdlQuadRenderer::Run &SdlQuadRenderer::RunFor( int page, const Box &box ) {
	Run *into = nullptr;
	for ( size_t i = m_usedRuns; i-- > 0; ) {
		if ( m_runs[i].page == page ) {
			into = &m_runs[i];
			break;
		}
		if ( Meets( m_runs[i], box ) ) {
			break; // this run may draw over the quad's pixels: the quad must come after it
		}
	}
	if ( into == nullptr ) {
		if ( m_usedRuns == m_runs.size() ) {
			m_runs.emplace_back();
		}
		into = &m_runs[m_usedRuns++];
		into->page = page;
		into->vertices.clear();
		into->indices.clear();
		into->boxes.clear();
		into->all = box;
	}
	into->all = Box{ std::min( into->all.minX, box.minX ), std::min( into->all.minY, box.minY ),
		std::max( into->all.maxX, box.maxX ), std::max( into->all.maxY, box.maxY ) };
	if ( into->boxes.size() <= kRunBoxes ) {
		into->boxes.push_back( box );
	}
	return *into;
}

namespace {

// Clips a convex polygon against one edge (keep where sign * (axis - limit) <= 0),
// interpolating texture coordinates and colours along cut edges.
std::vector<SDL_Vertex> ClipEdge( const std::vector<SDL_Vertex> &in, bool xAxis, float limit, float sign ) {
	std::vector<SDL_Vertex> out;
	const size_t n = in.size();
	for ( size_t i = 0; i < n; ++i ) {
		const SDL_Vertex &a = in[i];
		const SDL_Vertex &b = in[( i + 1 ) % n];
		// Positive means outside. For the left edge (limit 0, sign -1) a point at x = -30 gives 30
		// and is cut away.
		const float da = sign * ( ( xAxis ? a.position.x : a.position.y ) - limit );
		const float db = sign * ( ( xAxis ? b.position.x : b.position.y ) - limit );
		if ( da <= 0.0f ) {
			out.push_back( a );
		}
		if ( ( da <= 0.0f ) != ( db <= 0.0f ) ) {
			// The signs differ here, so the divisor is never zero. From x = -100 to x = 300
			// against the left edge, da = 100 and db = -300, so t = 0.25 and the new point lies at
			// x = 0.
			const float t = da / ( da - db );
			SDL_Vertex v;
			v.position.x = a.position.x + ( b.position.x - a.position.x ) * t;
			v.position.y = a.position.y + ( b.position.y - a.position.y ) * t;
			v.tex_coord.x = a.tex_coord.x + ( b.tex_coord.x - a.tex_coord.x ) * t;
			v.tex_coord.y = a.tex_coord.y + ( b.tex_coord.y - a.tex_coord.y ) * t;
			auto mix = [t]( Uint8 x, Uint8 y ) {
				return static_cast<Uint8>( static_cast<float>( x ) + ( static_cast<float>( y ) - static_cast<float>( x ) ) * t + 0.5f );
			};
			v.color = SDL_Color{ mix( a.color.r, b.color.r ), mix( a.color.g, b.color.g ), mix( a.color.b, b.color.b ),
				mix( a.color.a, b.color.a ) };
			out.push_back( v );
		}
	}
	return out;
}

} // namespace

void SdlQuadRenderer::AddQuad( int page, const SDL_Vertex corners[4] ) {
	float minX = corners[0].position.x, maxX = minX, minY = corners[0].position.y, maxY = minY;
	for ( int i = 1; i < 4; ++i ) {
		minX = std::min( minX, corners[i].position.x );
		maxX = std::max( maxX, corners[i].position.x );
		minY = std::min( minY, corners[i].position.y );
		maxY = std::max( maxY, corners[i].position.y );
	}
	const float w = static_cast<float>( m_targetWidth );
	const float h = static_cast<float>( m_targetHeight );
	if ( maxX < 0.0f || maxY < 0.0f || minX > w || minY > h ) {
		return; // wholly outside
	}
	// A pixel is touched only where its centre lies inside a triangle, so
	// the box of the corners, a pixel wider each way, holds all it touches.
	Run &run = RunFor( page, Box{ minX - 1.0f, minY - 1.0f, maxX + 1.0f, maxY + 1.0f } );
	const int base = static_cast<int>( run.vertices.size() );
	const float margin = 64.0f;
	if ( minX >= -margin && minY >= -margin && maxX <= w + margin && maxY <= h + margin ) {
		run.vertices.insert( run.vertices.end(), corners, corners + 4 );
		const int idx[6] = { base, base + 1, base + 2, base + 1, base + 3, base + 2 };
		run.indices.insert( run.indices.end(), idx, idx + 6 );
		return;
	}
	// A quad far larger than the target (a cover picture scaled up, say)
	// is cut to the target first: rasterisers may size their work by the
	// whole triangle.
	std::vector<SDL_Vertex> poly = { corners[0], corners[1], corners[3], corners[2] };
	poly = ClipEdge( poly, true, 0.0f, -1.0f );
	poly = ClipEdge( poly, true, w, 1.0f );
	poly = ClipEdge( poly, false, 0.0f, -1.0f );
	poly = ClipEdge( poly, false, h, 1.0f );
	if ( poly.size() < 3 ) {
		return;
	}
	run.vertices.insert( run.vertices.end(), poly.begin(), poly.end() );
	for ( size_t i = 1; i + 1 < poly.size(); ++i ) {
		const int idx[3] = { base, base + static_cast<int>( i ), base + static_cast<int>( i ) + 1 };
		run.indices.insert( run.indices.end(), idx, idx + 3 );
	}
}

void SdlQuadRenderer::Present( const eng::RenderList &list ) {
	SDL_SetRenderDrawBlendMode( m_renderer, SDL_BLENDMODE_BLEND );
	if ( !list.Covered() ) {
		// Otherwise the first quad paints every pixel of the design area.
		SDL_SetRenderDrawColor( m_renderer, 0, 0, 0, 255 );
		SDL_RenderClear( m_renderer );
	}
	if ( SDL_GetRendererOutputSize( m_renderer, &m_targetWidth, &m_targetHeight ) != 0 ) {
		m_targetWidth = m_targetHeight = 4096;
	}
	m_lastDrawCalls = 0;
	m_usedRuns = 0;
	for ( const eng::Quad &q : list.Quads() ) {
		SDL_Vertex corners[4];
		for ( int i = 0; i < 4; ++i ) {
			const eng::Vertex &v = q.v[i];
			// Design space is y-up; the window is y-down.
			corners[i].position.x = m_x + v.x * m_scale;
			corners[i].position.y = m_y + ( m_designHeight - v.y ) * m_scale;
			corners[i].color = SDL_Color{ v.r, v.g, v.b, v.a };
			corners[i].tex_coord.x = v.u;
			corners[i].tex_coord.y = v.v;
		}
		AddQuad( q.page, corners );
	}
	for ( size_t i = 0; i < m_usedRuns; ++i ) {
		if ( !m_runs[i].indices.empty() ) {
			Draw( m_runs[i] );
		}
	}
}

} // namespace plat
