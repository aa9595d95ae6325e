#pragma once
// The host calls where the host is a browser or a desktop: there are no ads,
// the post goes to a share page and the help page opens as a web page. Only
// http and https pages are ever opened.

#include "engine/HostBridge.h"

#include <string>

namespace plat {

// The game's one web-address check (eng::IsWebUrl): the only pages opened.
bool IsWebUrl( const std::string &url );
// Percent-encodes everything but the unreserved characters, byte by byte.
std::string PercentEncode( const std::string &text );
// The page that offers `text` for posting.
std::string SharePageUrl( const std::string &text );

class PageHostBridge : public eng::HostBridge {
public:
	// The ad calls: there are none, so nothing is found.
	bool CallStaticVoid( const std::string &classPath, const std::string &method,
		const std::string &signature ) override;
	// "twitterPost" shares the text; "launchUrl" opens the page.
	bool CallStaticVoidString( const std::string &classPath, const std::string &method,
		const std::string &signature, const std::string &argument ) override;

protected:
	// Opens an address that IsWebUrl accepted.
	virtual bool OpenPage( const std::string &url ) = 0;
	// Offers the text for posting; by default on the share page.
	virtual bool Share( const std::string &text );
	// Runs before every call (housekeeping such as reaping finished openers).
	virtual void BeforeCall() {}
};

} // namespace plat
