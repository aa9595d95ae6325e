#include "engine/WebAddress.h"

#include <cctype>
#include <cstring>

namespace eng {

namespace {

bool StartsWithNoCase( const std::string &s, const char *prefix ) {
	const size_t n = std::strlen( prefix );
	if ( s.size() < n ) {
		return false;
	}
	for ( size_t i = 0; i < n; ++i ) {
		if ( std::tolower( static_cast<unsigned char>( s[i] ) ) != prefix[i] ) {
			return false;
		}
	}
	return true;
}

} // namespace

bool IsWebUrl( const std::string &url ) {
	if ( url.size() > kMaxWebAddress ) {
		return false;
	}
	size_t rest = 0;
	if ( StartsWithNoCase( url, "https://" ) ) {
		rest = 8;
	} else if ( StartsWithNoCase( url, "http://" ) ) {
		rest = 7;
	} else {
		return false;
	}
	// A host must follow: not the end, a path, a query or a fragment.
	if ( rest >= url.size() || std::strchr( "/?#", url[rest] ) != nullptr ) {
		return false;
	}
	for ( const char c : url ) {
		const unsigned char u = static_cast<unsigned char>( c );
		if ( u <= 0x20 || u == 0x7F ) {
			return false;
		}
	}
	return true;
}

} // namespace eng
