/*
 * Draws a render list without a window, onto a surface in memory, then either encodes it as a PNG
 * and puts it on disk or copies its pixels out. SaveReplayShot builds the list from the running
 * scene and hands it to SaveScreenshot. The reason for a failure travels back up in `why`, and
 * SaveReplayShot is where it gets printed. The Director must be up first, as the picture's size
 * and textures come from it.
 */
#include "platform/headless/Screenshot.h"

#include "engine/Director.h"
#include "engine/Printable.h"
#include "engine/RenderList.h"
#include "engine/Replay.h"
#include "platform/sdl/SdlQuadRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace plat {

namespace {

// SDL's file writer does not report a failed write (a full disk leaves an
// empty PNG and success), so the picture is encoded into memory here and
// written with every write checked.
size_t AppendToString( SDL_RWops *context, const void *data, size_t size, size_t count ) {
	std::string *out = static_cast<std::string *>( context->hidden.unknown.data1 );
	out->append( static_cast<const char *>( data ), size * count );
	return count;
}

// The sink can only be appended to: size and seek answer -1, SDL's error value, and a read gets
// nothing.
Sint64 NoSize( SDL_RWops * ) {
	return -1;
}
Sint64 NoSeek( SDL_RWops *, Sint64, int ) {
	return -1;
}
size_t NoRead( SDL_RWops *, void *, size_t, size_t ) {
	return 0;
}
int NoClose( SDL_RWops * ) {
	return 0;
}

bool EncodePng( SDL_Surface *surface, std::string &png ) {
	SDL_RWops *sink = SDL_AllocRW();
	if ( sink == nullptr ) {
		return false;
	}
	sink->type = SDL_RWOPS_UNKNOWN;
	sink->size = NoSize;
	sink->seek = NoSeek;
	sink->read = NoRead;
	sink->write = AppendToString;
	sink->close = NoClose;
	sink->hidden.unknown.data1 = &png;
	// The 0 leaves the sink open, so SDL_FreeRW below is the one place that frees it; the string
	// stays the caller's.
	const bool ok = IMG_SavePNG_RW( surface, sink, 0 ) == 0;
	SDL_FreeRW( sink );
	return ok;
}

bool WriteAll( int fd, const std::string &bytes, std::string &why ) {
	size_t done = 0;
	while ( done < bytes.size() ) {
		const ssize_t n = write( fd, bytes.data() + done, bytes.size() - done );
		if ( n < 0 && errno == EINTR ) {
			continue;
		}
		// A short write is no failure: if 4096 of 10000 bytes go out, the next write starts at
		// 4096. A write of 0 sets no errno, hence EIO, and stopping there avoids looping forever.
		if ( n <= 0 ) {
			why = std::strerror( n < 0 ? errno : EIO );
			return false;
		}
		done += static_cast<size_t>( n );
	}
	return true;
}

// Written beside the file and renamed over it once whole, so a failed write
// (a full disk) leaves an older file of that name as it was.
bool WriteWholeFile( const std::string &file, const std::string &bytes, std::string &why ) {
	// In the same folder, so the rename stays on one file system; the process id keeps two copies
	// of the game off each other's temporary file.
	const std::string temp = file + ".tmp-" + std::to_string( getpid() );
	const int fd = open( temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644 );
	if ( fd < 0 ) {
		why = std::strerror( errno );
		return false;
	}
	bool ok = WriteAll( fd, bytes, why );
	// Closed even after a failed write, and the first reason is kept. Some write errors only show
	// up at close.
	if ( close( fd ) != 0 && ok ) {
		why = std::strerror( errno );
		ok = false;
	}
	if ( ok && std::rename( temp.c_str(), file.c_str() ) != 0 ) {
		why = std::strerror( errno );
		ok = false;
	}
	if ( !ok ) {
		unlink( temp.c_str() );
	}
	return ok;
}

// The list drawn on a new surface of the design size, or null.
SDL_Surface *Draw( const eng::RenderList &list ) {
	eng::Director *director = eng::Director::Get();
	const eng::Size design = director->GetVisibleSize();
	const int w = static_cast<int>( std::lround( design.width ) );
	const int h = static_cast<int>( std::lround( design.height ) );
	// RGBA32 means bytes in the order R, G, B, A on any machine, which ScreenshotPixels relies on.
	SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat( 0, w, h, 32, SDL_PIXELFORMAT_RGBA32 );
	if ( surface == nullptr ) {
		return nullptr;
	}
	SDL_Renderer *renderer = SDL_CreateSoftwareRenderer( surface );
	if ( renderer == nullptr ) {
		SDL_FreeSurface( surface );
		return nullptr;
	}
	{
		// This block ends before the renderer is destroyed because the destructor of `quads`
		// destroys textures belonging to that renderer.
		SdlQuadRenderer quads( renderer, director->GetTextureCache() );
		quads.SetViewport( 0.0f, 0.0f, 1.0f, design.height );
		quads.Present( list );
		// SDL may queue draw calls; presenting runs them, so the surface holds the picture before
		// it is read.
		SDL_RenderPresent( renderer );
	}
	SDL_DestroyRenderer( renderer );
	return surface;
}

} // namespace

bool SaveScreenshot( const eng::RenderList &list, const std::string &file, std::string &why ) {
	SDL_Surface *surface = Draw( list );
	if ( surface == nullptr ) {
		why = std::string( "cannot draw it: " ) + SDL_GetError();
		return false;
	}
	std::string png;
	const bool encoded = EncodePng( surface, png );
	if ( !encoded ) {
		why = std::string( "cannot encode it: " ) + SDL_GetError();
	}
	SDL_FreeSurface( surface );
	return encoded && WriteWholeFile( file, png, why );
}

std::vector<uint8_t> ScreenshotPixels( const eng::RenderList &list ) {
	std::vector<uint8_t> pixels;
	SDL_Surface *surface = Draw( list );
	if ( surface == nullptr ) {
		return pixels;
	}
	const size_t row = static_cast<size_t>( surface->w ) * 4;
	pixels.resize( row * static_cast<size_t>( surface->h ) );
	for ( int y = 0; y < surface->h; ++y ) {
		// Copied row by row since a surface's pitch may exceed width * 4; the padding is left out.
		std::memcpy( pixels.data() + row * static_cast<size_t>( y ),
			static_cast<const uint8_t *>( surface->pixels ) + static_cast<size_t>( y ) * static_cast<size_t>( surface->pitch ), row );
	}
	SDL_FreeSurface( surface );
	return pixels;
}

bool SaveScreenshot( const eng::RenderList &list, const std::string &file ) {
	std::string why;
	return SaveScreenshot( list, file, why );
}

bool SaveReplayShot( const eng::ReplayEvent &e, const std::string &folder ) {
	eng::RenderList list;
	eng::Director::Get()->BuildRenderList( list );
	std::string why;
	// The name is a plain file name (the replay's reader refuses any other).
	const std::string file = ( folder.empty() ? std::string( "." ) : folder ) + "/" + e.file;
	if ( !SaveScreenshot( list, file, why ) ) {
		std::fprintf( stderr, "felbrook: could not write screenshot %s (replay line %d): %s\n",
			eng::Printable( file ).c_str(), e.line, eng::Printable( why ).c_str() );
		return false;
	}
	return true;
}

} // namespace plat
