// Packs the generated pictures into a few shared texture pages, one set per
// language, so that a frame of play draws from one page. The index marks the
// pictures whose every pixel is opaque: one of them covering the screen hides
// everything drawn before it. Reads the asset
// folder's manifest ("path width height" a line) and writes
// atlas/<lang>-<n>.png and atlas/index-<lang>.txt, which the engine's texture
// cache reads. The single pictures stay where they are.
//
// With DENSE_DIR (the asset tool's drawings at 2 and 3 pixels per design
// unit) it also packs atlas/<lang>@<d>-<n>.png and atlas/index-<lang>@<d>.txt
// for screens of d = 2 and 3 pixels per unit. Each picture there keeps the
// lowest density that, scaled up as a screen scales it, still looks the same
// as the sharpest (a measure of structural likeness over the picture's
// detailed parts): soft backdrops and gradients stay small.
//
// Two sets of pages are written of the same pictures at the same densities.
// The desktop's, in ASSET_DIR, are sized for a GPU: one page per group, up
// to --page-side pixels (4096 unless told) each way, since its window reads
// them from disk and draws one call per page a frame switches to. The web's,
// in WEB_DIR/atlas (--web; else a temporary folder, for the densities
// alone), are sized for a phone's downloads: no page file larger than
// --max-page-bytes (512 KiB unless told), a set gets more, smaller pages
// instead; the densities are chosen there, so both sets hold the same
// pixels. The logo screen's pictures come first, alone on the first pages
// (the fade from white its first frames draw alone on the very first), then
// the title's logos, so the first frame waits for the least.
//
// Usage: felbrook_atlas [--max-page-bytes N] [--page-side N] [--web WEB_DIR] ASSET_DIR [DENSE_DIR]

#include <cairo.h>

#include "Likeness.h"
#include "WebpPage.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The web's pages: the side every phone's GPU takes.
constexpr int kWebPageSide = 2048;
// The desktop's largest page side unless told: what desktop GPUs take (the
// game's texture cache takes no larger).
constexpr int kDesktopPageSide = 4096;
constexpr int kPadding = 2; // keeps filtered edges from sampling a neighbour; filled with the edge

struct Picture {
	std::string path;
	int width = 0; // pixels on the page: design units x density
	int height = 0;
	bool opaque = false;
	int density = 1; // pixels per design unit
	std::string file; // the drawing packed, under the asset or the dense folder
	long long bytes = 0; // the drawing's own file: about what it adds to a page file
	// How alike the drawing at each density, scaled up, looks to the sharpest.
	double alike[4] = { 0.0, 1.0, 1.0, 1.0 };
};

struct Placed {
	Picture pic;
	int page = 0;
	int x = 0;
	int y = 0;
};

struct Page {
	int width = kWebPageSide;
	int height = 0; // used height, the page is cut to it
	int used = 0; // used width: a page of one shelf is cut to it
	long long bytes = 0; // the drawings' own files on it
	int group = 0;
};

// The bytes of picture files a page of each group may hold (by group).
using Budgets = std::map<int, long long>;

// How a set's pages are cut: the width and height no page passes, and the
// bytes of picture files a page of each group may hold (none given: any).
struct Layout {
	int width = kWebPageSide;
	int height = kWebPageSide;
	Budgets budgets;
	int ( *group )( const std::string &path ) = nullptr; // GroupOf unless set
};

long long FileBytes( const std::string &file ) {
	std::error_code ec;
	const auto size = std::filesystem::file_size( file, ec );
	return ec ? 0 : static_cast<long long>( size );
}

const std::string kEnglish = "textures/english/";

// Pictures that have an English twin but that the game shows from the
// Japanese folder in every language: the sand-clock button's rim (the game
// never switches it) and the staff roll's last page (its words read in both).
const std::set<std::string> kShownInEveryLanguage = {
	"textures/text/sunatext.png",
	"textures/staffroll/staff05.png",
};

// The first frames are the logo screen's fade from white: they draw this
// picture only, which gets the first page to itself.
const std::string kFirstFrame = "textures/fade/whitefade.png";
// The logo screen's pictures.
const std::set<std::string> kLogoScreen = {
	"textures/logo/logo_ouji.png",
	"textures/logo/logo_text.png",
};

// A picture's path under the textures folder, or its English one's.
std::string InFolder( const std::string &path ) {
	return path.rfind( kEnglish, 0 ) == 0 ? path.substr( kEnglish.size() ) : path.substr( 9 );
}

// The results screen's words.
const std::set<std::string> kResultsWords = {
	"text/alltipbanishtext.png",
	"text/banishalltext.png",
	"text/linktext.png",
	"text/pointtext.png",
	"text/endlesstext.png",
};

// What a picture is shown with decides which pictures share a page, so
// that a frame draws from as few pages as it can: the logo screen's first,
// then the title's logos; then what a frame of play draws (the board's
// tips, digits, timer, frames, effects, backdrops), the cast beside the
// board, and the menus' words and buttons; the staff roll and the results
// gallery, which fill the screen, get pages of their own. A group larger
// than a page's share of bytes goes on to further pages.
int GroupOf( const std::string &path ) {
	if ( path == kFirstFrame ) {
		return 0;
	}
	if ( kLogoScreen.count( path ) != 0 ) {
		return 1;
	}
	const std::string rest = InFolder( path );
	const std::string folder = rest.substr( 0, rest.find( '/' ) );
	static const std::map<std::string, int> kGroups = {
		{ "logo", 2 },
		{ "text", 3 },
		{ "tip", 3 },
		{ "suji", 3 },
		{ "timer", 3 },
		{ "ui", 3 },
		{ "frame", 3 },
		{ "effect", 3 },
		{ "bg", 3 },
		{ "fade", 3 },
		{ "ouji", 4 },
		{ "queen", 4 },
		{ "staffroll", 6 },
		{ "gallery", 7 },
	};
	// The sand clock's button and the level's name are drawn in play, the
	// results' words are not (with them the play's page would be too large).
	static const std::set<std::string> kInPlay = {
		"button/sunabotton.png",
		"button/sunabottonwhite.png",
		"info/easytext.png",
	};
	if ( kInPlay.count( rest ) != 0 ) {
		return 3;
	}
	if ( kResultsWords.count( rest ) != 0 ) {
		return 5;
	}
	const auto it = kGroups.find( folder );
	return it != kGroups.end() ? it->second : 5;
}

// The desktop's groups, whose pages have no byte limit: the results' words
// and buttons join the play's page (the results screen draws its digits,
// bars and banners from there over the gallery's picture), and the title's
// logos the menus' (the title draws its buttons between them): no frame
// then switches pages more than four times.
int DesktopGroupOf( const std::string &path ) {
	static const std::set<std::string> kResultsScreen = {
		"textures/button/menu_title.png",
		"textures/english/button/menu_title.png",
		"textures/button/menu_tudukeru.png",
		"textures/english/button/menu_tudukeru.png",
		"textures/button/icon_twitter.png",
	};
	const int group = GroupOf( path );
	if ( group == 2 ) {
		return 5;
	}
	const bool results = kResultsScreen.count( path ) != 0 || kResultsWords.count( InFolder( path ) ) != 0;
	return results ? 3 : group;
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

// Shelf packing, tallest first, group by group; a group starts on a fresh
// page, and so does a picture that does not fit the page's side or whose
// file would take the page's past its group's budget.
std::vector<Placed> Pack( std::vector<Picture> pics, std::vector<Page> &pages, const Layout &layout ) {
	const int side = layout.width;
	int ( *const groupOf )( const std::string & ) = layout.group != nullptr ? layout.group : GroupOf;
	std::stable_sort( pics.begin(), pics.end(), [groupOf]( const Picture &a, const Picture &b ) {
		const int ga = groupOf( a.path ), gb = groupOf( b.path );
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
		if ( w > side || h > layout.height ) {
			continue; // too large to share; the picture keeps its own file
		}
		const int g = groupOf( p.path );
		if ( g != group || pages.empty() ) {
			group = g;
			pages.push_back( Page() );
			pages.back().group = g;
			pages.back().width = side;
			shelfX = shelfY = shelfH = 0;
		}
		if ( shelfX + w > side ) {
			shelfY += shelfH;
			shelfX = 0;
			shelfH = 0;
		}
		const bool overBudget = !layout.budgets.empty() && pages.back().bytes > 0 && pages.back().bytes + p.bytes > layout.budgets.at( g );
		if ( shelfY + h > layout.height || overBudget ) {
			pages.push_back( Page() );
			pages.back().group = g;
			pages.back().width = side;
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
		pages.back().used = std::max( pages.back().used, shelfX );
		pages.back().bytes += p.bytes;
	}
	// A small page whose pictures leave most of its width empty (the first
	// frame's, the logos') is cut to their width too: less to upload.
	for ( Page &page : pages ) {
		if ( page.height <= layout.height / 2 && page.used < page.width / 2 ) {
			page.width = page.used;
		}
	}
	return placed;
}

// Whether every pixel of the picture file is fully opaque.
bool ReadOpaque( Picture &p ) {
	cairo_surface_t *pic = cairo_image_surface_create_from_png( p.file.c_str() );
	if ( cairo_surface_status( pic ) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width( pic ) != p.width || cairo_image_surface_get_height( pic ) != p.height ) {
		std::fprintf( stderr, "felbrook_atlas: cannot read %s as a %d x %d picture\n", p.file.c_str(), p.width, p.height );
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
		cairo_surface_t *pic = cairo_image_surface_create_from_png( pl.pic.file.c_str() );
		if ( cairo_surface_status( pic ) != CAIRO_STATUS_SUCCESS ) {
			std::fprintf( stderr, "felbrook_atlas: cannot read %s\n", pl.pic.file.c_str() );
			ok = false;
		} else {
			// The edge pixels run on into the padding: a filtered sample at a
			// picture's edge then blends with its own colour, not with the
			// padding's transparent black (a dark seam along a stretched
			// background's border).
			cairo_set_source_surface( cr, pic, pl.x, pl.y );
			cairo_pattern_set_extend( cairo_get_source( cr ), CAIRO_EXTEND_PAD );
			cairo_rectangle( cr, pl.x - kPadding, pl.y - kPadding, pl.pic.width + 2 * kPadding, pl.pic.height + 2 * kPadding );
			cairo_fill( cr );
		}
		cairo_surface_destroy( pic );
	}
	cairo_destroy( cr );
	const bool webp = file.size() > 5 && file.compare( file.size() - 5, 5, ".webp" ) == 0;
	if ( webp ) {
		std::vector<atlas::Rect> rects;
		for ( const Placed &pl : placed ) {
			if ( pl.page == index ) {
				rects.push_back( { pl.x, pl.y, pl.pic.width, pl.pic.height } );
			}
		}
		const atlas::WebpResult written = atlas::WriteWebpPage( surface, rects, root + "/" + file );
		ok = written.ok && ok;
		std::printf( "felbrook_atlas: %s: %s, %zu bytes (lossy: least alike picture %.4f)\n", file.c_str(),
			written.lossy ? "lossy" : "lossless", written.bytes, written.worst );
	} else if ( cairo_surface_write_to_png( surface, ( root + "/" + file ).c_str() ) != CAIRO_STATUS_SUCCESS ) {
		ok = false;
	}
	cairo_surface_destroy( surface );
	return ok;
}

// The drawings of a picture there are, as packed at `density`.
Picture AtDensity( const Picture &plain, int density, const std::string &root, const std::string &dense );

// Texture memory a language's pages may take on a phone at any density.
constexpr long long kTextureBudgetBytes = 128ll * 1000 * 1000;

long long PageBytes( const std::vector<Page> &pages ) {
	long long pixels = 0;
	for ( const Page &p : pages ) {
		pixels += static_cast<long long>( p.width ) * p.height;
	}
	return pixels * 4;
}

// What stepping the picture down one density loses for each pixel it saves.
double StepCost( const Picture &p ) {
	const double area = static_cast<double>( p.width / p.density ) * ( p.height / p.density );
	const double saved = area * ( p.density * p.density - ( p.density - 1 ) * ( p.density - 1 ) );
	return ( 1.0 - p.alike[p.density - 1] ) / saved;
}

// Fits the language's pictures into the texture budget: while the pages are
// too large, the picture that loses least for the memory it saves (a big
// backdrop, seldom a small button) steps down a density.
std::vector<Placed> PackInBudget( std::vector<Picture> pics, std::vector<Page> &pages, const std::string &root,
	const std::string &dense, const Layout &layout ) {
	for ( ;; ) {
		pages.clear();
		std::vector<Placed> placed = Pack( pics, pages, layout );
		if ( PageBytes( pages ) <= kTextureBudgetBytes ) {
			return placed;
		}
		Picture *cheapest = nullptr;
		for ( Picture &p : pics ) {
			if ( p.density > 1 && ( cheapest == nullptr || StepCost( p ) < StepCost( *cheapest ) ) ) {
				cheapest = &p;
			}
		}
		if ( cheapest == nullptr ) {
			return placed;
		}
		*cheapest = AtDensity( *cheapest, cheapest->density - 1, root, dense );
	}
}

std::string SetName( const std::string &lang, int density ) {
	return density == 1 ? lang : lang + "@" + std::to_string( density );
}

// Draws and writes a set's pages and index under `root`; the one-unit set
// keeps today's names. `kind` names the set in what the tool prints.
bool WritePages( const std::string &root, const std::string &kind, const std::string &lang, int density,
	const std::vector<Page> &pages, const std::vector<Placed> &placed, std::vector<std::string> &files ) {
	const std::string set = SetName( lang, density );
	// Pages of an earlier attempt or run, beyond this set's last, must not
	// linger to be installed and served.
	for ( size_t i = pages.size();; ++i ) {
		const std::string stale = root + "/atlas/" + set + "-" + std::to_string( i ) + ( density == 1 ? ".png" : ".webp" );
		std::error_code ec;
		if ( !std::filesystem::remove( stale, ec ) ) {
			break;
		}
	}
	std::ostringstream index;
	index << "# pictures packed for the " << ( lang == "en" ? "English" : "Japanese" ) << " game at " << density
		  << " pixels per design unit\n";
	files.clear();
	for ( size_t i = 0; i < pages.size(); ++i ) {
		// The sharper sets go to screens whose browsers and SDL read WebP.
		files.push_back( "atlas/" + set + "-" + std::to_string( i ) + ( density == 1 ? ".png" : ".webp" ) );
		index << "page " << files.back() << " " << pages[i].width << " " << pages[i].height << "\n";
	}
	for ( const Placed &pl : placed ) {
		index << "pic " << pl.pic.path << " " << pl.page << " " << pl.x << " " << pl.y << " " << pl.pic.width << " "
			  << pl.pic.height << " " << pl.pic.density << ( pl.pic.opaque ? " opaque" : "" ) << "\n";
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
	std::ofstream out( root + "/atlas/index-" + set + ".txt" );
	out << index.str();
	out.close(); // a write that fails at the last flush must fail the build
	if ( !out ) {
		std::fprintf( stderr, "felbrook_atlas: cannot write atlas/index-%s.txt\n", set.c_str() );
		ok = false;
	}
	int counts[4] = {};
	for ( const Placed &pl : placed ) {
		counts[std::clamp( pl.pic.density, 1, 3 )]++;
	}
	std::printf( "felbrook_atlas: %s %s: %zu pictures (%d at 1, %d at 2, %d at 3 pixels per unit) on %zu pages, %.1f MB "
				 "as textures\n",
		kind.c_str(), set.c_str(), placed.size(), counts[1], counts[2], counts[3], pages.size(),
		static_cast<double>( PageBytes( pages ) ) / 1e6 );
	return ok;
}

// Writes one language's web pages and index for screens of `density` pixels
// per design unit, each page holding at most its group's `budgets` of picture
// files. Gives the pictures as packed (each at the density the texture
// budget left it), and false on a failure.
bool WriteWebSet( const std::string &out, const std::string &root, const std::string &dense,
	const std::vector<Picture> &all, const std::string &lang, int density, const Layout &layout,
	std::vector<std::string> &files, std::vector<int> &groups, std::vector<Picture> &packed ) {
	std::vector<Page> pages;
	std::vector<Placed> placed = PackInBudget( PicturesFor( all, lang == "en" ), pages, root, dense, layout );
	groups.clear();
	for ( const Page &page : pages ) {
		groups.push_back( page.group );
	}
	bool ok = true;
	packed.clear();
	for ( Placed &pl : placed ) {
		ok = ReadOpaque( pl.pic ) && ok;
		packed.push_back( pl.pic );
	}
	return WritePages( out, "web", lang, density, pages, placed, files ) && ok;
}

// The web's pages of one language and density, under `out`, no file over
// `maxPageBytes`; `packed` gets its pictures as packed there.
bool WriteWebLanguage( const std::string &out, const std::string &root, const std::string &dense, const std::vector<Picture> &all,
	const std::string &lang, int density, long long maxPageBytes, std::vector<Picture> &packed ) {
	// A page packs into one file a little better than its pictures' files
	// did, or worse: the pages are drawn, measured, and a group with a page
	// over the limit is packed again with a smaller share of it.
	Layout layout;
	for ( int g = 0; g <= 7; ++g ) {
		layout.budgets[g] = static_cast<long long>( maxPageBytes * 1.1 );
	}
	for ( int attempt = 1;; ++attempt ) {
		std::vector<std::string> files;
		std::vector<int> groups;
		if ( !WriteWebSet( out, root, dense, all, lang, density, layout, files, groups, packed ) ) {
			return false;
		}
		bool over = false;
		for ( size_t i = 0; i < files.size(); ++i ) {
			const long long bytes = FileBytes( out + "/" + files[i] );
			if ( bytes <= maxPageBytes ) {
				continue;
			}
			if ( attempt == 12 ) {
				std::fprintf( stderr, "felbrook_atlas: %s is %lld bytes, over the %lld a page may be\n", files[i].c_str(),
					bytes, maxPageBytes );
				return false;
			}
			over = true;
			layout.budgets[groups[i]] = layout.budgets[groups[i]] * 9 / 10;
		}
		if ( !over ) {
			return true;
		}
	}
}

// Pixels of the pages a desktop group would take at `width`: a group on
// more pages than it needs counts as too large.
long long GroupArea( const std::vector<Picture> &group, int width, int height, std::vector<Page> &pages,
	std::vector<Placed> &placed ) {
	Layout layout;
	layout.width = width;
	layout.height = height;
	layout.group = DesktopGroupOf;
	pages.clear();
	placed = Pack( group, pages, layout );
	if ( placed.size() != group.size() ) {
		return -1;
	}
	long long area = 0;
	for ( const Page &p : pages ) {
		area += static_cast<long long>( p.width ) * p.height;
	}
	return area;
}

// The desktop's pages of the same pictures: one page per group where the
// side allows (a group larger goes on to more), so a frame switches pages
// as seldom as its groups do; each group's page as wide as leaves least of
// it empty.
bool WriteDesktopLanguage( const std::string &root, const std::vector<Picture> &packed, const std::string &lang,
	int density, int side ) {
	std::map<int, std::vector<Picture>> groups;
	for ( const Picture &p : packed ) {
		groups[DesktopGroupOf( p.path )].push_back( p );
	}
	std::vector<Page> pages;
	std::vector<Placed> placed;
	for ( const auto &[group, pics] : groups ) {
		std::vector<Page> best, tried;
		std::vector<Placed> bestPlaced, triedPlaced;
		long long bestArea = -1;
		size_t bestCount = 0;
		for ( int width = side; width >= 256; width -= 64 ) {
			const long long area = GroupArea( pics, width, side, tried, triedPlaced );
			if ( area < 0 ) {
				break; // narrower still cannot hold the widest picture
			}
			if ( bestArea < 0 || tried.size() < bestCount || ( tried.size() == bestCount && area < bestArea ) ) {
				bestArea = area;
				bestCount = tried.size();
				best = tried;
				bestPlaced = triedPlaced;
			}
		}
		if ( bestArea < 0 ) {
			std::fprintf( stderr, "felbrook_atlas: %s: a picture is larger than a desktop page of %d pixels\n",
				SetName( lang, density ).c_str(), side );
			return false;
		}
		for ( Placed &pl : bestPlaced ) {
			pl.page += static_cast<int>( pages.size() );
			placed.push_back( pl );
		}
		pages.insert( pages.end(), best.begin(), best.end() );
	}
	std::vector<std::string> files;
	return WritePages( root, "desktop", lang, density, pages, placed, files );
}

// The web's one-unit pages and index, copied to the desktop's folder: the
// one-unit set keeps the web's packing, since the headless runs draw their
// shots from it and the screenshot renderer's samples round by where a
// picture lies on its page (a page packed otherwise changes their pixels).
bool CopyWebSet( const std::string &web, const std::string &root, const std::string &lang ) {
	std::ifstream index( web + "/atlas/index-" + lang + ".txt" );
	std::vector<std::string> files = { "atlas/index-" + lang + ".txt" };
	for ( std::string line; std::getline( index, line ); ) {
		std::istringstream words( line );
		std::string kind, file;
		if ( words >> kind >> file && kind == "page" ) {
			files.push_back( file );
		}
	}
	bool ok = true;
	for ( const std::string &file : files ) {
		std::error_code ec;
		std::filesystem::copy_file( web + "/" + file, root + "/" + file, std::filesystem::copy_options::overwrite_existing, ec );
		if ( ec ) {
			std::fprintf( stderr, "felbrook_atlas: cannot copy %s to %s: %s\n", file.c_str(), root.c_str(), ec.message().c_str() );
			ok = false;
		}
	}
	return ok;
}

// Both sets of one language at one density, from the pictures at their
// lowest alike densities (`all`).
bool WriteLanguage( const std::string &root, const std::string &web, const std::string &dense,
	const std::vector<Picture> &all, const std::string &lang, int density, long long maxPageBytes, int side ) {
	std::vector<Picture> packed;
	if ( !WriteWebLanguage( web, root, dense, all, lang, density, maxPageBytes, packed ) ) {
		return false;
	}
	return density == 1 ? CopyWebSet( web, root, lang ) : WriteDesktopLanguage( root, packed, lang, density, side );
}

// A picture drawn at `low` pixels per unit and scaled up counts as the
// drawing at `high` when they are this alike.
constexpr double kAlike = 0.99;

atlas::Image ReadImage( const std::string &file, bool &ok ) {
	cairo_surface_t *s = cairo_image_surface_create_from_png( file.c_str() );
	atlas::Image image;
	if ( cairo_surface_status( s ) == CAIRO_STATUS_SUCCESS ) {
		image = atlas::FromSurface( s );
	} else {
		std::fprintf( stderr, "felbrook_atlas: cannot read %s\n", file.c_str() );
		ok = false;
	}
	cairo_surface_destroy( s );
	return image;
}

std::string DrawingFile( const std::string &root, const std::string &dense, const std::string &path, int density ) {
	return density == 1 ? root + "/" + path : dense + "/" + std::to_string( density ) + "/" + path;
}

Picture AtDensity( const Picture &plain, int density, const std::string &root, const std::string &dense ) {
	Picture p = plain;
	p.width = plain.width / plain.density * density;
	p.height = plain.height / plain.density * density;
	p.density = density;
	p.file = DrawingFile( root, dense, p.path, density );
	p.bytes = FileBytes( p.file );
	return p;
}

// How alike each lower density, scaled up, is to the drawing at `top`, and
// the lowest density that looks as that drawing does; 0 when a drawing
// cannot be read or has the wrong size.
int LowestAlikeDensity( const std::string &root, const std::string &dense, Picture &p, int top ) {
	bool ok = true;
	const atlas::Image best = ReadImage( DrawingFile( root, dense, p.path, top ), ok );
	if ( ok && ( best.width != p.width * top || best.height != p.height * top ) ) {
		std::fprintf( stderr, "felbrook_atlas: %s is not %d times %d x %d\n", DrawingFile( root, dense, p.path, top ).c_str(),
			top, p.width, p.height );
		return 0;
	}
	int lowest = top;
	for ( int d = top - 1; d >= 1 && ok; --d ) {
		const atlas::Image low = ReadImage( DrawingFile( root, dense, p.path, d ), ok );
		p.alike[d] = ok ? atlas::Likeness( atlas::Resized( low, best.width, best.height ), best ) : 0.0;
		if ( p.alike[d] >= kAlike && lowest == d + 1 ) {
			lowest = d;
		}
	}
	return ok ? lowest : 0;
}

// The pictures for screens of `top` pixels per unit, each at its lowest
// alike density; false when a drawing is missing or of the wrong size.
bool ChooseDensities( const std::string &root, const std::string &dense, const std::vector<Picture> &all, int top,
	std::vector<Picture> &out ) {
	std::vector<int> chosen( all.size(), 1 );
	std::vector<Picture> measured = all;
	std::atomic<size_t> next{ 0 };
	std::vector<std::thread> pool;
	for ( unsigned t = 0; t < std::max( 1u, std::min( 6u, std::thread::hardware_concurrency() ) ); ++t ) {
		pool.emplace_back( [&]() {
			for ( size_t i = next++; i < all.size(); i = next++ ) {
				chosen[i] = IsPackable( all[i].path ) ? LowestAlikeDensity( root, dense, measured[i], top ) : 1;
			}
		} );
	}
	for ( std::thread &t : pool ) {
		t.join();
	}
	out.clear();
	for ( size_t i = 0; i < all.size(); ++i ) {
		if ( chosen[i] == 0 ) {
			return false;
		}
		out.push_back( AtDensity( measured[i], chosen[i], root, dense ) );
	}
	return true;
}

} // namespace

// A whole number in [least, most] of an option; false otherwise.
bool ReadNumber( const std::string &text, long long least, long long most, long long &out ) {
	if ( text.empty() || text.size() > 12 || text.find_first_not_of( "0123456789" ) != std::string::npos ) {
		return false;
	}
	out = std::stoll( text );
	return out >= least && out <= most;
}

// Removes the page files an earlier run left in `root`/atlas: a set that now
// has fewer must not leave pages to be installed and served.
void ClearPages( const std::string &root ) {
	std::error_code ec;
	std::filesystem::create_directories( root + "/atlas", ec );
	for ( const auto &entry : std::filesystem::directory_iterator( root + "/atlas", ec ) ) {
		const std::string ext = entry.path().extension().string();
		if ( ext == ".png" || ext == ".webp" ) {
			std::filesystem::remove( entry.path(), ec );
		}
	}
}

int main( int argc, char **argv ) {
	std::vector<std::string> args( argv + 1, argv + argc );
	long long maxPageBytes = 512 * 1024;
	long long side = kDesktopPageSide;
	std::string web;
	while ( args.size() >= 2 && args[0].rfind( "--", 0 ) == 0 ) {
		bool good = true;
		if ( args[0] == "--max-page-bytes" ) {
			good = ReadNumber( args[1], 1024, 1ll << 40, maxPageBytes );
		} else if ( args[0] == "--page-side" ) {
			good = ReadNumber( args[1], kWebPageSide, kDesktopPageSide, side );
		} else if ( args[0] == "--web" ) {
			web = args[1];
		} else {
			break;
		}
		if ( !good ) {
			std::fprintf( stderr,
				"felbrook_atlas: %s takes a whole number (--max-page-bytes: bytes, at least 1024; --page-side: pixels, "
				"%d to %d), not \"%s\"\n",
				args[0].c_str(), kWebPageSide, kDesktopPageSide, args[1].c_str() );
			return 2;
		}
		args.erase( args.begin(), args.begin() + 2 );
	}
	if ( args.size() != 1 && args.size() != 2 ) {
		std::fprintf( stderr, "usage: felbrook_atlas [--max-page-bytes N] [--page-side N] [--web WEB_DIR] ASSET_DIR [DENSE_DIR]\n" );
		return 2;
	}
	const std::string root = args[0];
	const std::string dense = args.size() == 2 ? args[1] : "";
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
			p.file = root + "/" + p.path;
			p.bytes = FileBytes( p.file );
			all.push_back( p );
		}
	}
	bool read = true;
	for ( Picture &p : all ) {
		read = ( !IsPackable( p.path ) || ReadOpaque( p ) ) && read;
	}
	if ( !read ) {
		return 1;
	}
	// Without a web folder the web's pages are still made, for the
	// densities they choose, in a folder of their own that goes after.
	const bool scratch = web.empty();
	if ( scratch ) {
		web = ( std::filesystem::temp_directory_path() / ( "felbrook-atlas-web-" + std::to_string( ::getpid() ) ) ).string();
	}
	ClearPages( root );
	ClearPages( web );
	bool ok = WriteLanguage( root, web, dense, all, "ja", 1, maxPageBytes, static_cast<int>( side ) )
		&& WriteLanguage( root, web, dense, all, "en", 1, maxPageBytes, static_cast<int>( side ) );
	for ( int density = 2; density <= 3 && ok && !dense.empty(); ++density ) {
		std::vector<Picture> sharp;
		ok = ChooseDensities( root, dense, all, density, sharp )
			&& WriteLanguage( root, web, dense, sharp, "ja", density, maxPageBytes, static_cast<int>( side ) )
			&& WriteLanguage( root, web, dense, sharp, "en", density, maxPageBytes, static_cast<int>( side ) );
	}
	if ( scratch ) {
		std::error_code ec;
		std::filesystem::remove_all( web, ec );
	}
	return ok ? 0 : 1;
}
