// Numbers are built from one picture per digit, so the ten pictures of a set
// must draw their digits at one height on one baseline: a "1" that stands
// taller than the "4" beside it makes a score read unevenly. And the score
// board behind the score's digits must be plain: a light line there shows in
// the gaps between the digits and reads as dots ("8.0" for 80).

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

// The picture as RGBA bytes, or null; the caller frees it.
SDL_Surface *LoadRgba( const fs::path &file ) {
	SDL_Surface *loaded = IMG_Load( file.c_str() );
	if ( loaded == nullptr ) {
		return nullptr;
	}
	SDL_Surface *rgba = SDL_ConvertSurfaceFormat( loaded, SDL_PIXELFORMAT_RGBA32, 0 );
	SDL_FreeSurface( loaded );
	return rgba;
}

const Uint8 *Pixel( const SDL_Surface *rgba, int x, int y ) {
	return static_cast<const Uint8 *>( rgba->pixels ) + y * rgba->pitch + 4 * x;
}

// The first and last rows that hold a clearly opaque pixel.
bool ReadInkRows( const fs::path &file, InkRows &rows ) {
	SDL_Surface *rgba = LoadRgba( file );
	if ( rgba == nullptr ) {
		return false;
	}
	for ( int y = 0; y < rgba->h; y++ ) {
		for ( int x = 0; x < rgba->w; x++ ) {
			if ( Pixel( rgba, x, y )[3] >= 128 ) {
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

TEST( ScoreBoard, IsPlainBehindTheScoreDigits ) {
	// The board is centred at (230, 600) at scale 1; the score's digits stand
	// at y 592, from x 193 (the ninth) to 326, their ink from y 584 to 600.
	for ( const char *path : { "textures/ui/bord.png", "textures/english/ui/bord.png" } ) {
		SDL_Surface *board = LoadRgba( kAssets / path );
		ASSERT_NE( board, nullptr ) << path;
		const int left = board->w / 2 + ( 193 - 230 );
		const int right = board->w / 2 + ( 326 - 230 );
		const int top = board->h / 2 - ( 600 - 600 );
		const int bottom = board->h / 2 + ( 600 - 584 );
		ASSERT_TRUE( left >= 0 && right < board->w && bottom < board->h ) << path << " is too small for the digits";
		int lightest = 0;
		for ( int y = top; y <= bottom; y++ ) {
			for ( int x = left; x <= right; x++ ) {
				const Uint8 *p = Pixel( board, x, y );
				lightest = std::max( lightest, ( p[0] * 3 + p[1] * 6 + p[2] ) / 10 * p[3] / 255 );
			}
		}
		SDL_FreeSurface( board );
		// The bar's fill is a dark blue-violet; a gloss or rim line is near white.
		EXPECT_LT( lightest, 180 ) << path << ": a light line runs behind the score's digits";
	}
}
