// The felbrook executable run headless, as a script or a bot would.

#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct RunResult {
	int exitCode = -1;
	std::string out;
	std::string err;
};

std::string TempPath( const std::string &name ) {
	return std::string( "/tmp/felbrook-headless-" ) + std::to_string( getpid() ) + "-" + name;
}

RunResult RunGame( const std::string &args ) {
	const std::string errFile = TempPath( "stderr.txt" );
	const std::string dataDir = TempPath( "data" );
	const GameProcessResult run = RunFelbrook( "--data-dir " + dataDir + " " + args + " 2>" + errFile );
	RunResult r;
	r.exitCode = run.exitCode;
	r.out = run.out;
	std::ifstream e( errFile );
	r.err.assign( std::istreambuf_iterator<char>( e ), std::istreambuf_iterator<char>() );
	std::remove( errFile.c_str() );
	return r;
}

std::string WriteFile( const std::string &name, const std::string &text ) {
	const std::string path = TempPath( name );
	std::ofstream( path ) << text;
	return path;
}

std::string LastLine( const std::string &text ) {
	const size_t end = text.find_last_not_of( '\n' );
	if ( end == std::string::npos ) {
		return "";
	}
	const size_t start = text.rfind( '\n', end );
	return text.substr( start == std::string::npos ? 0 : start + 1, end - ( start == std::string::npos ? 0 : start + 1 ) + 1 );
}

} // namespace

TEST( Headless, RunsFramesAndPrintsStats ) {
	const RunResult r = RunGame( "--headless --frames 600 --stats" );
	EXPECT_EQ( r.exitCode, 0 ) << r.err;
	const std::string last = LastLine( r.out );
	EXPECT_EQ( last.rfind( "{\"stats\":{\"frames\":600,", 0 ), 0u ) << last;
	for ( const char *key : { "step_us_mean", "step_us_p99", "draw_calls_mean", "draw_calls_max", "quads_mean", "peak_rss_mb" } ) {
		EXPECT_NE( last.find( key ), std::string::npos ) << key;
	}
}

TEST( Headless, MalformedReplayIsRefusedWithItsLine ) {
	const std::string replay = WriteFile( "bad.txt", "10 down 1 2\n# ok\n20 jump 3 4\n" );
	const RunResult r = RunGame( "--headless --replay " + replay );
	EXPECT_EQ( r.exitCode, 2 );
	EXPECT_NE( r.err.find( "line 3" ), std::string::npos ) << r.err;
	EXPECT_TRUE( r.out.empty() ); // refused before the run
	std::remove( replay.c_str() );
}

TEST( Headless, BadFlagsGiveUsageAndExitTwo ) {
	for ( const char *args : { "--frobnicate", "--headless --frames lots", "--headless --seed", "--lang fr", "--replay some.txt" } ) {
		SCOPED_TRACE( args );
		const RunResult r = RunGame( args );
		EXPECT_EQ( r.exitCode, 2 );
		EXPECT_NE( r.err.find( "usage:" ), std::string::npos );
	}
}

TEST( Headless, ReplayDumpsAndShootsAndQuits ) {
	const std::string shot = TempPath( "frame.png" );
	const std::string replay = WriteFile( "good.txt", "5 dump\n10 shot " + shot + "\n12 quit\n500 dump\n" );
	const RunResult r = RunGame( "--headless --seed 1 --replay " + replay );
	EXPECT_EQ( r.exitCode, 0 ) << r.err;
	// One dump at frame 5; the quit at 12 ends the run before frame 500.
	EXPECT_EQ( r.out.rfind( "{\"frame\":5", 0 ), 0u ) << r.out;
	EXPECT_EQ( r.out.find( "\"frame\":500" ), std::string::npos );
	SDL_Surface *img = IMG_Load( shot.c_str() );
	ASSERT_NE( img, nullptr ) << IMG_GetError();
	EXPECT_EQ( img->w, 360 );
	EXPECT_EQ( img->h, 640 );
	SDL_FreeSurface( img );
	std::remove( shot.c_str() );
	std::remove( replay.c_str() );
}
