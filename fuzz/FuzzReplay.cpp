// The replay parser: any text either is refused with a line number or gives
// events that, written back out, parse to the same events.
#include "engine/Replay.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char *KindName( eng::ReplayKind kind ) {
	switch ( kind ) {
		case eng::ReplayKind::Down: return "down";
		case eng::ReplayKind::Move: return "move";
		case eng::ReplayKind::Up: return "up";
		case eng::ReplayKind::Background: return "background";
		case eng::ReplayKind::Foreground: return "foreground";
		case eng::ReplayKind::Shot: return "shot";
		case eng::ReplayKind::Dump: return "dump";
		case eng::ReplayKind::Quit: return "quit";
	}
	return "?";
}

std::string Write( const eng::ReplayParseResult &replay ) {
	std::string text;
	char buf[128];
	for ( const eng::ReplayEvent &e : replay.events ) {
		std::snprintf( buf, sizeof( buf ), "%ld %s", e.frame, KindName( e.kind ) );
		text += buf;
		if ( e.kind == eng::ReplayKind::Down || e.kind == eng::ReplayKind::Move || e.kind == eng::ReplayKind::Up ) {
			// Nine digits give every float back exactly.
			std::snprintf( buf, sizeof( buf ), " %.9g %.9g %d", static_cast<double>( e.location.x ),
				static_cast<double>( e.location.y ), e.id );
			text += buf;
		} else if ( e.kind == eng::ReplayKind::Shot ) {
			text += " " + e.file;
		}
		text += "\n";
	}
	return text;
}

bool Same( const eng::ReplayEvent &a, const eng::ReplayEvent &b ) {
	return a.frame == b.frame && a.kind == b.kind && std::memcmp( &a.location.x, &b.location.x, sizeof( float ) ) == 0 &&
		   std::memcmp( &a.location.y, &b.location.y, sizeof( float ) ) == 0 && a.id == b.id && a.file == b.file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput( const uint8_t *data, size_t size ) {
	const std::string text( reinterpret_cast<const char *>( data ), size );
	const eng::ReplayParseResult first = eng::ParseReplay( text );
	if ( !first.ok ) {
		if ( first.errorLine < 1 || first.error.empty() ) {
			std::abort(); // a refusal always says where and why
		}
		return 0;
	}
	const eng::ReplayParseResult again = eng::ParseReplay( Write( first ) );
	if ( !again.ok || again.events.size() != first.events.size() ) {
		std::abort();
	}
	for ( size_t i = 0; i < first.events.size(); ++i ) {
		if ( !Same( first.events[i], again.events[i] ) || first.events[i].frame < 0 ||
			 ( i > 0 && first.events[i].frame < first.events[i - 1].frame ) ) {
			std::abort();
		}
	}
	return 0;
}
