#pragma once
// The text of a settings file: TOML with one `key = value` line per entry.
// Shared by every store that keeps its values as text. Nothing here throws.
//
// The writer is ours, not the TOML library's: every key is written bare or
// as a quoted string with escapes, every text as a basic string with escapes
// and every number in its shortest exact form, so that what is written reads
// back as the same value. Each line is read back before it is kept; one that
// would not give its value back is left out, and the others still are written.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plat {

using SettingsValue = std::variant<bool, int64_t, double, std::string>;
using SettingsValues = std::map<std::string, SettingsValue>;

// Reads the top-level booleans, integers, floats and strings of a TOML
// text into `out`; arrays and dates are ignored. False, with the line and
// the reason in `error`, when the text does not parse or holds anything that
// nests (a table header, a dotted key, an inline table, arrays more than
// four deep): the game writes none, and the TOML library nests by recursion.
// A UTF-8 byte-order mark at the start is skipped.
bool ParseSettingsText( std::string_view text, SettingsValues &out, std::string &error );

// The lines for `values`, in key order. Keys whose line would not read back
// as the same value are left out and added to `leftOut`.
std::string WriteSettingsText( const SettingsValues &values, std::vector<std::string> &leftOut );

// The fewest significant digits that read back as exactly `d`.
std::string ShortestExact( double d );

// Equal type and value; a NaN equals a NaN.
bool SameSettingsValue( const SettingsValue &a, const SettingsValue &b );

} // namespace plat
