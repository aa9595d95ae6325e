/*
 * Answers the game's host calls by opening web pages through OpenPage, which each platform
 * supplies. A call is chosen by signature and method name, the class path is ignored, and false
 * means that the call was not carried out.
 */
#include "platform/common/PageHostBridge.h"

#include "engine/Printable.h"
#include "engine/WebAddress.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace plat {

namespace {

const char *const kStringSignature = "(Ljava/lang/String;)V";
const char *const kShareBase = "https://twitter.com/intent/tweet?text=";

} // namespace

bool IsWebUrl( const std::string &url ) {
	return eng::IsWebUrl( url );
}

std::string PercentEncode( const std::string &text ) {
	static const char kHex[] = "0123456789ABCDEF";
	std::string out;
	out.reserve( text.size() * 3 );
	for ( const char c : text ) {
		const unsigned char u = static_cast<unsigned char>( c );
		if ( std::isalnum( u ) || c == '-' || c == '.' || c == '_' || c == '~' ) {
			out += c;
		} else {
			// One byte becomes "%" and two hex digits, so a space (0x20) gives "%20" and a
			// two-byte UTF-8 letter gives six characters.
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
	// Runs before the signature is checked, so even a refused call does the housekeeping.
	BeforeCall();
	if ( signature != kStringSignature ) {
		return false;
	}
	if ( method == "twitterPost" ) {
		return Share( argument );
	}
	if ( method == "launchUrl" ) {
		if ( !IsWebUrl( argument ) ) {
			std::fprintf( stderr, "felbrook: not opening \"%s\": only http and https pages are opened\n",
				eng::Printable( argument ).c_str() );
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
