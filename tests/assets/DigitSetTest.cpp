// Numbers are built from one picture per digit, so the ten pictures of a set
// must draw their digits at one height on one baseline: a "1" that stands
// taller than the "4" beside it makes a score read unevenly.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = FELBROOK_BUILD_ASSETS;

struct InkRows {
	int top = -1;
	int bottom = -1;
};

// The first and last rows that hold a clearly opaque pixel.
bool ReadInkRows( const fs::path &file, InkRows &rows ) {
	SDL_Surface *loaded = IMG_Load( file.c_str() );
	if ( loaded == nullptr ) {
		return false;
	}
	SDL_Surface *rgba = SDL_ConvertSurfaceFormat( loaded, SDL_PIXELFORMAT_RGBA32, 0 );
	SDL_FreeSurface( loaded );
	if ( rgba == nullptr ) {
		return false;
	}
	for ( int y = 0; y < rgba->h; y++ ) {
		const Uint8 *row = static_cast<const Uint8 *>( rgba->pixels ) + y * rgba->pitch;
		for ( int x = 0; x < rgba->w; x++ ) {
			if ( row[4 * x + 3] >= 128 ) {
				rows.top = rows.top < 0 ? y : rows.top;
				rows.bottom = y;
				break;
			}
		}
	}
	SDL_FreeSurface( rgba );
	return rows.top >= 0;
}

std::string DigitPath( const char *format, int digit ) {
	char path[128];
	std::snprintf( path, sizeof( path ), format, digit );
	return path;
}

} // namespace

TEST( DigitSets, EveryDigitOfASetStandsAtOneHeightOnOneBaseline ) {
	// Round digits may overshoot the flat ones by a pixel, as in any font.
	const int kOvershoot = 1;
	for ( const char *format : { "textures/suji/bigsuji%02d.png", "textures/suji/wl%d.png", "textures/suji/ss%d.png",
			  "textures/suji/greysuji%02d.png" } ) {
		int highestTop = 1 << 20, lowestTop = -1, highestBottom = 1 << 20, lowestBottom = -1;
		for ( int digit = 0; digit <= 9; digit++ ) {
			InkRows rows;
			ASSERT_TRUE( ReadInkRows( kAssets / DigitPath( format, digit ), rows ) ) << DigitPath( format, digit );
			highestTop = std::min( highestTop, rows.top );
			lowestTop = std::max( lowestTop, rows.top );
			highestBottom = std::min( highestBottom, rows.bottom );
			lowestBottom = std::max( lowestBottom, rows.bottom );
		}
		EXPECT_LE( lowestTop - highestTop, kOvershoot ) << format << ": the digits' tops differ";
		EXPECT_LE( lowestBottom - highestBottom, kOvershoot ) << format << ": the digits' baselines differ";
	}
}
