/*
 * Turns the command line into an Options struct and keeps the moment the process began.
 * ParseOptions walks the arguments once, reading numbers through ParseLong and ParseFloat, and
 * stops at the first mistake with a message in the ParseResult. Rules that join several options
 * are checked after the walk, when the order they came in no longer matters. Callers must look at
 * `ok` first, because a failed parse leaves the options partly filled.
 */
#include "platform/common/Options.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

// Wider than long where long has 32 bits (the browser build): there every
// seed strtol can read fits.
const long long kMaxSeed = 4294967295LL;

// Steady rather than wall time, so a change of the system's clock cannot make the elapsed time
// jump or turn negative.
const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();

// The whole text must be one decimal number: "60" passes, while "60x" stops strtol at the x and is
// refused. `out` is written only on success. Signs pass, so each caller checks its own range.
bool ParseLong( const char *text, long &out ) {
	if ( text == nullptr || *text == '\0' ) {
		return false;
	}
	// strtol sets errno on overflow but never clears it: a value left by an earlier call would
	// refuse a good number.
	errno = 0;
	char *end = nullptr;
	const long v = std::strtol( text, &end, 10 );
	if ( errno != 0 || end == text || *end != '\0' ) {
		return false;
	}
	out = v;
	return true;
}

// Same rules as ParseLong, but strtof also reads "nan" and "inf", so the caller's range check has
// to turn those away.
bool ParseFloat( const char *text, float &out ) {
	if ( text == nullptr || *text == '\0' ) {
		return false;
	}
	errno = 0;
	char *end = nullptr;
	const float v = std::strtof( text, &end );
	if ( errno != 0 || end == text || *end != '\0' ) {
		return false;
	}
	out = v;
	return true;
}

} // namespace

double MicrosSinceProcessStart() {
	return std::chrono::duration<double, std::micro>( std::chrono::steady_clock::now() - g_processStart ).count();
}

// Kept by hand beside ParseOptions: a new option needs a branch there and a line here.
const char *UsageText() {
	return "usage: felbrook [options]\n"
		   "  --headless            run without a window or audio device\n"
		   "  --frames N            run N frames, then exit\n"
		   "  --replay FILE         timed input and checks, one event a line, or a run's\n"
		   "                        record; headless unless --window\n"
		   "  --window              show the replay in a window at normal speed\n"
		   "  --shots DIR           where the replay's shots go (else beside the replay)\n"
		   "  --record FILE         headless: keep the run's record (as a window run keeps\n"
		   "                        its own under the data folder's runs/)\n"
		   "  --stats               print frame costs as a last JSON line\n"
		   "  --seed N              reproducible random numbers and clock\n"
		   "  --autoplay            let the bot play\n"
		   "  --data-dir DIR        where settings and saves live\n"
		   "  --assets DIR          where pictures and sounds are read from\n"
		   "  --lang ja|en          override the device language\n"
		   "  --window-scale S      window size as a multiple of 360 x 640\n"
		   "  --help-url URL        the help page opened from the title\n"
		   "  --help                this text\n";
}

// Fills `out` over the values it already holds; an option given twice keeps the last value.
ParseResult ParseOptions( int argc, char **argv, Options &out ) {
	ParseResult r;
	for ( int i = 1; i < argc; ++i ) {
		const char *arg = argv[i];
		// Only a look ahead, null at the last argument. A plain switch leaves it alone, and it is
		// then read as the next option.
		const char *value = ( i + 1 < argc ) ? argv[i + 1] : nullptr;
		auto needValue = [&]( const char *name ) -> bool {
			if ( value == nullptr ) {
				r.ok = false;
				r.error = std::string( name ) + " needs a value";
				return false;
			}
			// An empty name would quietly mean "the default" (the real data folder).
			if ( *value == '\0' ) {
				r.ok = false;
				r.error = std::string( name ) + " needs a value, not an empty one";
				return false;
			}
			// Steps over the value so that the loop does not read it as an option: in "--frames 60
			// --stats", i goes from 1 to 2 here and the loop moves on to 3.
			++i;
			return true;
		};
		if ( std::strcmp( arg, "--headless" ) == 0 ) {
			out.headless = true;
		} else if ( std::strcmp( arg, "--window" ) == 0 ) {
			out.window = true;
		} else if ( std::strcmp( arg, "--stats" ) == 0 ) {
			out.stats = true;
		} else if ( std::strcmp( arg, "--autoplay" ) == 0 ) {
			out.autoplay = true;
		} else if ( std::strcmp( arg, "--help" ) == 0 || std::strcmp( arg, "-h" ) == 0 ) {
			out.showHelp = true;
		} else if ( std::strcmp( arg, "--frames" ) == 0 ) {
			if ( !needValue( arg ) ) {
				return r;
			}
			// The number is stored before its range is checked, so "--frames -5" fails with -5
			// left in out.frames. The default of -1 cannot be asked for by hand.
			if ( !ParseLong( value, out.frames ) || out.frames < 0 ) {
				r.ok = false;
				r.error = std::string( "bad value for --frames: " ) + value;
				return r;
			}
		} else if ( std::strcmp( arg, "--seed" ) == 0 ) {
			if ( !needValue( arg ) ) {
				return r;
			}
			// The seed is the seeded clock's first second, so it stays a time.
			if ( !ParseLong( value, out.seed ) || out.seed < 0 || static_cast<long long>( out.seed ) > kMaxSeed ) {
				r.ok = false;
				r.error = std::string( "bad value for --seed (0 to 4294967295): " ) + value;
				return r;
			}
			// A flag of its own, because 0 is a valid seed and also the default.
			out.seeded = true;
		} else if ( std::strcmp( arg, "--window-scale" ) == 0 ) {
			if ( !needValue( arg ) ) {
				return r;
			}
			// Written as "not inside the range" so that NaN is refused: every comparison with NaN
			// is false, and a test for "below or above" would let it through.
			if ( !ParseFloat( value, out.windowScale ) || !( out.windowScale >= 0.25f && out.windowScale <= 8.0f ) ) {
				r.ok = false;
				r.error = std::string( "bad value for --window-scale (0.25 to 8): " ) + value;
				return r;
			}
		} else if ( std::strcmp( arg, "--lang" ) == 0 ) {
			if ( !needValue( arg ) ) {
				return r;
			}
			if ( std::strcmp( value, "ja" ) != 0 && std::strcmp( value, "en" ) != 0 ) {
				r.ok = false;
				r.error = std::string( "bad value for --lang (ja or en): " ) + value;
				return r;
			}
			out.lang = value;
		} else if ( std::strcmp( arg, "--replay" ) == 0 ) {
			if ( !needValue( arg ) ) {
				return r;
			}
			out.replayFile = value;
		} else if ( std::strcmp( arg, "--shots" ) == 0 ) {
			if ( !needValue( arg ) ) {
				return r;
			}
			out.shotsDir = value;
		} else if ( std::strcmp( arg, "--record" ) == 0 ) {
			if ( !needValue( arg ) ) {
				return r;
			}
			out.recordFile = value;
		} else if ( std::strcmp( arg, "--data-dir" ) == 0 ) {
			if ( !needValue( arg ) ) {
				return r;
			}
			out.dataDir = value;
		} else if ( std::strcmp( arg, "--assets" ) == 0 ) {
			if ( !needValue( arg ) ) {
				return r;
			}
			out.assetDir = value;
		} else if ( std::strcmp( arg, "--help-url" ) == 0 ) {
			if ( !needValue( arg ) ) {
				return r;
			}
			out.helpUrl = value;
		} else {
			r.ok = false;
			r.error = std::string( "unknown option: " ) + arg;
			return r;
		}
	}
	if ( out.headless && out.window ) {
		r.ok = false;
		r.error = "--headless and --window exclude each other";
	} else if ( out.window && out.replayFile.empty() ) {
		r.ok = false;
		r.error = "--window shows a replay: give it with --replay";
	} else if ( !out.replayFile.empty() && !out.window ) {
		// A replay plays headless unless it is to be watched.
		out.headless = true;
	}
	// Comes after a replay has turned headless on, so --record with --replay needs no --headless.
	// Testing r.ok keeps an earlier message from being overwritten.
	if ( r.ok && !out.recordFile.empty() && !out.headless ) {
		r.ok = false;
		r.error = "--record is for headless runs (a window keeps its runs under the data folder)";
	}
	return r;
}

} // namespace plat
