#pragma once
// The host calls in a browser: no ads; the help page opens in a new tab; the
// post goes to the Web Share sheet where the browser has one, else to the
// share page in a new tab.

#include "platform/common/PageHostBridge.h"

namespace plat {

class WebHostBridge : public PageHostBridge {
protected:
	bool OpenPage( const std::string &url ) override;
	bool Share( const std::string &text ) override;
};

} // namespace plat
