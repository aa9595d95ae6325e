// The real window on a virtual X display: the screenshot shows the design
// area letter-boxed in the window, and clicks sent through X arrive as
// touches at the right design coordinates. Skipped where Xvfb, xdotool or
// xwd are not installed.

#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

extern char **environ;

namespace {

bool OnPath( const std::string &program ) {
	const char *path = std::getenv( "PATH" );
	std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
	size_t start = 0;
	while ( start <= dirs.size() ) {
		const size_t end = std::min( dirs.find( ':', start ), dirs.size() );
		const std::string candidate = dirs.substr( start, end - start ) + "/" + program;
		if ( access( candidate.c_str(), X_OK ) == 0 ) {
			return true;
		}
		start = end + 1;
	}
	return false;
}

// Starts a program; `fdTo` is dup2'ed onto `fdFrom` in the child when >= 0.
pid_t Spawn( const std::vector<std::string> &args, const std::vector<std::string> &extraEnv,
	const std::string &stderrFile = "", int keepFd = -1, int keepAs = -1 ) {
	std::vector<char *> argv;
	std::vector<std::string> argsCopy = args;
	for ( std::string &a : argsCopy ) {
		argv.push_back( a.data() );
	}
	argv.push_back( nullptr );
	// The extra variables first: the first of a name is the one that counts.
	std::vector<std::string> envCopy = extraEnv;
	for ( char **e = environ; *e != nullptr; ++e ) {
		envCopy.push_back( *e );
	}
	std::vector<char *> envp;
	for ( std::string &e : envCopy ) {
		envp.push_back( e.data() );
	}
	envp.push_back( nullptr );
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init( &actions );
	posix_spawn_file_actions_addopen( &actions, 0, "/dev/null", O_RDONLY, 0 );
	posix_spawn_file_actions_addopen( &actions, 1, "/dev/null", O_WRONLY, 0 );
	if ( !stderrFile.empty() ) {
		posix_spawn_file_actions_addopen( &actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644 );
	}
	if ( keepFd >= 0 ) {
		posix_spawn_file_actions_adddup2( &actions, keepFd, keepAs );
	}
	pid_t pid = -1;
	if ( posix_spawnp( &pid, argv[0], &actions, nullptr, argv.data(), envp.data() ) != 0 ) {
		pid = -1;
	}
	posix_spawn_file_actions_destroy( &actions );
	return pid;
}

// Waits for a child up to a bound; returns its status, or -1 when it is still running.
int WaitFor( pid_t pid, int tenthsOfSeconds ) {
	for ( int i = 0; i < tenthsOfSeconds; ++i ) {
		int status = 0;
		if ( waitpid( pid, &status, WNOHANG ) == pid ) {
			return status;
		}
		usleep( 100000 );
	}
	return -1;
}

void Stop( pid_t pid ) {
	if ( pid > 0 && WaitFor( pid, 0 ) == -1 ) {
		kill( pid, SIGKILL );
		waitpid( pid, nullptr, 0 );
	}
}

std::string RunCommand( const std::string &command ) {
	std::string out;
	FILE *p = popen( command.c_str(), "r" );
	if ( p == nullptr ) {
		return out;
	}
	char buf[4096];
	size_t n = 0;
	while ( ( n = std::fread( buf, 1, sizeof( buf ), p ) ) > 0 ) {
		out.append( buf, n );
	}
	pclose( p );
	return out;
}

// The one run record under `dir`/runs.
std::string RunRecordPath( const std::string &dir ) {
	const std::string found = RunCommand( "ls " + dir + "/runs/run-*.txt 2>/dev/null" );
	return found.substr( 0, found.find( '\n' ) );
}

// An X window dump of the whole screen, as 8-bit RGB.
struct Screen {
	int width = 0, height = 0;
	std::vector<uint8_t> rgb;

	bool Read( const std::string &xwd ) {
		auto card = [&]( size_t i ) {
			const uint8_t *p = reinterpret_cast<const uint8_t *>( xwd.data() ) + i * 4;
			return static_cast<uint32_t>( p[0] ) << 24 | p[1] << 16 | p[2] << 8 | p[3];
		};
		if ( xwd.size() < 100 ) {
			return false;
		}
		const uint32_t headerSize = card( 0 ), format = card( 2 ), byteOrder = card( 7 ), bitsPerPixel = card( 11 ),
					   bytesPerLine = card( 12 ), redMask = card( 14 ), greenMask = card( 15 ), blueMask = card( 16 ),
					   colours = card( 19 );
		width = static_cast<int>( card( 4 ) );
		height = static_cast<int>( card( 5 ) );
		const size_t data = headerSize + colours * 12;
		const uint32_t bytesPerPixel = bitsPerPixel / 8;
		if ( format != 2 || ( bitsPerPixel != 24 && bitsPerPixel != 32 ) || bytesPerLine < bytesPerPixel * card( 4 ) || xwd.size() < data + static_cast<size_t>( bytesPerLine ) * height ) {
			return false;
		}
		auto channel = [&]( uint32_t pixel, uint32_t mask ) {
			int shift = 0;
			while ( mask != 0 && ( mask & 1 ) == 0 ) {
				mask >>= 1;
				++shift;
			}
			return static_cast<uint8_t>( ( pixel >> shift ) & 0xFF );
		};
		rgb.resize( static_cast<size_t>( width ) * height * 3 );
		for ( int y = 0; y < height; ++y ) {
			for ( int x = 0; x < width; ++x ) {
				const uint8_t *p = reinterpret_cast<const uint8_t *>( xwd.data() ) + data + y * bytesPerLine + x * bytesPerPixel;
				uint32_t pixel = 0;
				for ( uint32_t b = 0; b < bytesPerPixel; ++b ) {
					// Byte order 0 is least significant byte first.
					pixel |= static_cast<uint32_t>( p[b] ) << ( 8 * ( byteOrder == 0 ? b : bytesPerPixel - 1 - b ) );
				}
				uint8_t *out = &rgb[( static_cast<size_t>( y ) * width + x ) * 3];
				out[0] = channel( pixel, redMask );
				out[1] = channel( pixel, greenMask );
				out[2] = channel( pixel, blueMask );
			}
		}
		return true;
	}
	bool IsBar( int x, int y ) const {
		const uint8_t *p = &rgb[( static_cast<size_t>( y ) * width + x ) * 3];
		return p[0] == 24 && p[1] == 24 && p[2] == 24;
	}
	std::string Describe( int x, int y ) const {
		const uint8_t *p = &rgb[( static_cast<size_t>( y ) * width + x ) * 3];
		return std::to_string( x ) + "," + std::to_string( y ) + "=(" + std::to_string( p[0] ) + " " + std::to_string( p[1] ) + " " + std::to_string( p[2] ) + ") ";
	}
};

class WindowOnXvfb : public testing::Test {
protected:
	void SetUp() override {
		for ( const char *program : { "Xvfb", "xdotool", "xwd" } ) {
			if ( !OnPath( program ) ) {
				GTEST_SKIP() << program << " is not installed";
			}
		}
		int fds[2];
		ASSERT_EQ( pipe( fds ), 0 );
		// Xvfb picks a free display and writes its number to the pipe.
		m_xvfb = Spawn( { "Xvfb", "-displayfd", "9", "-screen", "0", "1280x800x24", "-nolisten", "tcp" }, {},
			m_dir.File( "xvfb.log" ), fds[1], 9 );
		close( fds[1] );
		ASSERT_GT( m_xvfb, 0 );
		std::string number;
		struct pollfd p {
			fds[0], POLLIN, 0
		};
		while ( poll( &p, 1, 20000 ) > 0 ) {
			char c = 0;
			if ( read( fds[0], &c, 1 ) != 1 || c == '\n' ) {
				break;
			}
			number += c;
		}
		close( fds[0] );
		ASSERT_FALSE( number.empty() ) << ReadText( m_dir.File( "xvfb.log" ) );
		m_display = ":" + number;
	}
	void TearDown() override {
		Stop( m_game );
		if ( m_xvfb > 0 ) {
			kill( m_xvfb, SIGTERM );
			if ( WaitFor( m_xvfb, 50 ) == -1 ) {
				Stop( m_xvfb );
			}
		}
	}

	std::string X( const std::string &args ) { return RunCommand( "DISPLAY=" + m_display + " " + args + " 2>/dev/null" ); }

	bool WaitForLine( const std::string &line ) { return WaitForLines( line, 1 ); }

	// Counts the lines of the game's stderr equal to `line`, waiting until
	// there are at least `count`.
	bool WaitForLines( const std::string &line, int count ) {
		for ( int i = 0; i < 200; ++i ) {
			const std::string text = std::string( "\n" ).append( ReadText( m_dir.File( "game.err" ) ) );
			int seen = 0;
			for ( size_t at = text.find( "\n" + line + "\n" ); at != std::string::npos;
				  at = text.find( "\n" + line + "\n", at + 1 ) ) {
				++seen;
			}
			if ( seen >= count ) {
				return true;
			}
			usleep( 50000 );
		}
		return false;
	}

	// Starts the game in a window of design size; returns the window's id.
	std::string StartGame() {
		m_game = Spawn( { std::string( FELBROOK_BINARY_DIR ) + "/felbrook", "--data-dir", m_dir.File( "data" ),
							"--window-scale", "1" },
			{ "DISPLAY=" + m_display, "FELBROOK_LOG_EVENTS=1", "SDL_AUDIODRIVER=dummy",
				// In a sanitised build, the X, D-Bus and GL libraries keep
				// allocations to the end that are not the game's leaks.
				"ASAN_OPTIONS=detect_leaks=0" },
			m_dir.File( "game.err" ) );
		return m_game > 0 ? FindWindow( "Felbrook" ) : "";
	}

	// The id of the window titled `name` once it appears; empty if it does not.
	// A loaded machine (a parallel test run, a sanitised build) may take many
	// seconds to map a window, so the search waits up to a minute, and up to
	// three while the game that should show it is still running.
	std::string FindWindow( const std::string &name ) {
		for ( int i = 0; i < 3600; ++i ) {
			const std::string ids = X( "xdotool search --onlyvisible --name '^" + name + "$'" );
			if ( !ids.empty() ) {
				return ids.substr( 0, ids.find( '\n' ) );
			}
			if ( i >= 1200 && !GameRunning() ) {
				break;
			}
			usleep( 50000 );
		}
		return "";
	}

	// Whether the game's process is there and not yet ended (a zombie has ended).
	bool GameRunning() const {
		if ( m_game <= 0 ) {
			return false;
		}
		const std::string stat = ReadText( "/proc/" + std::to_string( m_game ) + "/stat" );
		const size_t close = stat.rfind( ')' );
		return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
	}

	// What the game said, and where it stands, when its window did not show.
	std::string WhyNoWindow() {
		std::string why = ReadText( m_dir.File( "game.err" ) );
		if ( GameRunning() ) {
			why += "\nthe game still runs; windows of its name, mapped or not: [" + X( "xdotool search --name '^Felbrook$'" ) + "]";
			why += "\nits main thread: " + RunCommand( "gdb -p " + std::to_string( m_game ) + " -batch -ex 'thread apply 1 bt 20' 2>&1 | grep -E '^#'" );
		} else {
			why += "\nthe game is not running";
		}
		return why;
	}

	// Clicks at design points of the 360 x 640 window (y from the bottom).
	void Click( const std::string &id, int x, int y ) {
		X( "xdotool mousemove --window " + id + " " + std::to_string( x ) + " " + std::to_string( 640 - y ) + " click 1" );
	}
	void Drag( const std::string &id, const std::vector<std::pair<int, int>> &path ) {
		std::string cmd = "xdotool mousemove --window " + id + " " + std::to_string( path[0].first ) + " " + std::to_string( 640 - path[0].second ) + " mousedown 1";
		for ( const auto &p : path ) {
			cmd += " sleep 0.1 mousemove --window " + id + " " + std::to_string( p.first ) + " " + std::to_string( 640 - p.second );
		}
		X( cmd + " mouseup 1" );
	}

	// Past the logo to the title, into an easy game, a drag across the
	// board, and the game cut off with no chance to write anything more;
	// returns its run record's path.
	std::string PlayAndCutOff( const std::string &id ) {
		usleep( 13000000 );
		Click( id, 240, 230 );
		usleep( 2500000 );
		Click( id, 180, 410 );
		usleep( 6000000 );
		Drag( id, { { 55, 155 }, { 105, 155 }, { 155, 155 }, { 155, 205 } } );
		usleep( 2500000 );
		kill( m_game, SIGKILL );
		waitpid( m_game, nullptr, 0 );
		m_game = -1;
		return RunRecordPath( m_dir.File( "data" ) );
	}

	// Changes the last save's state hash (its line's last word) in `record`,
	// so that the record no longer plays back to it; returns the new text.
	std::string BreakLastSave( const std::string &record ) {
		std::string text = ReadText( record );
		const size_t mark = text.rfind( "#! at " );
		const size_t lineEnd = mark == std::string::npos ? mark : text.find( '\n', mark );
		if ( lineEnd == std::string::npos || text.substr( mark, lineEnd - mark ).find( " play " ) == std::string::npos ) {
			ADD_FAILURE() << "no save in play in " << text;
			return text;
		}
		const size_t hash = text.rfind( ' ', lineEnd ) + 1;
		text.replace( hash, lineEnd - hash, text.compare( hash, lineEnd - hash, "0000000000000000" ) == 0 ? "0000000000000001" : "0000000000000000" );
		FILE *f = std::fopen( record.c_str(), "w" );
		EXPECT_NE( f, nullptr );
		if ( f != nullptr ) {
			std::fputs( text.c_str(), f );
			std::fclose( f );
		}
		return text;
	}

	// The rest of the game's stderr line that starts with `said`, once it is there.
	std::string WaitForLineAfter( const std::string &said ) {
		for ( int i = 0; i < 1200; ++i ) {
			const std::string err = ReadText( m_dir.File( "game.err" ) );
			const size_t at = err.find( said );
			if ( at != std::string::npos && err.find( '\n', at ) != std::string::npos ) {
				return err.substr( at + said.size(), err.find( '\n', at ) - at - said.size() );
			}
			usleep( 50000 );
		}
		return "";
	}

	// Past the logo of a game started afresh (by then the window of the run
	// that failed is long gone), a click on the title's start is taken.
	void ExpectAFreshStart( pid_t game ) {
		usleep( 13000000 );
		const std::string id = FindWindow( "Felbrook" );
		ASSERT_FALSE( id.empty() ) << WhyNoWindow();
		EXPECT_EQ( m_game, game );
		Click( id, 240, 230 );
		EXPECT_TRUE( WaitForLine( "felbrook: touch ended 240.0 230.0" ) ) << ReadText( m_dir.File( "game.err" ) );
		const std::string err = ReadText( m_dir.File( "game.err" ) );
		EXPECT_EQ( err.find( "the last run is back" ), std::string::npos ) << err;
	}

	// Asks the game to quit and expects a clean exit.
	void QuitGame() {
		kill( m_game, SIGTERM );
		const int status = WaitFor( m_game, 100 );
		m_game = -1;
		ASSERT_NE( status, -1 ) << "the game did not quit";
		EXPECT_TRUE( WIFEXITED( status ) && WEXITSTATUS( status ) == 0 ) << ReadText( m_dir.File( "game.err" ) );
	}

	TempDir m_dir;
	pid_t m_xvfb = -1, m_game = -1;
	std::string m_display;
};

} // namespace

TEST_F( WindowOnXvfb, TheDesignAreaIsLetterBoxedAndClicksArriveInDesignUnits ) {
	const std::string id = StartGame();
	ASSERT_FALSE( id.empty() ) << WhyNoWindow();
	EXPECT_NE( X( "xdotool getwindowgeometry " + id ).find( "Geometry: 360x640" ), std::string::npos );

	// Wider than the design: 120-pixel bars on both sides.
	X( "xdotool windowsize " + id + " 600 640" );
	int left = 0, top = 0;
	Screen screen;
	bool letterBoxed = false;
	std::string wrong = "no screenshot";
	for ( int attempt = 0; attempt < 100 && !letterBoxed; ++attempt ) {
		usleep( 50000 );
		const std::string geometry = X( "xdotool getwindowgeometry --shell " + id );
		if ( std::sscanf( geometry.c_str() + geometry.find( "X=" ), "X=%d\nY=%d", &left, &top ) != 2 ) {
			continue;
		}
		const std::string shot = X( "xwd -root -silent" );
		if ( !screen.Read( shot ) || left + 600 > screen.width || top + 640 > screen.height ) {
			continue;
		}
		wrong.clear();
		for ( int y : { 0, 320, 639 } ) {
			for ( int x : { 0, 60, 119, 480, 540, 599 } ) {
				wrong += screen.IsBar( left + x, top + y ) ? "" : "bar expected at " + screen.Describe( left + x, top + y );
			}
			for ( int x : { 120, 180, 300, 420, 479 } ) {
				wrong += !screen.IsBar( left + x, top + y ) ? "" : "design area expected at " + screen.Describe( left + x, top + y );
			}
		}
		letterBoxed = wrong.empty();
	}
	EXPECT_TRUE( letterBoxed ) << "window at " << left << "," << top << ": " << wrong;

	X( "xdotool mousemove --window " + id + " 300 320 click 1" );
	EXPECT_TRUE( WaitForLine( "felbrook: touch began 180.0 320.0" ) );
	EXPECT_TRUE( WaitForLine( "felbrook: touch ended 180.0 320.0" ) );
	X( "xdotool mousemove --window " + id + " 156 576 mousedown 1 mousemove --window " + id + " 444 64 mouseup 1" );
	EXPECT_TRUE( WaitForLine( "felbrook: touch began 36.0 64.0" ) );
	EXPECT_TRUE( WaitForLine( "felbrook: touch moved 324.0 576.0" ) );
	EXPECT_TRUE( WaitForLine( "felbrook: touch ended 324.0 576.0" ) );
	// Other buttons are not the touch.
	X( "xdotool mousemove --window " + id + " 200 200 click 3" );
	X( "xdotool mousemove --window " + id + " 250 250 click 1" );
	EXPECT_TRUE( WaitForLine( "felbrook: touch ended 130.0 390.0" ) );
	EXPECT_EQ( ReadText( m_dir.File( "game.err" ) ).find( "touch began 80.0 440.0" ), std::string::npos );

	// Asked to quit, the game closes its window and exits cleanly.
	QuitGame();
}

TEST_F( WindowOnXvfb, LosingFocusOrHidingTheWindowSendsTheGameToTheBackground ) {
	if ( !OnPath( "xlogo" ) ) {
		GTEST_SKIP() << "xlogo is not installed";
	}
	const std::string id = StartGame();
	ASSERT_FALSE( id.empty() ) << WhyNoWindow();
	// A second window to take the focus.
	const pid_t other = Spawn( { "xlogo" }, { "DISPLAY=" + m_display }, m_dir.File( "xlogo.err" ) );
	const std::string otherId = FindWindow( "xlogo" );
	ASSERT_FALSE( otherId.empty() );
	X( "xdotool windowfocus --sync " + id );
	X( "xdotool windowfocus --sync " + otherId );
	EXPECT_TRUE( WaitForLines( "felbrook: background", 1 ) );
	// Hidden while already in the background: no second hook.
	X( "xdotool windowunmap --sync " + id );
	X( "xdotool windowmap --sync " + id );
	EXPECT_TRUE( WaitForLines( "felbrook: foreground", 1 ) );
	// Focused while already in the foreground: no second hook either.
	X( "xdotool windowfocus --sync " + id );
	X( "xdotool windowfocus --sync " + otherId );
	EXPECT_TRUE( WaitForLines( "felbrook: background", 2 ) );
	X( "xdotool windowfocus --sync " + id );
	EXPECT_TRUE( WaitForLines( "felbrook: foreground", 2 ) );
	const std::string log = ReadText( m_dir.File( "game.err" ) );
	std::string hooks;
	for ( size_t at = log.find( "felbrook: " ); at != std::string::npos; at = log.find( "felbrook: ", at + 1 ) ) {
		const std::string line = log.substr( at, log.find( '\n', at ) - at );
		if ( line == "felbrook: background" || line == "felbrook: foreground" ) {
			hooks += line.substr( 10, 1 );
		}
	}
	EXPECT_EQ( hooks, "bfbf" ) << log;
	kill( other, SIGTERM );
	WaitFor( other, 50 );
	Stop( other );
	QuitGame();
}

TEST_F( WindowOnXvfb, AFrameIsPresentedOnlyAfterALogicStep ) {
	const std::string out = X( "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + std::string( FELBROOK_BINARY_DIR ) + "/felbrook --window-scale 1 --data-dir " + m_dir.File( "data" ) + " --frames 240 --stats" );
	const size_t at = out.find( "\"presents_per_step\":" );
	ASSERT_NE( at, std::string::npos ) << out;
	const double perStep = std::atof( out.c_str() + at + 20 );
	EXPECT_LE( perStep, 1.0 ) << out;
	EXPECT_GT( perStep, 0.5 ) << out; // and the game still shows its frames
}

// A run stopped by --frames on a periodic save's frame marks that save once.
TEST_F( WindowOnXvfb, ARunStoppedByItsFrameCountMarksEachSaveOnce ) {
	X( "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + std::string( FELBROOK_BINARY_DIR ) + "/felbrook --window-scale 1 --data-dir " + m_dir.File( "data" ) + " --frames 240" );
	std::vector<std::string> records;
	for ( const auto &e : std::filesystem::directory_iterator( m_dir.File( "data/runs" ) ) ) {
		if ( e.path().extension() == ".txt" ) {
			records.push_back( e.path().string() );
		}
	}
	ASSERT_EQ( records.size(), 1u );
	const std::string text = ReadText( records[0] );
	std::vector<long> marks;
	for ( size_t at = text.find( "#! at " ); at != std::string::npos; at = text.find( "#! at ", at + 1 ) ) {
		marks.push_back( std::atol( text.c_str() + at + 6 ) );
	}
	const std::vector<long> expected = { 120, 240 };
	EXPECT_EQ( marks, expected ) << text;
}

TEST_F( WindowOnXvfb, ALiveRunIsRecordedComesBackAfterItIsCutOffAndItsRecordReplaysHeadlessToItsLastState ) {
	std::string id = StartGame();
	ASSERT_FALSE( id.empty() ) << WhyNoWindow();
	const std::string record = PlayAndCutOff( id );
	ASSERT_FALSE( record.empty() );
	const std::string cut = ReadText( record );
	ASSERT_NE( cut.find( " down " ), std::string::npos ) << cut;
	ASSERT_EQ( cut.find( "#! end" ), std::string::npos ) << cut;

	// Started again, it comes back at its last save, and plays on by the mouse.
	id = StartGame();
	ASSERT_FALSE( id.empty() ) << WhyNoWindow();
	ASSERT_TRUE( WaitForLine( "felbrook: the last run is back at frame " + cut.substr( cut.rfind( "#! at " ) + 6, cut.find( ' ', cut.rfind( "#! at " ) + 6 ) - cut.rfind( "#! at " ) - 6 ) ) )
		<< ReadText( m_dir.File( "game.err" ) );
	Drag( id, { { 205, 255 }, { 255, 255 }, { 255, 305 } } );
	EXPECT_TRUE( WaitForLine( "felbrook: touch ended 255.0 305.0" ) );
	usleep( 500000 );
	QuitGame();
	const std::string err = ReadText( m_dir.File( "game.err" ) );
	const size_t stateAt = err.find( "felbrook: state " );
	ASSERT_NE( stateAt, std::string::npos ) << err;
	const std::string live = err.substr( stateAt + 16, err.find( '\n', stateAt ) - stateAt - 16 );

	// The same file, gone on from where it came back, and ended by the quit.
	const std::string whole = ReadText( record );
	EXPECT_EQ( whole.compare( 0, cut.rfind( '\n' ) + 1, cut, 0, cut.rfind( '\n' ) + 1 ), 0 );
	EXPECT_NE( whole.find( " foreground " ), std::string::npos );
	const size_t end = whole.find( "#! end quit " );
	ASSERT_NE( end, std::string::npos ) << whole;
	const long frames = std::atol( whole.c_str() + end + 12 );
	// Played headless, the record reaches the state the window ended in.
	{
		FILE *f = std::fopen( m_dir.File( "replay.txt" ).c_str(), "w" );
		ASSERT_NE( f, nullptr );
		std::fprintf( f, "%s%ld dump\n", whole.c_str(), frames - 1 );
		std::fclose( f );
	}
	const std::string out = RunCommand( std::string( FELBROOK_BINARY_DIR ) + "/felbrook --replay " + m_dir.File( "replay.txt" ) + " --data-dir " + m_dir.File( "headless" ) + " 2>&1" );
	const size_t audio = out.find( ",\"audio\":" );
	ASSERT_NE( audio, std::string::npos ) << out;
	EXPECT_EQ( out.substr( 0, audio ) + "}", live );
	EXPECT_NE( live.find( "\"m_SceneState\":257" ), std::string::npos ) << "the run went into a game: " << live;
}

TEST_F( WindowOnXvfb, AReplayWatchedInTheWindowPlaysAsItDoesHeadlessAndIsNoRunOfItsOwn ) {
	{
		FILE *f = std::fopen( m_dir.File( "watch.txt" ).c_str(), "w" );
		ASSERT_NE( f, nullptr );
		std::fputs( "30 down 180 320\n32 up 180 320\n90 dump\n91 quit\n", f );
		std::fclose( f );
	}
	const std::string game = std::string( FELBROOK_BINARY_DIR ) + "/felbrook --seed 4 --replay " + m_dir.File( "watch.txt" );
	const std::string watched = X( "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + game + " --window --window-scale 1 --data-dir " + m_dir.File( "watched" ) );
	const std::string headless = RunCommand( game + " --data-dir " + m_dir.File( "headless" ) + " 2>/dev/null" );
	EXPECT_NE( headless.find( "\"frame\":90," ), std::string::npos ) << headless;
	EXPECT_EQ( watched, headless );
	EXPECT_TRUE( RunRecordPath( m_dir.File( "watched" ) ).empty() );
}

TEST_F( WindowOnXvfb, ARecordThatDoesNotPlayBackToItsSaveIsSetAsideAndTheGameStartsAgainAfresh ) {
	const std::string id = StartGame();
	ASSERT_FALSE( id.empty() ) << WhyNoWindow();
	const std::string record = PlayAndCutOff( id );
	ASSERT_FALSE( record.empty() );
	const std::string text = BreakLastSave( record );

	// The same process starts again from the beginning, the record kept aside as it was.
	StartGame();
	const pid_t game = m_game;
	const std::string aside = WaitForLineAfter( "felbrook: the last run's record is not restored: it did not play back to the state it saved; it is kept as " );
	ASSERT_EQ( aside.rfind( record + ".bad-", 0 ), 0u ) << ReadText( m_dir.File( "game.err" ) );
	EXPECT_EQ( ReadText( aside ), text );
	ExpectAFreshStart( game );
	QuitGame();
}

TEST_F( WindowOnXvfb, ARecordThatDoesNotPlayBackAndCannotBeSetAsideIsLeftAndTheGameStartsAgainOnce ) {
	const std::string id = StartGame();
	ASSERT_FALSE( id.empty() ) << WhyNoWindow();
	const std::string record = PlayAndCutOff( id );
	ASSERT_FALSE( record.empty() );
	const std::string text = BreakLastSave( record );
	// A folder nothing may be renamed in, not even by root.
	const std::string runs = m_dir.File( "data" ) + "/runs";
	if ( std::system( ( "chattr +i " + runs + " 2>/dev/null" ).c_str() ) != 0 ) {
		GTEST_SKIP() << "chattr cannot make " << runs << " immutable here";
	}
	struct Mutable {
		std::string dir;
		~Mutable() { (void)std::system( ( "chattr -i " + dir ).c_str() ); }
	} keep{ runs };

	StartGame();
	const pid_t game = m_game;
	EXPECT_NE( WaitForLineAfter( "felbrook: the last run's record " + record + " is not restored: it did not play back to the state it saved (and it cannot be set aside: " ), "" )
		<< ReadText( m_dir.File( "game.err" ) );
	EXPECT_NE( WaitForLineAfter( "felbrook: the last run's record " + record + " is left as it is" ), "" ) << ReadText( m_dir.File( "game.err" ) );
	ExpectAFreshStart( game );
	QuitGame();
	EXPECT_EQ( ReadText( record ), text );
	// It started again once: one failed play back, not one a start.
	const std::string err = ReadText( m_dir.File( "game.err" ) );
	EXPECT_EQ( err.find( "did not play back" ), err.rfind( "did not play back" ) ) << err;
}

TEST_F( WindowOnXvfb, ASecondCopyStartedWhileTheFirstPlaysNeverTakesItsRunAndRecordsItsOwn ) {
	const std::string id = StartGame();
	ASSERT_FALSE( id.empty() ) << WhyNoWindow();
	// The first copy has saved its run a few times by now.
	usleep( 5000000 );
	const std::string record = RunRecordPath( m_dir.File( "data" ) );
	ASSERT_FALSE( record.empty() );
	const std::string before = ReadText( record );
	ASSERT_NE( before.find( "#! at " ), std::string::npos ) << before;
	const pid_t second = Spawn( { std::string( FELBROOK_BINARY_DIR ) + "/felbrook", "--data-dir", m_dir.File( "data" ), "--window-scale", "1" },
		{ "DISPLAY=" + m_display, "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0" }, m_dir.File( "second.err" ) );
	ASSERT_GT( second, 0 );
	const std::string said = "felbrook: the last run's record is not restored: " + record + " is another copy of the game's live run; this copy starts a run of its own";
	bool refused = false;
	for ( int i = 0; i < 1200 && !refused; ++i ) {
		refused = ReadText( m_dir.File( "second.err" ) ).find( said ) != std::string::npos;
		usleep( 50000 );
	}
	EXPECT_TRUE( refused ) << ReadText( m_dir.File( "second.err" ) );
	const std::string secondErr = ReadText( m_dir.File( "second.err" ) );
	EXPECT_EQ( secondErr.find( "the last run is back" ), std::string::npos ) << secondErr;
	usleep( 3000000 );
	kill( second, SIGTERM );
	EXPECT_NE( WaitFor( second, 100 ), -1 );
	QuitGame();
	// The first copy's record is its own, whole, ended by its own quit; the
	// second's is another file.
	const std::string after = ReadText( record );
	EXPECT_EQ( after.compare( 0, before.size(), before ), 0 );
	EXPECT_EQ( after.find( "#! felbrook-run" ), after.rfind( "#! felbrook-run" ) ) << after;
	EXPECT_NE( after.find( "#! end quit " ), std::string::npos ) << after;
	const std::string all = RunCommand( "ls " + m_dir.File( "data" ) + "/runs/" );
	EXPECT_EQ( std::count( all.begin(), all.end(), '\n' ), 2 ) << all;
}

TEST_F( WindowOnXvfb, ARestoreOfALongRecordAnswersSigtermAndLeavesTheRecordForTheNextStart ) {
	// This build's header, from a headless run, then a day of play saved
	// every 2 s: the longest record a window plays back.
	const std::string header = m_dir.File( "header.txt" );
	RunCommand( std::string( FELBROOK_BINARY_DIR ) + "/felbrook --headless --frames 1 --data-dir " + m_dir.File( "h" ) + " --record " + header );
	std::string text = ReadText( header );
	text = text.substr( 0, text.find( "#! at " ) );
	ASSERT_NE( text.find( "#! settings" ), std::string::npos ) << text;
	const long savedAt = static_cast<long>( std::time( nullptr ) ) - 30;
	for ( long f = 120; f <= 24L * 60 * 60 * 60; f += 120 ) {
		text += "#! at " + std::to_string( f ) + " " + std::to_string( savedAt ) + " play 0000000000000000\n";
	}
	ASSERT_EQ( std::system( ( "mkdir -p " + m_dir.File( "data/runs" ) ).c_str() ), 0 );
	const std::string record = m_dir.File( "data/runs/run-000000001-20270101T000000Z-1.txt" );
	{
		std::ofstream( record ) << text;
	}
	m_game = Spawn( { std::string( FELBROOK_BINARY_DIR ) + "/felbrook", "--data-dir", m_dir.File( "data" ), "--window-scale", "1" },
		{ "DISPLAY=" + m_display, "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0" }, m_dir.File( "game.err" ) );
	ASSERT_GT( m_game, 0 );
	ASSERT_TRUE( WaitForLine( "felbrook: the last run plays back to frame 5184000" ) ) << ReadText( m_dir.File( "game.err" ) );
	kill( m_game, SIGTERM );
	const int status = WaitFor( m_game, 100 );
	ASSERT_NE( status, -1 ) << "the restore did not answer SIGTERM";
	m_game = -1;
	const std::string err = ReadText( m_dir.File( "game.err" ) );
	EXPECT_TRUE( WIFEXITED( status ) && WEXITSTATUS( status ) == 0 ) << err;
	EXPECT_NE( err.find( "closed while the last run played back" ), std::string::npos ) << err;
	EXPECT_EQ( ReadText( record ), text ) << "the record stays for the next start";
}
