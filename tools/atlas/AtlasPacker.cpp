// Packs the generated pictures into a few shared texture pages, one set per
// language, so that a frame of play draws from one page. The index marks the
// pictures whose every pixel is opaque: one of them covering the screen hides
// everything drawn before it. Reads the asset
// folder's manifest ("path width height" a line) and writes
// atlas/<lang>-<n>.png and atlas/index-<lang>.txt, which the engine's texture
// cache reads. The single pictures stay where they are.
//
// Usage: felbrook_atlas ASSET_DIR

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kPageSize = 2048;
constexpr int kPadding = 2; // keeps filtered edges from sampling a neighbour

struct Picture {
	std::string path;
	int width = 0;
	int height = 0;
	bool opaque = false;
};

struct Placed {
	Picture pic;
	int page = 0;
	int x = 0;
	int y = 0;
};

struct Page {
	int width = kPageSize;
	int height = 0; // used height, the page is cut to it
};

const std::string kEnglish = "textures/english/";

// Pictures that have an English twin but that the game shows from the
// Japanese folder in every language: the sand-clock button's rim (the game
// never switches it) and the staff roll's last page (its words read in both).
const std::set<std::string> kShownInEveryLanguage = {
	"textures/text/sunatext.png",
	"textures/staffroll/staff05.png",
};

// What a picture is shown with decides which pictures share a page: the
// game and the menus share the first page; the staff roll and the results
// gallery, which fill the screen, get pages of their own.
int GroupOf( const std::string &path ) {
	std::string rest = path.rfind( kEnglish, 0 ) == 0 ? path.substr( kEnglish.size() ) : path.substr( 9 );
	const std::string folder = rest.substr( 0, rest.find( '/' ) );
	if ( folder == "gallery" ) {
		return 3;
	}
	if ( folder == "staffroll" ) {
		return 2;
	}
	return 0;
}

// Only the game's PNG pictures are packed.
bool IsPackable( const std::string &path ) {
	return path.rfind( "textures/", 0 ) == 0 && path.size() >= 5 && path.compare( path.size() - 4, 4, ".png" ) == 0;
}

// The pictures one language loads: for Japanese every picture outside the
// English folder, for English the English twins, the pictures without one and
// those shown in every language.
std::vector<Picture> PicturesFor( const std::vector<Picture> &all, bool english ) {
	std::set<std::string> twinned;
	for ( const Picture &p : all ) {
		if ( p.path.rfind( kEnglish, 0 ) == 0 ) {
			twinned.insert( "textures/" + p.path.substr( kEnglish.size() ) );
		}
	}
	std::vector<Picture> out;
	for ( const Picture &p : all ) {
		if ( !IsPackable( p.path ) ) {
			continue;
		}
		const bool isEnglish = p.path.rfind( kEnglish, 0 ) == 0;
		const bool englishLoads = isEnglish || twinned.count( p.path ) == 0 || kShownInEveryLanguage.count( p.path ) != 0;
		if ( english ? englishLoads : !isEnglish ) {
			out.push_back( p );
		}
	}
	return out;
}

// Shelf packing, tallest first, group by group; a group starts on a fresh page.
std::vector<Placed> Pack( std::vector<Picture> pics, std::vector<Page> &pages ) {
	std::stable_sort( pics.begin(), pics.end(), []( const Picture &a, const Picture &b ) {
		const int ga = GroupOf( a.path ), gb = GroupOf( b.path );
		if ( ga != gb ) {
			return ga < gb;
		}
		if ( a.height != b.height ) {
			return a.height > b.height;
		}
		if ( a.width != b.width ) {
			return a.width > b.width;
		}
		return a.path < b.path;
	} );
	std::vector<Placed> placed;
	int group = -1;
	int shelfX = 0, shelfY = 0, shelfH = 0;
	for ( const Picture &p : pics ) {
		const int w = p.width + kPadding * 2;
		const int h = p.height + kPadding * 2;
		if ( w > kPageSize || h > kPageSize ) {
			continue; // too large to share; the picture keeps its own file
		}
		const int g = GroupOf( p.path );
		if ( g != group || pages.empty() ) {
			group = g;
			pages.push_back( Page() );
			shelfX = shelfY = shelfH = 0;
		}
		if ( shelfX + w > kPageSize ) {
			shelfY += shelfH;
			shelfX = 0;
			shelfH = 0;
		}
		if ( shelfY + h > kPageSize ) {
			pages.push_back( Page() );
			shelfX = shelfY = shelfH = 0;
		}
		Placed pl;
		pl.pic = p;
		pl.page = static_cast<int>( pages.size() ) - 1;
		pl.x = shelfX + kPadding;
		pl.y = shelfY + kPadding;
		placed.push_back( pl );
		shelfX += w;
		shelfH = std::max( shelfH, h );
		pages.back().height = std::max( pages.back().height, shelfY + shelfH );
	}
	return placed;
}

// Whether every pixel of the picture file is fully opaque.
bool ReadOpaque( const std::string &root, Picture &p ) {
	cairo_surface_t *pic = cairo_image_surface_create_from_png( ( root + "/" + p.path ).c_str() );
	if ( cairo_surface_status( pic ) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width( pic ) != p.width ||
		 cairo_image_surface_get_height( pic ) != p.height ) {
		std::fprintf( stderr, "felbrook_atlas: cannot read %s as a %d x %d picture\n", p.path.c_str(), p.width, p.height );
		cairo_surface_destroy( pic );
		return false;
	}
	cairo_surface_flush( pic );
	bool opaque = true;
	if ( cairo_image_surface_get_format( pic ) == CAIRO_FORMAT_ARGB32 ) {
		const unsigned char *data = cairo_image_surface_get_data( pic );
		const size_t stride = static_cast<size_t>( cairo_image_surface_get_stride( pic ) );
		for ( int y = 0; y < p.height && opaque; ++y ) {
			const uint32_t *row = reinterpret_cast<const uint32_t *>( data + static_cast<size_t>( y ) * stride );
			for ( int x = 0; x < p.width && opaque; ++x ) {
				opaque = ( row[x] >> 24 ) == 255u;
			}
		}
	}
	p.opaque = opaque;
	cairo_surface_destroy( pic );
	return true;
}

bool DrawPage( const std::string &root, const std::string &file, const Page &page, const std::vector<Placed> &placed,
	int index ) {
	cairo_surface_t *surface = cairo_image_surface_create( CAIRO_FORMAT_ARGB32, page.width, page.height );
	cairo_t *cr = cairo_create( surface );
	bool ok = true;
	for ( const Placed &pl : placed ) {
		if ( pl.page != index ) {
			continue;
		}
		cairo_surface_t *pic = cairo_image_surface_create_from_png( ( root + "/" + pl.pic.path ).c_str() );
		if ( cairo_surface_status( pic ) != CAIRO_STATUS_SUCCESS ) {
			std::fprintf( stderr, "felbrook_atlas: cannot read %s\n", pl.pic.path.c_str() );
			ok = false;
		} else {
			cairo_set_source_surface( cr, pic, pl.x, pl.y );
			cairo_rectangle( cr, pl.x, pl.y, pl.pic.width, pl.pic.height );
			cairo_fill( cr );
		}
		cairo_surface_destroy( pic );
	}
	cairo_destroy( cr );
	if ( cairo_surface_write_to_png( surface, ( root + "/" + file ).c_str() ) != CAIRO_STATUS_SUCCESS ) {
		ok = false;
	}
	cairo_surface_destroy( surface );
	return ok;
}

bool WriteLanguage( const std::string &root, const std::vector<Picture> &all, const std::string &lang ) {
	std::vector<Page> pages;
	const std::vector<Placed> placed = Pack( PicturesFor( all, lang == "en" ), pages );
	std::ostringstream index;
	index << "# pictures packed for the " << ( lang == "en" ? "English" : "Japanese" ) << " game\n";
	std::vector<std::string> files;
	for ( size_t i = 0; i < pages.size(); ++i ) {
		files.push_back( "atlas/" + lang + "-" + std::to_string( i ) + ".png" );
		index << "page " << files.back() << " " << pages[i].width << " " << pages[i].height << "\n";
	}
	for ( const Placed &pl : placed ) {
		index << "pic " << pl.pic.path << " " << pl.page << " " << pl.x << " " << pl.y << " " << pl.pic.width << " "
			  << pl.pic.height << ( pl.pic.opaque ? " opaque" : "" ) << "\n";
	}
	std::vector<char> results( pages.size(), 1 );
	std::vector<std::thread> workers;
	for ( size_t i = 0; i < pages.size(); ++i ) {
		workers.emplace_back( [&, i] { results[i] = DrawPage( root, files[i], pages[i], placed, static_cast<int>( i ) ); } );
	}
	for ( std::thread &t : workers ) {
		t.join();
	}
	bool ok = std::all_of( results.begin(), results.end(), []( char r ) { return r != 0; } );
	std::ofstream out( root + "/atlas/index-" + lang + ".txt" );
	out << index.str();
	out.close(); // a write that fails at the last flush must fail the build
	if ( !out ) {
		std::fprintf( stderr, "felbrook_atlas: cannot write atlas/index-%s.txt\n", lang.c_str() );
		ok = false;
	}
	std::printf( "felbrook_atlas: %s: %zu pictures on %zu pages\n", lang.c_str(), placed.size(), pages.size() );
	return ok;
}

} // namespace

int main( int argc, char **argv ) {
	if ( argc != 2 ) {
		std::fprintf( stderr, "usage: felbrook_atlas ASSET_DIR\n" );
		return 2;
	}
	const std::string root = argv[1];
	std::ifstream manifest( root + "/manifest.txt" );
	if ( !manifest ) {
		std::fprintf( stderr, "felbrook_atlas: no manifest in %s\n", root.c_str() );
		return 1;
	}
	std::vector<Picture> all;
	std::string line;
	while ( std::getline( manifest, line ) ) {
		std::istringstream words( line );
		Picture p;
		if ( words >> p.path >> p.width >> p.height && p.width > 0 && p.height > 0 ) {
			all.push_back( p );
		}
	}
	bool read = true;
	for ( Picture &p : all ) {
		read = ( !IsPackable( p.path ) || ReadOpaque( root, p ) ) && read;
	}
	if ( !read ) {
		return 1;
	}
	std::system( ( "mkdir -p '" + root + "/atlas'" ).c_str() );
	const bool ok = WriteLanguage( root, all, "ja" ) && WriteLanguage( root, all, "en" );
	return ok ? 0 : 1;
}
