#include "platform/common/SettingsText.h"

#include "engine/Utf8.h"

// Parse errors come back as values, so no exception support is needed
// (the web build has none).
#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace plat {

namespace {

bool IsBareKey( const std::string &key ) {
	if ( key.empty() ) {
		return false;
	}
	for ( const char c : key ) {
		const bool bare = ( c >= 'A' && c <= 'Z' ) || ( c >= 'a' && c <= 'z' ) || ( c >= '0' && c <= '9' ) || c == '_' || c == '-';
		if ( !bare ) {
			return false;
		}
	}
	return true;
}

// A basic string: quotes, backslashes and every control character escaped,
// so no text can end the string early or span lines.
void AppendQuoted( std::string &out, const std::string &text ) {
	static const char kHex[] = "0123456789ABCDEF";
	out += '"';
	for ( const char c : text ) {
		const unsigned char u = static_cast<unsigned char>( c );
		switch ( c ) {
			case '"': out += "\\\""; break;
			case '\\': out += "\\\\"; break;
			case '\b': out += "\\b"; break;
			case '\t': out += "\\t"; break;
			case '\n': out += "\\n"; break;
			case '\f': out += "\\f"; break;
			case '\r': out += "\\r"; break;
			default:
				if ( u < 0x20 || u == 0x7F ) {
					out += "\\u00";
					out += kHex[u >> 4];
					out += kHex[u & 0x0F];
				} else {
					out += c;
				}
		}
	}
	out += '"';
}

void AppendFloat( std::string &out, double d ) {
	std::string text = ShortestExact( d );
	// TOML tells a float from an integer by its point or exponent.
	if ( text.find_first_of( ".eEn" ) == std::string::npos ) {
		text += ".0";
	}
	out += text;
}

std::string Line( const std::string &key, const SettingsValue &value ) {
	std::string line;
	if ( IsBareKey( key ) ) {
		line += key;
	} else {
		AppendQuoted( line, key );
	}
	line += " = ";
	if ( const bool *b = std::get_if<bool>( &value ) ) {
		line += *b ? "true" : "false";
	} else if ( const int64_t *i = std::get_if<int64_t>( &value ) ) {
		line += std::to_string( *i );
	} else if ( const double *d = std::get_if<double>( &value ) ) {
		AppendFloat( line, *d );
	} else {
		AppendQuoted( line, std::get<std::string>( value ) );
	}
	line += '\n';
	return line;
}

// True when `line` reads back as exactly the one entry it was written for.
bool ReadsBack( const std::string &line, const std::string &key, const SettingsValue &value ) {
	SettingsValues back;
	std::string error;
	if ( !ParseSettingsText( line, back, error ) || back.size() != 1 ) {
		return false;
	}
	const auto it = back.find( key );
	return it != back.end() && SameSettingsValue( it->second, value );
}

// The game's settings are plain `key = value` lines: no tables, no dotted
// keys. The TOML library builds nested tables by recursion, so a dotted key
// of thousands of parts (a few kilobytes) overflows the stack, in a browser
// as on the desktop; a table header that does not start with a key breaks an
// assumption inside it. So whatever would nest (a table header, a dotted
// key, an inline table, arrays within arrays past a few levels) is refused
// here, before the library sees the text. Works on the ASCII text made below,
// where every string is a basic one; stops at the first thing it does not
// understand, where the library stops too.
class NestingCheck {
public:
	explicit NestingCheck( std::string_view text ) : m_text( text ) {}

	// The first line that nests and why, or false when none does.
	bool Find( int &line, std::string &why );

private:
	static constexpr int kMaxArrayDepth = 4;

	char At() const { return m_i < m_text.size() ? m_text[m_i] : '\0'; }
	void SkipBlanks() {
		while ( At() == ' ' || At() == '\t' ) {
			++m_i;
		}
	}
	void SkipComment() {
		while ( m_i < m_text.size() && m_text[m_i] != '\n' ) {
			++m_i;
		}
	}
	void SkipString();
	bool SkipKeyPart();
	bool Nests( const char *what, int &line, std::string &why ) const {
		line = m_line;
		why = what;
		return true;
	}

	std::string_view m_text;
	size_t m_i = 0;
	int m_line = 1;
};

void NestingCheck::SkipString() {
	const bool multi = m_text.substr( m_i, 3 ) == "\"\"\"";
	m_i += multi ? 3 : 1;
	while ( m_i < m_text.size() ) {
		const char c = m_text[m_i];
		if ( c == '\\' ) {
			++m_i; // the backslash, then what it escapes
			m_line += At() == '\n' ? 1 : 0;
			++m_i;
			continue;
		}
		if ( c == '\n' ) {
			if ( !multi ) {
				return; // the library stops here
			}
			++m_line;
		}
		if ( multi && m_text.substr( m_i, 3 ) == "\"\"\"" ) {
			m_i += 3;
			while ( At() == '"' ) {
				++m_i;
			}
			return;
		}
		++m_i;
		if ( !multi && c == '"' ) {
			return;
		}
	}
}

bool NestingCheck::SkipKeyPart() {
	if ( At() == '"' ) {
		SkipString();
		return true;
	}
	const size_t from = m_i;
	while ( ( At() >= 'A' && At() <= 'Z' ) || ( At() >= 'a' && At() <= 'z' ) || ( At() >= '0' && At() <= '9' ) || At() == '_' || At() == '-' ) {
		++m_i;
	}
	return m_i > from;
}

bool NestingCheck::Find( int &line, std::string &why ) {
	while ( m_i < m_text.size() ) {
		// A line that holds a key, or nothing.
		SkipBlanks();
		if ( At() == '\n' || At() == '\r' ) {
			m_line += At() == '\n' ? 1 : 0;
			++m_i;
			continue;
		}
		if ( At() == '#' ) {
			SkipComment();
			continue;
		}
		if ( At() == '[' ) {
			return Nests( "a table header (the settings hold plain keys only)", line, why );
		}
		if ( !SkipKeyPart() ) {
			return false;
		}
		SkipBlanks();
		if ( At() == '.' ) {
			return Nests( "a dotted key (the settings hold plain keys only)", line, why );
		}
		if ( At() != '=' ) {
			return false;
		}
		++m_i;
		// The value, which may span lines inside an array.
		int depth = 0;
		while ( m_i < m_text.size() ) {
			const char c = At();
			if ( c == '"' ) {
				SkipString();
				continue;
			}
			if ( c == '#' ) {
				SkipComment();
				continue;
			}
			if ( c == '{' ) {
				return Nests( "an inline table (the settings hold plain values only)", line, why );
			}
			if ( c == '[' && ++depth > kMaxArrayDepth ) {
				return Nests( "arrays nested too deep", line, why );
			}
			depth -= c == ']' && depth > 0 ? 1 : 0;
			++m_i;
			if ( c == '\n' ) {
				++m_line;
				if ( depth == 0 ) {
					break;
				}
			}
		}
	}
	return false;
}

// toml++ 3.3 (Debian 12) reaches an unreachable point, undefined behaviour,
// when it asks whether some non-ASCII characters are whitespace: most of
// Latin-1, Greek, Cyrillic and kana among them, and where it asks depends on
// how far a broken text got. So the parser is only ever given ASCII: every
// non-ASCII character of a string becomes its \u escape (a literal string
// becomes the basic string of the same text), one of a comment becomes '?',
// and one anywhere else, where TOML allows none, refuses the text. Lines
// stay where they were, so the parser's line numbers still hold.
class AsciiForParser {
public:
	explicit AsciiForParser( std::string_view text ) : m_text( text ) {}

	bool Translate( std::string &out, std::string &error );

private:
	enum class In { Normal,
		Comment,
		Basic,
		Literal,
		MultiBasic,
		MultiLiteral };

	bool At( const char *what ) const { return m_text.substr( m_i, std::strlen( what ) ) == what; }
	bool NonAscii() const { return m_i < m_text.size() && static_cast<unsigned char>( m_text[m_i] ) >= 0x80; }
	bool Fail( std::string &error, const char *why ) const {
		error = "line " + std::to_string( m_line ) + ": " + why;
		return false;
	}
	// The character at m_i as an escape; false when it is not UTF-8.
	bool Escape( std::string &out );
	// Up to two quotes before a closing three belong to the text.
	int ExtraQuotes( char quote ) const {
		int extra = 0;
		while ( extra < 2 && m_i + 3 + extra < m_text.size() && m_text[m_i + 3 + extra] == quote ) {
			++extra;
		}
		return extra;
	}

	std::string_view m_text;
	size_t m_i = 0;
	int m_line = 1;
};

bool AsciiForParser::Escape( std::string &out ) {
	const std::string rest( m_text.substr( m_i, 4 ) );
	size_t used = 0;
	const long cp = eng::DecodeUtf8( rest, used );
	if ( cp < 0 ) {
		return false;
	}
	char buf[16];
	std::snprintf( buf, sizeof( buf ), cp > 0xFFFF ? "\\U%08lX" : "\\u%04lX", cp );
	out += buf;
	m_i += used;
	return true;
}

bool AsciiForParser::Translate( std::string &out, std::string &error ) {
	In in = In::Normal;
	while ( m_i < m_text.size() ) {
		const char c = m_text[m_i];
		m_line += c == '\n' ? 1 : 0;
		if ( NonAscii() ) {
			if ( in == In::Normal ) {
				return Fail( error, "a non-ASCII character outside a string or comment" );
			}
			if ( in == In::Comment ) {
				out += '?';
				++m_i;
				while ( m_i < m_text.size() && ( static_cast<unsigned char>( m_text[m_i] ) & 0xC0 ) == 0x80 ) {
					++m_i;
				}
			} else if ( !Escape( out ) ) {
				return Fail( error, "text that is not UTF-8" );
			}
			continue;
		}
		switch ( in ) {
			case In::Normal:
				if ( c == '#' ) {
					in = In::Comment;
				} else if ( At( "\"\"\"" ) || At( "'''" ) ) {
					in = c == '"' ? In::MultiBasic : In::MultiLiteral;
					out += "\"\"\"";
					m_i += 3;
					continue;
				} else if ( c == '"' || c == '\'' ) {
					in = c == '"' ? In::Basic : In::Literal;
					out += '"';
					++m_i;
					continue;
				}
				break;
			case In::Comment:
				in = c == '\n' ? In::Normal : in;
				break;
			case In::Basic:
			case In::MultiBasic:
				if ( c == '\\' && m_i + 1 < m_text.size() && static_cast<unsigned char>( m_text[m_i + 1] ) < 0x80 ) {
					// An escape, or a line-ending backslash: the next character is kept as it is.
					out += c;
					out += m_text[m_i + 1];
					m_line += m_text[m_i + 1] == '\n' ? 1 : 0;
					m_i += 2;
					continue;
				}
				if ( in == In::Basic && ( c == '"' || c == '\n' ) ) {
					in = In::Normal;
				} else if ( in == In::MultiBasic && At( "\"\"\"" ) ) {
					const int extra = ExtraQuotes( '"' );
					out.append( static_cast<size_t>( 2 + extra ), '"' );
					m_i += static_cast<size_t>( 2 + extra );
					in = In::Normal;
				}
				break;
			case In::Literal:
			case In::MultiLiteral:
				// The same text as a basic string, so it can carry escapes.
				if ( in == In::Literal && ( c == '\'' || c == '\n' ) ) {
					out += c == '\'' ? '"' : c;
					++m_i;
					in = In::Normal;
					continue;
				}
				if ( in == In::MultiLiteral && At( "'''" ) ) {
					const int extra = ExtraQuotes( '\'' );
					out.append( static_cast<size_t>( extra ), '\'' );
					out += "\"\"\"";
					m_i += static_cast<size_t>( 3 + extra );
					in = In::Normal;
					continue;
				}
				if ( c == '\\' || c == '"' ) {
					out += '\\';
				}
				break;
		}
		out += c;
		++m_i;
	}
	return true;
}

} // namespace

// Not std::to_chars: the browser build's C++ library has no floating-point one.
std::string ShortestExact( double d ) {
	char buf[64];
	for ( int digits = 1; digits <= 17; ++digits ) {
		std::snprintf( buf, sizeof( buf ), "%.*g", digits, d );
		if ( std::strtod( buf, nullptr ) == d ) {
			break;
		}
	}
	return buf;
}

bool ParseSettingsText( std::string_view text, SettingsValues &out, std::string &error ) {
	// Some editors start a UTF-8 file with a byte-order mark; it is no part
	// of the text.
	const std::string_view kByteOrderMark = "\xEF\xBB\xBF";
	if ( text.substr( 0, kByteOrderMark.size() ) == kByteOrderMark ) {
		text.remove_prefix( kByteOrderMark.size() );
	}
	std::string ascii;
	if ( !AsciiForParser( text ).Translate( ascii, error ) ) {
		return false;
	}
	int line = 0;
	std::string why;
	if ( NestingCheck( ascii ).Find( line, why ) ) {
		error = "line " + std::to_string( line ) + ": " + why;
		return false;
	}
	toml::parse_result parsed = toml::parse( ascii );
	if ( !parsed ) {
		std::ostringstream why;
		why << "line " << parsed.error().source().begin.line << ": " << parsed.error().description();
		error = why.str();
		return false;
	}
	const toml::table &table = parsed.table();
	for ( const auto &entry : table ) {
		const std::string name( entry.first.str() );
		const toml::node &node = entry.second;
		if ( const auto *b = node.as_boolean() ) {
			out[name] = b->get();
		} else if ( const auto *i = node.as_integer() ) {
			out[name] = i->get();
		} else if ( const auto *f = node.as_floating_point() ) {
			out[name] = f->get();
		} else if ( const auto *s = node.as_string() ) {
			out[name] = s->get();
		}
	}
	return true;
}

std::string WriteSettingsText( const SettingsValues &values, std::vector<std::string> &leftOut ) {
	std::string text;
	for ( const auto &entry : values ) {
		const std::string line = Line( entry.first, entry.second );
		if ( ReadsBack( line, entry.first, entry.second ) ) {
			text += line;
		} else {
			leftOut.push_back( entry.first );
		}
	}
	return text;
}

bool SameSettingsValue( const SettingsValue &a, const SettingsValue &b ) {
	if ( a.index() != b.index() ) {
		return false;
	}
	if ( const double *x = std::get_if<double>( &a ) ) {
		const double y = std::get<double>( b );
		return ( std::isnan( *x ) && std::isnan( y ) ) || ( *x == y && std::signbit( *x ) == std::signbit( y ) );
	}
	return a == b;
}

} // namespace plat
