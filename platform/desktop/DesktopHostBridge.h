#pragma once
// The host calls on a desktop: there are no ads, and the two page calls open
// the system browser. The browser is started with an argument vector (never
// through a shell), only for http and https pages, and never waited for.

#include "engine/HostBridge.h"

#include <string>
#include <vector>

namespace plat {

// True for an http or https address with a host and no spaces or control
// characters: the only pages the desktop opens.
bool IsWebUrl( const std::string &url );
// Percent-encodes everything but the unreserved characters, byte by byte.
std::string PercentEncode( const std::string &text );
// The page that offers `text` for posting.
std::string SharePageUrl( const std::string &text );

class DesktopHostBridge : public eng::HostBridge {
public:
	// `opener` is the program given the address, looked up on PATH.
	explicit DesktopHostBridge( const std::string &opener = "xdg-open" );
	~DesktopHostBridge() override;

	// The ad calls: the desktop has none, so nothing is found.
	bool CallStaticVoid( const std::string &classPath, const std::string &method,
		const std::string &signature ) override;
	// "twitterPost" opens the share page for the text; "launchUrl" opens the page.
	bool CallStaticVoidString( const std::string &classPath, const std::string &method,
		const std::string &signature, const std::string &argument ) override;

	// Reaps openers that have finished; never waits.
	void ReapFinished();
	size_t RunningOpeners() const { return m_children.size(); }

private:
	bool Open( const std::string &url );

	std::string m_opener;
	std::vector<int> m_children;
	bool m_reportedMissingOpener = false;
};

} // namespace plat
