// The replay parser: any text either is refused with a line number or gives
// events that, written back out, parse to the same events.
#include "engine/Replay.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string Write( const eng::ReplayParseResult &replay ) {
	std::string text;
	for ( const eng::ReplayEvent &e : replay.events ) {
		text += eng::ReplayLine( e ) + "\n";
	}
	return text;
}

bool Same( const eng::ReplayEvent &a, const eng::ReplayEvent &b ) {
	return a.frame == b.frame && a.kind == b.kind && std::memcmp( &a.location.x, &b.location.x, sizeof( float ) ) == 0 && std::memcmp( &a.location.y, &b.location.y, sizeof( float ) ) == 0 && a.id == b.id && a.file == b.file && a.seconds == b.seconds;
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
		if ( !Same( first.events[i], again.events[i] ) || first.events[i].frame < 0 || ( i > 0 && first.events[i].frame < first.events[i - 1].frame ) ) {
			std::abort();
		}
	}
	return 0;
}
