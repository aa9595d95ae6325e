#pragma once
// Strict UTF-8 decoding for the checks of outside text: overlong forms,
// surrogates and code points past U+10FFFF are malformed.

#include <string>

namespace eng {

// Decodes the sequence at `i` and moves `i` past what it used. Returns the
// code point, or -1 for a malformed sequence.
inline long DecodeUtf8( const std::string &s, size_t &i ) {
	const unsigned char c = static_cast<unsigned char>( s[i++] );
	if ( c < 0x80 ) {
		return c;
	}
	int extra = 0;
	long cp = 0;
	if ( ( c & 0xE0 ) == 0xC0 ) {
		extra = 1;
		cp = c & 0x1F;
	} else if ( ( c & 0xF0 ) == 0xE0 ) {
		extra = 2;
		cp = c & 0x0F;
	} else if ( ( c & 0xF8 ) == 0xF0 ) {
		extra = 3;
		cp = c & 0x07;
	} else {
		return -1;
	}
	for ( int k = 0; k < extra; ++k ) {
		if ( i >= s.size() || ( static_cast<unsigned char>( s[i] ) & 0xC0 ) != 0x80 ) {
			return -1;
		}
		cp = ( cp << 6 ) | ( static_cast<unsigned char>( s[i++] ) & 0x3F );
	}
	const long minimum[4] = { 0, 0x80, 0x800, 0x10000 };
	if ( cp < minimum[extra] || cp > 0x10FFFF || ( cp >= 0xD800 && cp <= 0xDFFF ) ) {
		return -1;
	}
	return cp;
}

inline bool IsValidUtf8( const std::string &s ) {
	size_t i = 0;
	while ( i < s.size() ) {
		if ( DecodeUtf8( s, i ) < 0 ) {
			return false;
		}
	}
	return true;
}

} // namespace eng
