/*
 * Turns the game's static string calls into pages to open. CallStaticVoidString checks the
 * signature, then picks by method name: "twitterPost" goes through Share, which percent-encodes
 * the text into a share address, and "launchUrl" must pass IsWebUrl first. Either way the result
 * is what OpenPage returns; an unknown method or signature gives false.
 */
#include "platform/PageHostBridge.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace plat {

namespace {

const char *const kStringSignature = "(Ljava/lang/String;)V";
const char *const kShareBase = "https://twitter.com/intent/tweet?text=";
const size_t kMaxUrlLength = 8192;

// Only `s` is lowered, so `prefix` must be given in lower case.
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
	if ( url.size() > kMaxUrlLength ) {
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
	// Spaces, control characters and DEL are refused anywhere in the address; bytes from 0x80 up
	// pass.
	for ( const char c : url ) {
		const unsigned char u = static_cast<unsigned char>( c );
		if ( u <= 0x20 || u == 0x7F ) {
			return false;
		}
	}
	return true;
}

// Works byte by byte, so a UTF-8 character becomes several escapes: "é" is C3 A9 and gives
// "%C3%A9", while a space gives "%20".
std::string PercentEncode( const std::string &text ) {
	static const char kHex[] = "0123456789ABCDEF";
	std::string out;
	// The worst case is three characters for each byte.
	out.reserve( text.size() * 3 );
	for ( const char c : text ) {
		const unsigned char u = static_cast<unsigned char>( c );
		if ( std::isalnum( u ) || c == '-' || c == '.' || c == '_' || c == '~' ) {
			out += c;
		} else {
			out += '%';
			out += kHex[u >> 4];
			out += kHex[u & 0x0F];
		}
	}
	return out;
}

std::string SharePageUrl( const std::string &text ) {
	return kShareBase + PercentEncode( text );
}

bool PageHostBridge::CallStaticVoid( const std::string &, const std::string &, const std::string & ) {
	return false;
}

bool PageHostBridge::CallStaticVoidString( const std::string &, const std::string &method, const std::string &signature,
	const std::string &argument ) {
	BeforeCall();
	if ( signature != kStringSignature ) {
		return false;
	}
	if ( method == "twitterPost" ) {
		return Share( argument );
	}
	if ( method == "launchUrl" ) {
		if ( !IsWebUrl( argument ) ) {
			// The message shows at most 200 bytes of the refused address.
			std::fprintf( stderr, "felbrook: not opening \"%.200s\": only http and https pages are opened\n",
				argument.c_str() );
			return false;
		}
		return OpenPage( argument );
	}
	return false;
}

bool PageHostBridge::Share( const std::string &text ) {
	return OpenPage( SharePageUrl( text ) );
}

} // namespace plat
