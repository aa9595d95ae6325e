#include "engine/WebAddress.h"

#include "engine/Printable.h"
#include "engine/Utf8.h"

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
	// No spaces or controls, and text that shows as it is: UTF-8 without the
	// C1 controls or the marks that turn the text around (an address that
	// displays as another).
	size_t i = 0;
	while ( i < url.size() ) {
		const long cp = DecodeUtf8( url, i );
		if ( cp < 0 || cp <= 0x20 || ( cp >= 0x7F && cp <= 0x9F ) || IsBidiControl( cp ) ) {
			return false;
		}
	}
	return true;
}

} // namespace eng
