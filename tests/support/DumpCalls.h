#pragma once
// Reads the "audio" or "host" list of a replay's dump line as short texts,
// one per call: its values in order, strings unescaped, separated by single
// spaces ("playMusic 3 sound/bgm/bgm_title.wav true").

#include <string>
#include <vector>

namespace dumpcalls {

// Reads a JSON string at `i` (at its opening quote); false when it is malformed.
inline bool ReadString( const std::string &s, size_t &i, std::string &out ) {
	out.clear();
	for ( ++i; i < s.size(); ++i ) {
		const char c = s[i];
		if ( c == '"' ) {
			++i;
			return true;
		}
		if ( c != '\\' ) {
			out += c;
			continue;
		}
		if ( ++i >= s.size() ) {
			return false;
		}
		const char e = s[i];
		if ( e == 'u' ) {
			if ( i + 4 >= s.size() ) {
				return false;
			}
			const long cp = std::stol( s.substr( i + 1, 4 ), nullptr, 16 );
			if ( cp >= 0x80 ) {
				return false; // the dump escapes control characters only
			}
			out += static_cast<char>( cp );
			i += 4;
		} else if ( e == 'n' ) {
			out += '\n';
		} else {
			out += e;
		}
	}
	return false;
}

} // namespace dumpcalls

// The calls of `list` in `line`; one entry "<malformed>" when the list is
// missing or cannot be read.
inline std::vector<std::string> DumpCalls( const std::string &line, const std::string &list ) {
	const std::vector<std::string> bad = { "<malformed>" };
	const std::string key = "\"" + list + "\":[";
	const size_t at = line.rfind( key );
	if ( at == std::string::npos ) {
		return bad;
	}
	std::vector<std::string> calls;
	size_t i = at + key.size();
	while ( i < line.size() && line[i] != ']' ) {
		if ( line[i] == ',' ) {
			++i;
		}
		if ( i >= line.size() || line[i] != '{' ) {
			return bad;
		}
		++i;
		std::string text, value;
		while ( i < line.size() && line[i] != '}' ) {
			if ( line[i] == ',' ) {
				++i;
			}
			if ( i >= line.size() || line[i] != '"' || !dumpcalls::ReadString( line, i, value ) || i >= line.size() || line[i] != ':' ) {
				return bad;
			}
			++i;
			if ( i < line.size() && line[i] == '"' ) {
				if ( !dumpcalls::ReadString( line, i, value ) ) {
					return bad;
				}
			} else {
				const size_t end = line.find_first_of( ",}", i );
				if ( end == std::string::npos ) {
					return bad;
				}
				value = line.substr( i, end - i );
				i = end;
			}
			text += ( text.empty() ? "" : " " ) + value;
		}
		if ( i >= line.size() ) {
			return bad;
		}
		++i; // the closing brace
		calls.push_back( text );
	}
	if ( i >= line.size() ) {
		return bad;
	}
	return calls;
}
