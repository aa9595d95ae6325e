#pragma once
// Outside text (a setting, a flag, a file name, a page address) made safe to
// print in a message: nothing in it can move a terminal's cursor, change its
// title or colours, or turn the text around.

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// `text` with the bytes below 0x20, 0x7F and the backslash escaped (\n, \t,
// \r, \\, else \xNN), the C1 controls U+0080 to U+009F and the bidirectional
// controls as \uNNNN, and bytes that are not UTF-8 as \xNN. Only the first
// `maxBytes` bytes of `text` are shown; a cut text ends with
// "...[N bytes in all]".
std::string Printable( std::string_view text, size_t maxBytes = 200 );

// True for the code points that reorder text around them (U+202E and kin).
bool IsBidiControl( long codePoint );

} // namespace eng
