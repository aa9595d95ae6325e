#include "host/HostActivity.h"

#include "engine/HostBridge.h"
#include "engine/Printable.h"
#include "engine/SettingsStore.h"
#include "engine/WebAddress.h"

#include <cstdio>

const char *const HostActivity::kHostActivityClass = "org/felbrook/lib/FelbrookHostActivity";
const char *const HostActivity::kGameActivityClass = "jp/marvu/FelbrookFree/FelbrookFree";
const char *const HostActivity::kHelpUrlKey = "HelpUrl";
const char *const HostActivity::kDefaultHelpUrl = "https://www.marvu.jp/?p=184";

namespace {

const char *const kStringArgumentSignature = "(Ljava/lang/String;)V";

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
	// The bridges open only what this check passes, so help never does nothing.
	if ( eng::IsWebUrl( url ) ) {
		return url;
	}
	// Cut: the setting may be megabytes, and this is said on every tap.
	std::fprintf( stderr, "felbrook: the help page setting \"%s\" is not a web address; using %s\n",
		eng::Printable( url, 120 ).c_str(), kDefaultHelpUrl );
	return kDefaultHelpUrl;
}
