/*
 * Escapes text in one pass over its bytes. ASCII is handled directly, while bytes from 0x80 up go
 * through DecodeUtf8, where a negative result means that this one byte is escaped and decoding
 * resumes at the next. The index moves by the input consumed, so its final value tells whether the
 * text was cut.
 */
#include "engine/Printable.h"

#include "engine/Utf8.h"

#include <cstdio>

namespace eng {

namespace {

void AppendHex( std::string &out, const char *form, unsigned long value ) {
	char buf[16];
	std::snprintf( buf, sizeof( buf ), form, value );
	out += buf;
}

} // namespace

bool IsBidiControl( long cp ) {
	return cp == 0x061C || cp == 0x200E || cp == 0x200F || ( cp >= 0x202A && cp <= 0x202E ) || ( cp >= 0x2066 && cp <= 0x2069 );
}

std::string Printable( std::string_view text, size_t maxBytes ) {
	const std::string whole( text );
	std::string out;
	size_t i = 0;
	// The limit counts input bytes, so escapes can make the result longer than maxBytes.
	while ( i < whole.size() && i < maxBytes ) {
		const unsigned char c = static_cast<unsigned char>( whole[i] );
		if ( c < 0x80 ) {
			++i;
			switch ( c ) {
				case '\n': out += "\\n"; break;
				case '\t': out += "\\t"; break;
				case '\r': out += "\\r"; break;
				case '\\': out += "\\\\"; break;
				default:
					if ( c < 0x20 || c == 0x7F ) {
						AppendHex( out, "\\x%02X", c );
					} else {
						out += static_cast<char>( c );
					}
			}
			continue;
		}
		size_t next = i;
		// DecodeUtf8 works on a copy of the index, so a failed decode leaves i in place.
		const long cp = DecodeUtf8( whole, next );
		if ( cp < 0 ) {
			AppendHex( out, "\\x%02X", c );
			++i;
		} else if ( ( cp >= 0x80 && cp <= 0x9F ) || IsBidiControl( cp ) ) {
			AppendHex( out, "\\u%04lX", static_cast<unsigned long>( cp ) );
			i = next;
		} else if ( next > maxBytes ) {
			break; // a character cut in two is not shown
		} else {
			out.append( whole, i, next - i );
			i = next;
		}
	}
	if ( i < whole.size() ) {
		out += "...[" + std::to_string( whole.size() ) + " bytes in all]";
	}
	return out;
}

} // namespace eng
