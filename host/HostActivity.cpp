#include "host/HostActivity.h"

#include "engine/HostBridge.h"
#include "engine/SettingsStore.h"

#include <cstdio>

const char *const HostActivity::kHostActivityClass = "org/felbrook/lib/FelbrookHostActivity";
const char *const HostActivity::kGameActivityClass = "jp/marvu/FelbrookFree/FelbrookFree";
const char *const HostActivity::kHelpUrlKey = "HelpUrl";
const char *const HostActivity::kDefaultHelpUrl = "https://www.marvu.jp/?p=184";

namespace {

const char *const kStringArgumentSignature = "(Ljava/lang/String;)V";

bool StartsWith( const std::string &text, const char *prefix ) {
	return text.rfind( prefix, 0 ) == 0;
}

bool IsWebAddress( const std::string &url ) {
	const bool web = StartsWith( url, "https://" ) || StartsWith( url, "http://" );
	if ( !web ) {
		return false;
	}
	for ( const char c : url ) {
		// Control characters and spaces do not belong in an address.
		if ( static_cast<unsigned char>( c ) <= ' ' ) {
			return false;
		}
	}
	return true;
}

} // namespace

void HostActivity::TwitterPost( const char *text ) {
	if ( text == nullptr ) {
		return;
	}
	eng::Host().CallStaticVoidString( kHostActivityClass, "twitterPost", kStringArgumentSignature, text );
}

void HostActivity::LaunchUrl( const std::string &url ) {
	eng::Host().CallStaticVoidString( kHostActivityClass, "launchUrl", kStringArgumentSignature, url );
}

std::string HostActivity::HelpPageUrl() {
	const std::string url = eng::Settings().GetString( kHelpUrlKey, kDefaultHelpUrl );
	if ( IsWebAddress( url ) ) {
		return url;
	}
	std::fprintf( stderr, "felbrook: the help page setting \"%s\" is not a web address; using %s\n", url.c_str(),
		kDefaultHelpUrl );
	return kDefaultHelpUrl;
}
