#include "platform/web/LocalStorageMedium.h"

#include "platform/web/WebShell.h"

#include <ctime>

namespace plat {

LocalStorageMedium::LocalStorageMedium( const std::string &key ) : m_key( key ) {}

const char *LocalStorageMedium::DefaultKey() {
	return "felbrook/settings.toml";
}

MediumRead LocalStorageMedium::Read( std::string &text, std::string &error ) {
	const int status = shell::StorageGet( m_key, text, error );
	if ( status < 0 ) {
		error = "cannot read it: " + error;
		return MediumRead::Failed;
	}
	return status == 0 ? MediumRead::Nothing : MediumRead::Text;
}

bool LocalStorageMedium::MoveAside( std::string &where, std::string &error ) {
	std::string text;
	if ( shell::StorageGet( m_key, text, error ) < 0 ) {
		return false;
	}
	const time_t now = time( nullptr );
	struct tm parts {};
	gmtime_r( &now, &parts );
	char stamp[32];
	std::strftime( stamp, sizeof( stamp ), "%Y%m%d-%H%M%S", &parts );
	const std::string base = m_key + ".bad-" + stamp;
	std::string target = base;
	std::string existing;
	std::string ignored;
	for ( int n = 2; shell::StorageGet( target, existing, ignored ) != 0 && n < 1000; ++n ) {
		target = base + "-" + std::to_string( n );
	}
	if ( !shell::StorageSet( target, text, error ) ) {
		return false;
	}
	shell::StorageRemove( m_key );
	where = target;
	return true;
}

bool LocalStorageMedium::Write( const std::string &text, std::string &error ) {
	return shell::StorageSet( m_key, text, error );
}

} // namespace plat
