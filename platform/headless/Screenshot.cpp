#include "platform/headless/Screenshot.h"

#include "engine/Director.h"
#include "platform/sdl/SdlQuadRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

namespace plat {

bool SaveScreenshot( const eng::RenderList &list, const std::string &file ) {
	eng::Director *director = eng::Director::Get();
	const eng::Size design = director->GetVisibleSize();
	const int w = static_cast<int>( std::lround( design.width ) );
	const int h = static_cast<int>( std::lround( design.height ) );
	SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat( 0, w, h, 32, SDL_PIXELFORMAT_RGBA32 );
	if ( surface == nullptr ) {
		return false;
	}
	bool ok = false;
	SDL_Renderer *renderer = SDL_CreateSoftwareRenderer( surface );
	if ( renderer != nullptr ) {
		{
			SdlQuadRenderer quads( renderer, director->GetTextureCache() );
			quads.SetViewport( 0.0f, 0.0f, 1.0f, design.height );
			quads.Present( list );
			SDL_RenderPresent( renderer );
		}
		SDL_DestroyRenderer( renderer );
		ok = IMG_SavePNG( surface, file.c_str() ) == 0;
	}
	SDL_FreeSurface( surface );
	return ok;
}

} // namespace plat
