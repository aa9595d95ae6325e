#include "Icon.h"
#include "Characters.h"

#include <cairo-svg.h>

#include <filesystem>
#include <functional>

namespace art {

namespace {

// The board's two cell colours and four clearly different tips.
const Rgb kBoardLight = Hex( 0x3a3070 );
const Rgb kBoardDark = Hex( 0x2c2456 );

struct IconTip {
	unsigned fur;
	Mark mark;
	Eyes eyes;
};

const IconTip kIconTips[4] = {
	{ 0xf0524f, Mark::Star, Eyes::Open },
	{ 0x4a8ff0, Mark::Drop, Eyes::Open },
	{ 0x5cc85a, Mark::Leaf, Eyes::Happy },
	{ 0xf7d23e, Mark::Bolt, Eyes::Open },
};

// Drawn in a 128-unit square, scaled to the size asked for.
void DrawIcon128( cairo_t *cr ) {
	// The board: a rounded square with a light rim, a checker of two cells.
	cairo_new_path( cr );
	RoundedRect( cr, 4, 4, 120, 120, 24 );
	StrokeRound( cr, 6, kInk );
	SetColour( cr, kBoardDark );
	cairo_fill_preserve( cr );
	// The preserved outline becomes the clip, so the square cells are cut off at the board's
	// rounded corners. The restore lifts the clip before the heads are drawn.
	cairo_save( cr );
	cairo_clip( cr );
	for ( int y = 0; y < 2; y++ ) {
		for ( int x = 0; x < 2; x++ ) {
			if ( ( x + y ) % 2 == 0 ) {
				cairo_rectangle( cr, 4 + 60 * x, 4 + 60 * y, 60, 60 );
			}
		}
	}
	SetColour( cr, kBoardLight );
	cairo_fill( cr );
	cairo_restore( cr );
	// Four tips, one per cell, big enough to read as coloured heads at 16 px.
	for ( int i = 0; i < 4; i++ ) {
		Face face;
		face.fur = Hex( kIconTips[i].fur );
		face.mark = kIconTips[i].mark;
		face.eyes = kIconTips[i].eyes;
		// The cells' centres are at 34 and 94. The heads sit 4 units lower because the ears rise
		// 1.16 * 21 = 24.4 above the head's centre while the chin reaches only 18.9 below it.
		DrawMouseHead( cr, 34 + 60 * ( i % 2 ), 38 + 60 * ( i / 2 ), 21, face );
	}
}

// Cairo keeps the first error in the surface instead of reporting it at each call, so one check
// after drawing is enough.
bool Finish( cairo_surface_t *surface, const std::string &what, std::string &error ) {
	const cairo_status_t status = cairo_surface_status( surface );
	if ( status != CAIRO_STATUS_SUCCESS ) {
		error = what + ": " + cairo_status_to_string( status );
		return false;
	}
	return true;
}

// Draws a `width` x `height` picture with `draw` and writes it as a PNG.
bool WritePng( const std::string &file, int width, int height, const std::function<void( cairo_t * )> &draw,
	std::string &error ) {
	cairo_surface_t *surface = cairo_image_surface_create( CAIRO_FORMAT_ARGB32, width, height );
	cairo_t *cr = cairo_create( surface );
	draw( cr );
	cairo_destroy( cr );
	const bool drawn = Finish( surface, file, error );
	const cairo_status_t written = drawn ? cairo_surface_write_to_png( surface, file.c_str() ) : CAIRO_STATUS_SUCCESS;
	cairo_surface_destroy( surface );
	if ( drawn && written != CAIRO_STATUS_SUCCESS ) {
		error = file + ": cannot write: " + cairo_status_to_string( written );
	}
	return drawn && written == CAIRO_STATUS_SUCCESS;
}

} // namespace

const std::vector<int> &IconSizes() {
	static const std::vector<int> sizes = { 16, 22, 24, 32, 48, 64, 128, 256, 512 };
	return sizes;
}

void DrawAppIcon( cairo_t *cr, double size ) {
	cairo_save( cr );
	cairo_scale( cr, size / 128.0, size / 128.0 );
	DrawIcon128( cr );
	cairo_restore( cr );
}

bool WriteIcons( const std::string &dir, const std::string &name, std::string &error ) {
	namespace fs = std::filesystem;
	for ( const int size : IconSizes() ) {
		const fs::path folder = fs::path( dir ) / "hicolor" / ( std::to_string( size ) + "x" + std::to_string( size ) ) / "apps";
		std::error_code ec;
		fs::create_directories( folder, ec );
		const std::string file = ( folder / ( name + ".png" ) ).string();
		if ( !WritePng(
				 file, size, size, [size]( cairo_t *cr ) { DrawAppIcon( cr, size ); }, error ) ) {
			return false;
		}
	}
	const fs::path folder = fs::path( dir ) / "hicolor" / "scalable" / "apps";
	std::error_code ec;
	fs::create_directories( folder, ec );
	const std::string file = ( folder / ( name + ".svg" ) ).string();
	cairo_surface_t *svg = cairo_svg_surface_create( file.c_str(), 128, 128 );
	cairo_t *cr = cairo_create( svg );
	DrawAppIcon( cr, 128 );
	cairo_destroy( cr );
	cairo_surface_finish( svg );
	const bool ok = Finish( svg, file, error );
	cairo_surface_destroy( svg );
	return ok;
}

bool WriteWebIcons( const std::string &dir, std::string &error ) {
	// Opaque: the board's colour to the corners, which a home screen that
	// rounds them itself would otherwise fill with black. Maskable: that
	// colour too, with the icon inside the circle every launcher's mask keeps.
	enum class Back { Clear,
		Opaque,
		Maskable };
	struct WebIcon {
		const char *file;
		int size;
		Back back;
	};
	static const WebIcon kIcons[] = {
		{ "icon-180.png", 180, Back::Opaque },
		{ "icon-192.png", 192, Back::Clear },
		{ "icon-512.png", 512, Back::Clear },
		{ "icon-maskable-512.png", 512, Back::Maskable },
	};
	std::error_code ec;
	std::filesystem::create_directories( dir, ec );
	for ( const WebIcon &icon : kIcons ) {
		const std::string file = ( std::filesystem::path( dir ) / icon.file ).string();
		const auto draw = [&icon]( cairo_t *cr ) {
			if ( icon.back != Back::Clear ) {
				SetColour( cr, kBoardDark );
				cairo_paint( cr );
			}
			if ( icon.back != Back::Maskable ) {
				DrawAppIcon( cr, icon.size );
				return;
			}
			// The icon within the middle 72 %.
			const double inner = icon.size * 0.72;
			cairo_translate( cr, ( icon.size - inner ) / 2, ( icon.size - inner ) / 2 );
			DrawAppIcon( cr, inner );
		};
		if ( !WritePng( file, icon.size, icon.size, draw, error ) ) {
			return false;
		}
	}
	for ( const LaunchImage &launch : LaunchImages() ) {
		const std::string file = ( std::filesystem::path( dir ) / launch.file ).string();
		// The logo's white, which the page shows until its first frame and
		// the logo fades out of: the start shows one white from tap to logo.
		const auto white = []( cairo_t *cr ) {
			cairo_set_source_rgb( cr, 1.0, 1.0, 1.0 );
			cairo_paint( cr );
		};
		if ( !WritePng( file, launch.width, launch.height, white, error ) ) {
			return false;
		}
	}
	return true;
}

const std::vector<LaunchImage> &LaunchImages() {
	// The portrait screens of the phones in use that take launch images, in
	// device pixels, from the 4-inch screen to the largest.
	static const std::vector<LaunchImage> images = {
		{ "launch-640x1136.png", 640, 1136 },
		{ "launch-750x1334.png", 750, 1334 },
		{ "launch-1242x2208.png", 1242, 2208 },
		{ "launch-1125x2436.png", 1125, 2436 },
		{ "launch-828x1792.png", 828, 1792 },
		{ "launch-1242x2688.png", 1242, 2688 },
		{ "launch-1170x2532.png", 1170, 2532 },
		{ "launch-1179x2556.png", 1179, 2556 },
		{ "launch-1284x2778.png", 1284, 2778 },
		{ "launch-1290x2796.png", 1290, 2796 },
	};
	return images;
}

} // namespace art
