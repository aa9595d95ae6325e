// The picture header reader through the texture cache: a file of any bytes
// gives a picture within the size the game takes, or none.
#include "engine/TextureCache.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A plain buffer: the clean-up at exit runs after static strings are gone.
char g_root[64];

void RemoveRoot() {
	const std::string root( g_root );
	std::remove( ( root + "/textures/p.png" ).c_str() );
	rmdir( ( root + "/textures" ).c_str() );
	rmdir( root.c_str() );
}

std::string Root() {
	if ( g_root[0] == '\0' ) {
		std::snprintf( g_root, sizeof( g_root ), "/tmp/felbrook-fuzz-picture-XXXXXX" );
		if ( mkdtemp( g_root ) == nullptr ) {
			std::snprintf( g_root, sizeof( g_root ), "/tmp" );
		}
		mkdir( ( std::string( g_root ) + "/textures" ).c_str(), 0755 );
		std::atexit( RemoveRoot );
	}
	return g_root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput( const uint8_t *data, size_t size ) {
	const std::string file = Root() + "/textures/p.png";
	FILE *f = std::fopen( file.c_str(), "wb" );
	if ( f == nullptr ) {
		return 0;
	}
	std::fwrite( data, 1, size, f );
	std::fclose( f );
	eng::TextureCache cache;
	cache.SetAssetRoot( Root() );
	int width = 0, height = 0;
	const bool read = eng::TextureCache::ReadPngSize( file, width, height );
	const eng::Texture *t = cache.Get( "textures/p.png" );
	if ( t->IsValid() != read ) {
		std::abort();
	}
	if ( t->IsValid() ) {
		const eng::TexturePage *page = cache.GetPage( t->page );
		if ( page == nullptr || t->width != width || t->height != height || width < 1 || height < 1 || width > eng::TextureCache::kMaxPictureSide || height > eng::TextureCache::kMaxPictureSide || page->width != width || page->height != height ) {
			std::abort();
		}
	}
	return 0;
}
