// Outside text in messages: nothing that reaches a terminal or a console can
// steer it, and a cut text says it was cut.

#include "engine/Printable.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

TEST( Printable, ControlsAndBrokenTextAreEscapedAndTheRestIsKept ) {
	const struct {
		std::string text;
		std::string shown;
	} cases[] = {
		{ "https://example.org/?p=184", "https://example.org/?p=184" },
		// A terminal title and a colour change, as a help page setting held them.
		{ "\x1b]0;TITLE\x07\x1b[31mred", "\\x1B]0;TITLE\\x07\\x1B[31mred" },
		{ "a\nb\tc\rd\x01"
		  "e\x7f",
			"a\\nb\\tc\\rd\\x01e\\x7F" },
		{ "a\0b"s, "a\\x00b" },
		{ "back\\slash", "back\\\\slash" },
		// C1 controls written as UTF-8 (U+009B is a terminal's one-byte CSI, U+0085 a line end).
		{ "x\xC2\x9B"
		  "31m\xC2\x85y",
			"x\\u009B31m\\u0085y" },
		// Raw bytes that are not UTF-8, among them a bare 0x9B.
		{ "\x9B"
		  "31m \xFF \xC3",
			"\\x9B31m \\xFF \\xC3" },
		// Marks that turn text around, so that an address reads as another.
		{ "https://example.org/\xE2\x80\xAEgpj.exe", "https://example.org/\\u202Egpj.exe" },
		{ "\xE2\x81\xA6x\xE2\x81\xA9\xD8\x9C", "\\u2066x\\u2069\\u061C" },
		// Other text, Japanese included, is shown as it is.
		{ "\xE3\x82\xB9\xE3\x82\xB3\xE3\x82\xA2 caf\xC3\xA9", "\xE3\x82\xB9\xE3\x82\xB3\xE3\x82\xA2 caf\xC3\xA9" },
	};
	for ( const auto &c : cases ) {
		EXPECT_EQ( eng::Printable( c.text ), c.shown );
	}
}

TEST( Printable, ALongTextIsCutAtACharacterAndMarkedAsCut ) {
	EXPECT_EQ( eng::Printable( std::string( 10, 'a' ), 10 ), "aaaaaaaaaa" );
	EXPECT_EQ( eng::Printable( std::string( 11, 'a' ), 10 ), "aaaaaaaaaa...[11 bytes in all]" );
	// A three-byte character that would pass the limit is left out whole.
	EXPECT_EQ( eng::Printable( "abcdefgh\xE3\x82\xB9", 10 ), "abcdefgh...[11 bytes in all]" );
	// Megabytes become a short line.
	EXPECT_LT( eng::Printable( std::string( 10 * 1024 * 1024, '\x1b' ) ).size(), 1000u );
}
