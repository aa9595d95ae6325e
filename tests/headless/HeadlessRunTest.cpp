// The felbrook executable run headless, as a script or a bot would, and
// asked for a window where there is no display.

#include "engine/FrameStats.h"
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What one run left behind. stdout and stderr are kept apart, so a test can ask that a refused run
// printed nothing on stdout while its reason went to stderr.
struct RunResult {
	int exitCode = -1;
	std::string out;
	std::string err;
};

// The process id keeps test programs running at the same time off each other's files. Within one
// process the same name gives the same path, so runs share one data folder and one stderr file and
// must follow one another.
std::string TempPath( const std::string &name ) {
	return std::string( "/tmp/felbrook-headless-" ) + std::to_string( getpid() ) + "-" + name;
}

// `shell` goes before the game on its command line (a ulimit, say).
RunResult RunGame( const std::string &args, const std::string &shell = "" ) {
	const std::string errFile = TempPath( "stderr.txt" );
	const std::string dataDir = TempPath( "data" );
	// The prefix is joined directly to the game's path, so it must end in its own separator, such
	// as "; ". The arguments stand before the stderr redirection and may carry a redirection of
	// stdout themselves.
	const GameProcessResult run = RunShell( shell + FELBROOK_BINARY_DIR + "/felbrook --data-dir " + dataDir + " " + args + " 2>" + errFile );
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
	// The unnamed stream is destroyed at the end of this statement, which flushes and closes the
	// file before a game can read it.
	std::ofstream( path ) << text;
	return path;
}

// A temporary file's plain name: a replay's shots go beside the replay.
std::string NameOf( const std::string &path ) {
	return path.substr( path.rfind( '/' ) + 1 );
}

// Trailing newlines are skipped first. For "a\nb\n" the end is index 2, the newline before it is
// at 1, and one character from index 2 is taken: "b". Text that is empty or only newlines gives
// "".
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
	// Searching backwards from position 0 can match only at the start, so this is a prefix test.
	EXPECT_EQ( last.rfind( "{\"stats\":{\"frames\":600,", 0 ), 0u ) << last;
	for ( const char *key : { "step_us_mean", "step_us_p99", "draw_calls_mean", "draw_calls_max", "quads_mean", "peak_rss_mb" } ) {
		EXPECT_NE( last.find( key ), std::string::npos ) << key;
	}
	// Pixels filled per frame, in screens: the logo and title draw over an
	// opaque backdrop, so at least one screen, and the busiest frame most.
	const double fillMean = std::atof( DumpField( last, "fill_mean" ).c_str() );
	const double fillMax = std::atof( DumpField( last, "fill_max" ).c_str() );
	EXPECT_GE( fillMean, 1.0 ) << last;
	EXPECT_GE( fillMax, fillMean ) << last;
	EXPECT_LT( fillMax, 20.0 ) << last;
	// Nothing is drawn headless: the list is built and measured on a sample.
	const long sampled = ( 600 + eng::FrameStats::kSampleEvery - 1 ) / eng::FrameStats::kSampleEvery;
	EXPECT_EQ( std::atol( DumpField( last, "list_frames" ).c_str() ), sampled ) << last;
	EXPECT_EQ( std::atol( DumpField( last, "fill_frames" ).c_str() ), sampled ) << last;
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
	// Among these are an unknown flag, a frame count that is no number and a seed with no value.
	for ( const char *args : { "--frobnicate", "--headless --frames lots", "--headless --seed", "--lang fr", "--window",
			  "--headless --window --replay some.txt" } ) {
		SCOPED_TRACE( args );
		const RunResult r = RunGame( args );
		EXPECT_EQ( r.exitCode, 2 );
		EXPECT_NE( r.err.find( "usage:" ), std::string::npos );
	}
}

// The game asked for a window where no display answers (a login over SSH)
// says so and exits, instead of drawing off screen, unseen, until killed: with
// no display at all, and with one named that is not there. `timeout` ends a
// game that does not exit with 124.
TEST( Headless, AWindowWithoutADisplaySaysSoAndExits ) {
	const struct {
		const char *display;
		const char *said;
	} cases[] = {
		{ "-u DISPLAY", "there is no display to open a window on" },
		{ "DISPLAY=:97", "no display answered (DISPLAY=:97, WAYLAND_DISPLAY=)" },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.display );
		const RunResult r = RunGame( "--seed 1", std::string( "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " ) + c.display + " SDL_AUDIODRIVER=dummy timeout 60 " );
		EXPECT_EQ( r.exitCode, 1 ) << r.err;
		EXPECT_NE( r.err.find( c.said ), std::string::npos ) << r.err;
		EXPECT_NE( r.err.find( "--headless" ), std::string::npos ) << r.err;
		EXPECT_TRUE( r.out.empty() ) << r.out;
	}
}

TEST( Headless, ReplayDumpsAndShootsAndQuits ) {
	const std::string shot = TempPath( "frame.png" );
	const std::string replay = WriteFile( "good.txt", "5 dump\n10 shot " + NameOf( shot ) + "\n12 quit\n500 dump\n" );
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

TEST( Headless, ReplaysAndFlagsFromOutsideAreRefusedWithExitTwo ) {
	const std::string folder = TempPath( "replay-folder" );
	ASSERT_EQ( std::system( ( "mkdir -p " + folder ).c_str() ), 0 );
	const std::string farFrame = WriteFile( "far.txt", "# far\n9223372036854775807 dump\n" );
	const std::string pastLimit = WriteFile( "past.txt", "100000001 quit\n" );
	// A shot names a file, never a folder: a replay writes nowhere else.
	const std::string absolute = WriteFile( "absolute.txt", "1 dump\n2 shot /tmp/SHOT-WRITTEN.png\n" );
	const std::string up = WriteFile( "up.txt", "2 shot ../SHOT-WRITTEN.png\n" );
	const std::string inFolder = WriteFile( "in-folder.txt", "# a\n# b\n3 shot a/SHOT-WRITTEN.png\n" );
	const struct {
		std::string args;
		const char *said;
	} cases[] = {
		{ "--headless --replay " + farFrame, "line 2" },
		{ "--headless --replay " + pastLimit, "line 1" },
		{ "--headless --replay " + absolute, "line 2: shot takes one plain file name" },
		{ "--headless --replay " + up, "line 1: shot takes one plain file name" },
		{ "--headless --replay " + inFolder, "line 3: shot takes one plain file name" },
		{ "--headless --replay " + folder, "not a regular file" },
		{ "--headless --replay /dev/zero", "not a regular file" },
		{ "--headless --replay ''", "--replay needs a value" },
		{ "--headless --data-dir '' --frames 1", "--data-dir needs a value" },
		{ "--headless --assets '' --frames 1", "--assets needs a value" },
		{ "--headless --seed 9223372036854775807 --frames 1", "--seed" },
		{ "--headless --seed 4294967296 --frames 1", "--seed" },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.args );
		const RunResult r = RunGame( c.args );
		EXPECT_EQ( r.exitCode, 2 );
		EXPECT_NE( r.err.find( c.said ), std::string::npos ) << r.err;
		EXPECT_TRUE( r.out.empty() ) << r.out;
	}
	EXPECT_EQ( RunGame( "--headless --seed 4294967295 --frames 2" ).exitCode, 0 );
	EXPECT_EQ( RunShell( "ls /tmp/SHOT-WRITTEN.png 2>/dev/null" ).out, "" );
	std::remove( farFrame.c_str() );
	std::remove( pastLimit.c_str() );
	std::remove( absolute.c_str() );
	std::remove( up.c_str() );
	std::remove( inFolder.c_str() );
	std::remove( folder.c_str() );
}

TEST( Headless, AShotOrDumpThatCouldNotBeWrittenFailsTheRunWithTheReason ) {
	// --shots names a folder that is not there: the shot fails, the run goes on.
	const std::string missing = TempPath( "no-such-folder" );
	const std::string replay = WriteFile( "shots.txt", "3 shot a.png\n5 dump\n" );
	const RunResult shot = RunGame( "--headless --seed 1 --shots " + missing + " --replay " + replay );
	EXPECT_EQ( shot.exitCode, 1 );
	EXPECT_NE( shot.err.find( "could not write screenshot " + missing + "/a.png" ), std::string::npos ) << shot.err;
	EXPECT_NE( shot.err.find( "No such file" ), std::string::npos ) << shot.err;
	EXPECT_EQ( shot.out.rfind( "{\"frame\":5", 0 ), 0u ) << shot.out;
	std::remove( replay.c_str() );
	const std::string dump = WriteFile( "dump.txt", "2 dump\n" );
	const RunResult r = RunGame( "--headless --seed 1 --replay " + dump + " >/dev/full" );
	EXPECT_EQ( r.exitCode, 1 );
	EXPECT_NE( r.err.find( "could not write the dump of frame 2" ), std::string::npos ) << r.err;
	std::remove( dump.c_str() );
}

TEST( Headless, AShotThatCannotBeWrittenWholeLeavesTheOlderFileOfItsNameAsItWas ) {
	// A file size limit far under a shot's size stands in for a full disk.
	const std::string older = WriteFile( "older.png", "an older shot" );
	const std::string replay = WriteFile( "older.txt", "3 shot " + NameOf( older ) + "\n5 dump\n" );
	const RunResult r = RunGame( "--headless --seed 1 --replay " + replay, "trap '' XFSZ; ulimit -f 1; " );
	EXPECT_EQ( r.exitCode, 1 );
	EXPECT_NE( r.err.find( "could not write screenshot " + older ), std::string::npos ) << r.err;
	EXPECT_NE( r.err.find( "File too large" ), std::string::npos ) << r.err;
	std::ifstream in( older );
	EXPECT_EQ( std::string( std::istreambuf_iterator<char>( in ), std::istreambuf_iterator<char>() ), "an older shot" );
	// Nothing half-written is left beside it.
	EXPECT_EQ( RunShell( "ls " + older + ".tmp-* 2>/dev/null" ).out, "" );
	std::remove( older.c_str() );
	std::remove( replay.c_str() );
}

TEST( Headless, ARecordOfAnotherBuildNamesItsBuildEscaped ) {
	const std::string record = WriteFile( "other-build.txt",
		"#! felbrook-run 1\n#! build 9.9\x1b]0;PWNED\x07\n#! language 0\n#! clock 5\n#! settings \n#! at 120 5 play 0000000000000000\n" );
	const RunResult r = RunGame( "--headless --frames 2 --replay " + record );
	EXPECT_EQ( r.exitCode, 0 ) << r.err;
	EXPECT_NE( r.err.find( "recorded by another build (9.9\\x1B]0;PWNED\\x07)" ), std::string::npos ) << r.err;
	EXPECT_EQ( r.err.find_first_of( "\x1b\x07" ), std::string::npos ) << r.err;
	std::remove( record.c_str() );
}
