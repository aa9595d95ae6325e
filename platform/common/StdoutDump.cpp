/*
 * Prints and flushes one line, then checks both the flush and the stream's error flag.
 */
#include "platform/common/StdoutDump.h"

#include <cstdio>

namespace plat {

bool PrintDumpLine( const std::string &line, const eng::ReplayEvent &e ) {
	std::printf( "%s\n", line.c_str() );
	if ( std::fflush( stdout ) != 0 || std::ferror( stdout ) ) {
		std::fprintf( stderr, "felbrook: could not write the dump of frame %ld (replay line %d)\n", e.frame, e.line );
		// The error flag is sticky: left set, it would fail every later line.
		std::clearerr( stdout );
		return false;
	}
	return true;
}

} // namespace plat
