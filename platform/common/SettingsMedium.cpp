/*
 * Builds the name a damaged settings text is set aside under.
 */
#include "platform/common/SettingsMedium.h"

#include <ctime>

namespace plat {

std::string AsideName( const std::string &location, const std::function<bool( const std::string & )> &taken ) {
	const time_t now = time( nullptr );
	struct tm parts {};
	gmtime_r( &now, &parts );
	char stamp[32];
	std::strftime( stamp, sizeof( stamp ), "%Y%m%d-%H%M%S", &parts );
	const std::string base = location + ".bad-" + stamp;
	std::string name = base;
	// Tries "-2" up to "-999"; that last name is returned even if taken.
	for ( int n = 2; taken( name ) && n < 1000; ++n ) {
		name = base + "-" + std::to_string( n );
	}
	return name;
}

} // namespace plat
