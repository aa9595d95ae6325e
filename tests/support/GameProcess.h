#pragma once
// Runs the built felbrook executable as a script or a player would, and
// reads the JSON lines its replays and runs print.

#include <cstdio>
#include <string>
#include <sys/wait.h>

struct GameProcessResult {
	int exitCode = -1; // -1 when it did not exit normally
	std::string out; // everything it printed on stdout
};

// Runs a shell command line and keeps what it prints on stdout.
inline GameProcessResult RunShell( const std::string &cmd ) {
	GameProcessResult r;
	FILE *p = popen( cmd.c_str(), "r" );
	if ( p == nullptr ) {
		return r;
	}
	char buf[4096];
	size_t n;
	while ( ( n = fread( buf, 1, sizeof( buf ), p ) ) > 0 ) {
		r.out.append( buf, n );
	}
	const int status = pclose( p );
	r.exitCode = WIFEXITED( status ) ? WEXITSTATUS( status ) : -1;
	return r;
}

// `args` follow the executable's name on a shell command line (redirections included).
inline GameProcessResult RunFelbrook( const std::string &args ) {
	return RunShell( std::string( FELBROOK_BINARY_DIR ) + "/felbrook " + args );
}

// The raw JSON value of one field of a dump line, arrays whole ("" when the
// line has none).
inline std::string DumpField( const std::string &line, const std::string &name ) {
	const std::string key = "\"" + name + "\":";
	const size_t at = line.find( key );
	if ( at == std::string::npos ) {
		return "";
	}
	const size_t start = at + key.size();
	if ( start < line.size() && line[start] == '[' ) {
		return line.substr( start, line.find( ']', start ) - start + 1 );
	}
	return line.substr( start, line.find_first_of( ",}", start ) - start );
}
