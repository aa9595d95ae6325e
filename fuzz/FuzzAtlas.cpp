// The atlas index: an index is taken whole or not at all, and every picture
// it places lies inside its page.
#include "engine/TextureCache.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput( const uint8_t *data, size_t size ) {
	const std::string text( reinterpret_cast<const char *>( data ), size );
	eng::TextureCache cache;
	cache.SetAssetRoot( "/nonexistent-felbrook-fuzz-root" );
	if ( !cache.LoadAtlasIndex( text ) ) {
		if ( cache.PageCount() != 0 ) {
			std::abort(); // nothing of a refused index is kept
		}
		return 0;
	}
	std::istringstream lines( text );
	std::string line;
	while ( std::getline( lines, line ) ) {
		std::istringstream words( line );
		std::string kind, path;
		if ( !( words >> kind >> path ) || kind != "pic" ) {
			continue;
		}
		const eng::Texture *t = cache.Get( path );
		const eng::TexturePage *page = cache.GetPage( t->page );
		// The picture's pixels on the page: its design size times its density.
		if ( !t->IsValid() || page == nullptr || page->width > eng::TextureCache::kMaxPictureSide || page->height > eng::TextureCache::kMaxPictureSide || t->x < 0 || t->y < 0 || t->width <= 0 || t->height <= 0 || t->density < 1 || t->density > eng::TextureCache::kMaxDensity || static_cast<long long>( t->x ) + static_cast<long long>( t->width ) * t->density > page->width || static_cast<long long>( t->y ) + static_cast<long long>( t->height ) * t->density > page->height ) {
			std::abort();
		}
	}
	return 0;
}
