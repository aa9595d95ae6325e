#include "platform/SettingsText.h"

// Parse errors come back as values, so no exception support is needed
// (the web build has none).
#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

namespace plat {

namespace {

bool IsBareKey( const std::string &key ) {
	if ( key.empty() ) {
		return false;
	}
	for ( const char c : key ) {
		const bool bare = ( c >= 'A' && c <= 'Z' ) || ( c >= 'a' && c <= 'z' ) || ( c >= '0' && c <= '9' ) || c == '_' ||
						  c == '-';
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
	char buf[64];
	const std::to_chars_result r = std::to_chars( buf, buf + sizeof( buf ), d );
	std::string text( buf, r.ptr );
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

// The TOML library assumes that a table header's brackets are followed by a
// key; "[[[" or "[[=" breaks that assumption inside the library (an assertion
// in a debug build, undefined behaviour in a release one). The game never
// writes a table, so a header that does not start with a key is refused here,
// before the library sees it. Returns the 1-based line of the first such
// header, or 0.
int FirstHeaderWithoutKey( std::string_view text ) {
	int line = 1;
	size_t i = 0;
	while ( i < text.size() ) {
		while ( i < text.size() && ( text[i] == ' ' || text[i] == '\t' ) ) {
			++i;
		}
		if ( i < text.size() && text[i] == '[' ) {
			++i;
			if ( i < text.size() && text[i] == '[' ) {
				++i;
			}
			while ( i < text.size() && ( text[i] == ' ' || text[i] == '\t' ) ) {
				++i;
			}
			const char c = i < text.size() ? text[i] : '\n';
			const bool startsKey = ( c >= 'A' && c <= 'Z' ) || ( c >= 'a' && c <= 'z' ) || ( c >= '0' && c <= '9' ) ||
								   c == '_' || c == '-' || c == '"' || c == '\'';
			if ( !startsKey ) {
				return line;
			}
		}
		const size_t end = text.find( '\n', i );
		if ( end == std::string_view::npos ) {
			break;
		}
		i = end + 1;
		++line;
	}
	return 0;
}

// The last quote of a multi-line string closed at `i`: up to two more
// quotes right before the closing three belong to the text.
size_t CloseMultiLine( std::string_view text, size_t i, char quote ) {
	size_t end = i + 2;
	for ( int extra = 0; extra < 2 && end + 1 < text.size() && text[end + 1] == quote; ++extra ) {
		++end;
	}
	return end;
}

// toml++ 3.3 (Debian 12) reaches an unreachable point, undefined behaviour,
// when it asks whether some non-ASCII characters are whitespace: most of
// Latin-1, Greek, Cyrillic and kana among them. It asks only where TOML
// allows no such character anyway (outside strings and comments, and after
// a line-ending backslash in a multi-line string), so those places are
// checked here first and the text is refused before the parser sees it.
bool SafeForParser( std::string_view text, std::string &error ) {
	enum class In { Normal, Comment, Basic, Literal, MultiBasic, MultiLiteral };
	In in = In::Normal;
	int line = 1;
	auto unsafe = [&]( size_t i ) { return i < text.size() && static_cast<unsigned char>( text[i] ) >= 0x80; };
	auto at = [&]( size_t i, const char *what ) { return text.substr( i, std::strlen( what ) ) == what; };
	for ( size_t i = 0; i < text.size(); ++i ) {
		const char c = text[i];
		if ( c == '\n' ) {
			++line;
		}
		switch ( in ) {
			case In::Normal:
				if ( unsafe( i ) ) {
					error = "line " + std::to_string( line ) + ": a non-ASCII character outside a string or comment";
					return false;
				}
				if ( c == '#' ) {
					in = In::Comment;
				} else if ( at( i, "\"\"\"" ) ) {
					in = In::MultiBasic;
					i += 2;
				} else if ( c == '"' ) {
					in = In::Basic;
				} else if ( at( i, "'''" ) ) {
					in = In::MultiLiteral;
					i += 2;
				} else if ( c == '\'' ) {
					in = In::Literal;
				}
				break;
			case In::Comment:
				in = c == '\n' ? In::Normal : in;
				break;
			case In::Literal:
				in = c == '\'' || c == '\n' ? In::Normal : in;
				break;
			case In::MultiLiteral:
				if ( at( i, "'''" ) ) {
					in = In::Normal;
					i = CloseMultiLine( text, i, '\'' );
				}
				break;
			case In::Basic:
			case In::MultiBasic:
				if ( c == '\\' ) {
					size_t next = i + 1;
					// A line-ending backslash skips all whitespace after it.
					while ( next < text.size() && std::strchr( " \t\r\n", text[next] ) != nullptr && text[next] != '\0' ) {
						line += text[next] == '\n' ? 1 : 0;
						++next;
					}
					if ( unsafe( next ) ) {
						error = "line " + std::to_string( line ) + ": a non-ASCII character after a backslash";
						return false;
					}
					i = next == i + 1 ? i + 1 : next - 1;
				} else if ( in == In::Basic && ( c == '"' || c == '\n' ) ) {
					in = In::Normal;
				} else if ( in == In::MultiBasic && at( i, "\"\"\"" ) ) {
					in = In::Normal;
					i = CloseMultiLine( text, i, '"' );
				}
				break;
		}
	}
	return true;
}

} // namespace

bool ParseSettingsText( std::string_view text, SettingsValues &out, std::string &error ) {
	if ( const int badLine = FirstHeaderWithoutKey( text ); badLine != 0 ) {
		error = "line " + std::to_string( badLine ) + ": a table header without a name";
		return false;
	}
	if ( !SafeForParser( text, error ) ) {
		return false;
	}
	toml::parse_result parsed = toml::parse( text );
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
