/*
 * Hands both calls to the page's shell and returns true without learning how they turned out.
 */
#include "platform/web/WebHostBridge.h"

#include "platform/web/WebShell.h"

namespace plat {

bool WebHostBridge::OpenPage( const std::string &url ) {
	shell::OpenPage( url );
	return true;
}

bool WebHostBridge::Share( const std::string &text ) {
	shell::Share( text, SharePageUrl( text ) );
	return true;
}

} // namespace plat
