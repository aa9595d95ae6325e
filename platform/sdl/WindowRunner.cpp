// Stand-in until the desktop window lands: report that no window exists.
#include "platform/sdl/WindowRunner.h"

#include <cstdio>

namespace plat {

int RunWindow( const Options &, eng::Application & ) {
	std::fprintf( stderr, "felbrook: the desktop window is not built yet; use --headless\n" );
	return 1;
}

} // namespace plat
