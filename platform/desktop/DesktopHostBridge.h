#pragma once
// The host calls on a desktop: there are no ads, and the two page calls open
// the system browser. The browser is started with an argument vector (never
// through a shell), only for http and https pages, and never waited for.

#include "platform/common/PageHostBridge.h"

#include <string>
#include <vector>

namespace plat {

class DesktopHostBridge : public PageHostBridge {
public:
	// `opener` is the program given the address, looked up on PATH.
	explicit DesktopHostBridge( const std::string &opener = "xdg-open" );
	~DesktopHostBridge() override;

	// Reaps openers that have finished; never waits.
	void ReapFinished();
	size_t RunningOpeners() const { return m_children.size(); }

protected:
	bool OpenPage( const std::string &url ) override;
	void BeforeCall() override { ReapFinished(); }

private:
	std::string m_opener;
	std::vector<int> m_children;
	bool m_reportedMissingOpener = false;
};

} // namespace plat
