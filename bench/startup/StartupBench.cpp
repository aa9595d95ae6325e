// felbrook_startup_bench GAME [--runs N]
//   Times the start of the game in a window against a bare SDL program that
//   opens the same window and draws one atlas page, side by side: the two run
//   in turn, N pairs, and each pair gives a ratio (game / bare). Both count
//   from their own static initialisation to the first frame presented. Each
//   start of the game is a fresh one, in a new data folder: one that held a
//   run cut off would bring that run back first. The restore is timed apart,
//   in the same turns: a start in a folder whose last run (60 frames, ended
//   by --frames) comes back. Run it under a display (xvfb-run) without an
//   audio device to see the game's silent start.
// felbrook_startup_bench --bare PAGE.png
//   The bare program itself: prints {"startup_ms":...} and exits.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

double MillisSinceStart() {
	return std::chrono::duration<double, std::milli>( std::chrono::steady_clock::now() - kProcessStart ).count();
}

// The game's window, as it opens it: the same hints, size, flags and
// renderer, and one frame that draws a whole atlas page.
int RunBare( const char *page ) {
	SDL_SetHint( SDL_HINT_TOUCH_MOUSE_EVENTS, "0" );
	SDL_SetHint( SDL_HINT_RENDER_SCALE_QUALITY, "linear" );
	if ( SDL_InitSubSystem( SDL_INIT_VIDEO | SDL_INIT_EVENTS ) != 0 ) {
		std::fprintf( stderr, "bare: no video: %s\n", SDL_GetError() );
		return 1;
	}
	SDL_Window *window = SDL_CreateWindow( "Felbrook", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 360, 640,
		SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN );
	SDL_Renderer *renderer =
		window != nullptr ? SDL_CreateRenderer( window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC ) : nullptr;
	if ( renderer == nullptr && window != nullptr ) {
		renderer = SDL_CreateRenderer( window, -1, SDL_RENDERER_SOFTWARE );
	}
	if ( renderer == nullptr ) {
		std::fprintf( stderr, "bare: no window: %s\n", SDL_GetError() );
		return 1;
	}
	SDL_ShowWindow( window );
	SDL_Texture *texture = IMG_LoadTexture( renderer, page );
	if ( texture == nullptr ) {
		std::fprintf( stderr, "bare: cannot load %s: %s\n", page, IMG_GetError() );
		return 1;
	}
	SDL_Event e;
	while ( SDL_PollEvent( &e ) ) {
	}
	SDL_SetRenderDrawColor( renderer, 0, 0, 0, 255 );
	SDL_RenderClear( renderer );
	SDL_RenderCopy( renderer, texture, nullptr, nullptr );
	SDL_RenderPresent( renderer );
	std::printf( "{\"startup_ms\":%.2f}\n", MillisSinceStart() );
	SDL_DestroyTexture( texture );
	SDL_DestroyRenderer( renderer );
	SDL_DestroyWindow( window );
	SDL_Quit();
	return 0;
}

// Runs a command and returns the number after "startup_ms": in what it
// printed, or NaN.
double StartupOf( const std::string &command ) {
	FILE *p = popen( command.c_str(), "r" );
	if ( p == nullptr ) {
		return NAN;
	}
	std::string out;
	char buf[4096];
	size_t n;
	while ( ( n = fread( buf, 1, sizeof( buf ), p ) ) > 0 ) {
		out.append( buf, n );
	}
	pclose( p );
	const size_t at = out.rfind( "\"startup_ms\":" );
	return at == std::string::npos ? NAN : std::atof( out.c_str() + at + 13 );
}

double Median( std::vector<double> v ) {
	std::sort( v.begin(), v.end() );
	return v.empty() ? NAN : ( v.size() % 2 ? v[v.size() / 2] : 0.5 * ( v[v.size() / 2 - 1] + v[v.size() / 2] ) );
}

std::string Quoted( const std::string &s ) { return "'" + s + "'"; }

std::string SelfPath() {
	char buf[4096];
	const ssize_t n = readlink( "/proc/self/exe", buf, sizeof( buf ) - 1 );
	return n > 0 ? std::string( buf, static_cast<size_t>( n ) ) : "felbrook_startup_bench";
}

} // namespace

int main( int argc, char **argv ) {
	if ( argc == 3 && std::strcmp( argv[1], "--bare" ) == 0 ) {
		return RunBare( argv[2] );
	}
	if ( argc != 2 && !( argc == 4 && std::strcmp( argv[2], "--runs" ) == 0 ) ) {
		std::fprintf( stderr, "usage: %s GAME [--runs N]\n       %s --bare PAGE.png\n", argv[0], argv[0] );
		return 2;
	}
	const std::string game = argv[1];
	const int runs = argc == 4 ? std::max( 1, std::atoi( argv[3] ) ) : 11;
	const std::string dir = game.substr( 0, game.rfind( '/' ) + 1 );
	// The English game's first frame draws from the English pages.
	const std::string page = dir + "assets/atlas/en-0.png";
	char data[] = "/tmp/felbrook-startup-XXXXXX";
	if ( mkdtemp( data ) == nullptr ) {
		std::perror( "mkdtemp" );
		return 1;
	}
	const std::string root = data;
	int made = 0;
	// A data folder no run has used yet.
	const auto freshFolder = [&root, &made]() { return root + "/" + std::to_string( made++ ); };
	const auto gameIn = [&game]( const std::string &folder, int frames ) {
		return Quoted( game ) + " --lang en --frames " + std::to_string( frames ) + " --stats --data-dir " + Quoted( folder )
			+ " 2>/dev/null";
	};
	const std::string bareCommand = Quoted( SelfPath() ) + " --bare " + Quoted( page ) + " 2>/dev/null";
	std::vector<double> games, bares, restores, ratios, restoreRatios;
	StartupOf( gameIn( freshFolder(), 1 ) ); // a warm-up pair: the first runs fill the file cache
	StartupOf( bareCommand );
	for ( int i = 0; i < runs; ++i ) {
		const double g = StartupOf( gameIn( freshFolder(), 1 ) );
		const double b = StartupOf( bareCommand );
		// The restore's folder gets its run to bring back outside the timing.
		const std::string kept = freshFolder();
		StartupOf( gameIn( kept, 60 ) );
		const double r = StartupOf( gameIn( kept, 1 ) );
		if ( std::isnan( g ) || std::isnan( b ) || std::isnan( r ) ) {
			std::fprintf( stderr, "felbrook_startup_bench: a run printed no start-up time (is there a display?)\n" );
			return 1;
		}
		games.push_back( g );
		bares.push_back( b );
		restores.push_back( r );
		ratios.push_back( g / b );
		restoreRatios.push_back( r / b );
	}
	const std::string cleanup = std::string( "rm -rf " ) + Quoted( root );
	if ( std::system( cleanup.c_str() ) != 0 ) {
		// A leftover temporary folder is harmless.
	}
	const auto range = []( const std::vector<double> &v ) {
		return std::to_string( *std::min_element( v.begin(), v.end() ) ) + " .. " + std::to_string( *std::max_element( v.begin(), v.end() ) );
	};
	std::printf( "start to first frame, %d pairs run in turn\n", runs );
	std::printf( "  game  median %7.1f ms  (%s)\n", Median( games ), range( games ).c_str() );
	std::printf( "  bare  median %7.1f ms  (%s)\n", Median( bares ), range( bares ).c_str() );
	std::printf( "  ratio median %7.3f     (%s)\n", Median( ratios ), range( ratios ).c_str() );
	std::printf( "a start that brings the last run back, in the same turns\n" );
	std::printf( "  restore median %7.1f ms  (%s)\n", Median( restores ), range( restores ).c_str() );
	std::printf( "  restore / bare %7.3f     (%s)\n", Median( restoreRatios ), range( restoreRatios ).c_str() );
	return 0;
}
