#pragma once
// The one check of a web address that came from outside (a setting, a flag,
// the page address): the game and every host bridge use it, so an address
// the game accepts is never one the bridge refuses.

#include <string>

namespace eng {

// True for an http or https address of at most kMaxWebAddress bytes with a
// host, in UTF-8, without spaces, control characters (C0, DEL, C1) or
// bidirectional controls: the only pages that are opened.
bool IsWebUrl( const std::string &url );
constexpr size_t kMaxWebAddress = 8192;

} // namespace eng
