#include "platform/sdl/SdlQuadRenderer.h"

#include "engine/TextureCache.h"

#include <SDL_image.h>

#include <cstdio>

namespace plat {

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
	if ( info != nullptr ) {
		SDL_Surface *surface = IMG_Load( info->file.c_str() );
		if ( surface == nullptr ) {
			std::fprintf( stderr, "felbrook: cannot load picture %s: %s\n", info->file.c_str(), IMG_GetError() );
		} else {
			tex = SDL_CreateTextureFromSurface( m_renderer, surface );
			SDL_FreeSurface( surface );
			if ( tex != nullptr ) {
				SDL_SetTextureBlendMode( tex, SDL_BLENDMODE_BLEND );
			}
		}
	}
	m_pages[page] = tex;
	return tex;
}

void SdlQuadRenderer::Flush( int page ) {
	if ( m_vertices.empty() ) {
		return;
	}
	SDL_Texture *tex = page == eng::kSolidPage ? nullptr : PageTexture( page );
	if ( page == eng::kSolidPage || tex != nullptr ) {
		SDL_RenderGeometry( m_renderer, tex, m_vertices.data(), static_cast<int>( m_vertices.size() ), m_indices.data(),
			static_cast<int>( m_indices.size() ) );
		++m_lastDrawCalls;
	}
	m_vertices.clear();
	m_indices.clear();
}

void SdlQuadRenderer::Present( const eng::RenderList &list ) {
	SDL_SetRenderDrawBlendMode( m_renderer, SDL_BLENDMODE_BLEND );
	SDL_SetRenderDrawColor( m_renderer, 0, 0, 0, 255 );
	SDL_RenderClear( m_renderer );
	m_lastDrawCalls = 0;
	int page = -1000;
	for ( const eng::Quad &q : list.Quads() ) {
		if ( q.page != page ) {
			Flush( page );
			page = q.page;
		}
		const int base = static_cast<int>( m_vertices.size() );
		for ( const eng::Vertex &v : q.v ) {
			SDL_Vertex out;
			// Design space is y-up; the window is y-down.
			out.position.x = m_x + v.x * m_scale;
			out.position.y = m_y + ( m_designHeight - v.y ) * m_scale;
			out.color = SDL_Color{ v.r, v.g, v.b, v.a };
			out.tex_coord.x = v.u;
			out.tex_coord.y = v.v;
			m_vertices.push_back( out );
		}
		const int idx[6] = { base, base + 1, base + 2, base + 1, base + 3, base + 2 };
		m_indices.insert( m_indices.end(), idx, idx + 6 );
	}
	Flush( page );
}

} // namespace plat
