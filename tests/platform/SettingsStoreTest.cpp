// The persistent settings store: values survive a restart exactly, and no
// damaged file, failed write or kill loses what was saved or stops the game.

#include "host/HostActivity.h"
#include "platform/common/TomlSettingsStore.h"
#include "platform/desktop/DesktopServices.h"
#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using plat::TomlSettingsStore;

namespace {

// Counts newline characters, so text without a final newline counts one line short and "" counts
// 0. The tests compare the result with 1 to prove that a problem was reported in exactly one
// complete line.
int CountLines( const std::string &text ) {
	return static_cast<int>( std::count( text.begin(), text.end(), '\n' ) );
}

// Searching backwards from position 0 can match only at the start of the name, which makes rfind a
// prefix test. The name after the prefix is left open, so the tests learn it from the listing.
std::vector<std::string> BadFiles( const TempDir &dir ) {
	std::vector<std::string> bad;
	for ( const std::string &n : dir.List() ) {
		if ( n.rfind( "settings.toml.bad-", 0 ) == 0 ) {
			bad.push_back( n );
		}
	}
	return bad;
}

// A file as the game writes it, with a value of every type.
void FillSample( TomlSettingsStore &store ) {
	store.SetBool( "SaveDataHit", true );
	store.SetInt( "PazzleScore", 1234567 );
	store.SetInt( "PazzleLevel", 11 );
	// 0.3f has no exact binary form while 0.75f has one. ExpectSample compares both with ==, so
	// the written text must carry enough digits to give back the same float.
	store.SetFloat( "BGMVolume", 0.3f );
	store.SetFloat( "SEVolume", 0.75f );
	store.SetString( "HelpUrl", "https://example.org/?p=184" );
}

// Each default passed here differs from the stored value, so a key that was lost shows up as a
// failure instead of passing by luck.
void ExpectSample( const TomlSettingsStore &store ) {
	EXPECT_TRUE( store.GetBool( "SaveDataHit", false ) );
	EXPECT_EQ( store.GetInt( "PazzleScore", -1 ), 1234567 );
	EXPECT_EQ( store.GetInt( "PazzleLevel", -1 ), 11 );
	EXPECT_EQ( store.GetFloat( "BGMVolume", -1.0f ), 0.3f );
	EXPECT_EQ( store.GetFloat( "SEVolume", -1.0f ), 0.75f );
	EXPECT_EQ( store.GetString( "HelpUrl", "" ), "https://example.org/?p=184" );
}

// The counterpart of ExpectSample: the defaults differ from what FillSample stores, so a value
// that leaks out of a rejected file is noticed.
void ExpectDefaults( const TomlSettingsStore &store ) {
	EXPECT_FALSE( store.GetBool( "SaveDataHit", false ) );
	EXPECT_EQ( store.GetInt( "PazzleScore", -1 ), -1 );
	EXPECT_EQ( store.GetFloat( "BGMVolume", -1.0f ), -1.0f );
	EXPECT_EQ( store.GetString( "HelpUrl", "none" ), "none" );
}

} // namespace

// One store writes and goes out of scope before a second one opens the same folder, so what is
// read back must come from the file and not from memory. The nested folders are not made
// beforehand; the flush has to create them.
TEST( SettingsStore, EveryTypeSurvivesARestartExactly ) {
	TempDir dir;
	// Holds multi-byte UTF-8 together with a quote, a newline, a tab and a backslash, characters
	// that need care in the TOML string syntax.
	const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \"quoted\"\n\ttab \\ back";
	// The length is given because building the string from the literal alone would stop at the
	// zero byte and leave just "a".
	const std::string withNul( "a\0b", 3 );
	{
		TomlSettingsStore store( dir.Path() + "/nested/folder" );
		store.SetBool( "yes", true );
		store.SetBool( "no", false );
		store.SetInt( "min", INT_MIN );
		store.SetInt( "max", INT_MAX );
		store.SetInt( "PazzleTipBanishNum03", 0 );
		store.SetFloat( "third", 1.0f / 3.0f );
		store.SetFloat( "tiny", FLT_MIN );
		store.SetFloat( "huge", FLT_MAX );
		// -0.0f == 0.0f is true, so an equality check could not see a lost sign; the reading side
		// uses signbit instead.
		store.SetFloat( "negativeZero", -0.0f );
		store.SetString( "text", japanese );
		store.SetString( "nul", withNul );
		store.SetString( "empty", "" );
		// Written bare, a dot would split this into nested tables and the spaces, equals sign and
		// bracket would not parse, so the key has to be quoted in the file. The empty key below
		// needs quotes as well.
		store.SetInt( "a.dotted key = [x]", 7 );
		store.SetInt( "", 8 );
		// The second set replaces the first together with its type: after the reload the key reads
		// as text, and GetInt gives its default -5, not the old 1.
		store.SetInt( "overwritten", 1 );
		store.SetString( "overwritten", "now text" );
		store.Flush();
		EXPECT_TRUE( store.LastFlushSucceeded() );
	}
	TomlSettingsStore again( dir.Path() + "/nested/folder" );
	EXPECT_TRUE( again.GetBool( "yes", false ) );
	EXPECT_FALSE( again.GetBool( "no", true ) );
	EXPECT_EQ( again.GetInt( "min", 0 ), INT_MIN );
	EXPECT_EQ( again.GetInt( "max", 0 ), INT_MAX );
	EXPECT_EQ( again.GetInt( "PazzleTipBanishNum03", -1 ), 0 );
	EXPECT_EQ( again.GetFloat( "third", 0.0f ), 1.0f / 3.0f );
	EXPECT_EQ( again.GetFloat( "tiny", 0.0f ), FLT_MIN );
	EXPECT_EQ( again.GetFloat( "huge", 0.0f ), FLT_MAX );
	EXPECT_TRUE( std::signbit( again.GetFloat( "negativeZero", 1.0f ) ) );
	EXPECT_EQ( again.GetString( "text", "" ), japanese );
	EXPECT_EQ( again.GetString( "nul", "" ), withNul );
	EXPECT_EQ( again.GetString( "empty", "x" ), "" );
	EXPECT_EQ( again.GetInt( "a.dotted key = [x]", 0 ), 7 );
	EXPECT_EQ( again.GetInt( "", 0 ), 8 );
	EXPECT_EQ( again.GetString( "overwritten", "" ), "now text" );
	EXPECT_EQ( again.GetInt( "overwritten", -5 ), -5 );
	EXPECT_TRUE( again.MovedAsidePath().empty() );
}

TEST( SettingsStore, WrongTypesAndMissingKeysReadAsTheDefault ) {
	TempDir dir;
	// The text ends with the closing line, without which the whole file would be set aside. The
	// defaults expected below therefore come from the type of each entry, not from a rejected
	// file.
	WriteText( dir.File( "settings.toml" ), "flag = 1\n"
											"number = true\n"
											"fraction = \"0.5\"\n"
											"whole = 2\n"
											"tooBig = 4294967296\n"
											"list = [1, 2]\n"
											"# end of settings\n" );
	TomlSettingsStore store( dir.Path() );
	EXPECT_TRUE( store.MovedAsidePath().empty() );
	// Asking with both defaults shows that the caller's default comes back. If the integer 1 were
	// converted to true, the second call would fail.
	EXPECT_TRUE( store.GetBool( "flag", true ) );
	EXPECT_FALSE( store.GetBool( "flag", false ) );
	EXPECT_EQ( store.GetInt( "number", 42 ), 42 );
	EXPECT_EQ( store.GetFloat( "fraction", 0.25f ), 0.25f );
	EXPECT_EQ( store.GetString( "whole", "d" ), "d" );
	// 4294967296 is 2^32, so cutting it down to 32 bits would give 0; the expected 9 shows that
	// the range is checked first.
	EXPECT_EQ( store.GetInt( "tooBig", 9 ), 9 );
	EXPECT_EQ( store.GetInt( "list", 9 ), 9 );
	EXPECT_EQ( store.GetInt( "absent", 9 ), 9 );
	// A whole number where a fraction is wanted is still that number.
	EXPECT_EQ( store.GetFloat( "whole", 0.0f ), 2.0f );
	EXPECT_EQ( store.GetInt( "whole", 0 ), 2 );
}

TEST( SettingsStore, AMissingFileMeansDefaultsAndNothingIsWrittenUntilAFlush ) {
	TempDir dir;
	// Captured around the constructor because a first start, with no folder and no file yet, is
	// normal and must not print anything.
	testing::internal::CaptureStderr();
	TomlSettingsStore store( dir.Path() + "/felbrook" );
	EXPECT_EQ( testing::internal::GetCapturedStderr(), "" );
	ExpectDefaults( store );
	// Neither opening the store nor reading defaults may create the folder; it appears with the
	// flush below.
	EXPECT_TRUE( dir.List().empty() );
	FillSample( store );
	store.Flush();
	EXPECT_EQ( dir.List(), std::vector<std::string>{ "felbrook" } );
	TomlSettingsStore again( dir.Path() + "/felbrook" );
	ExpectSample( again );
}

TEST( SettingsStore, AFileCutAtAnyByteIsSetAsideWholeAndNeverMisread ) {
	TempDir dir;
	{
		TomlSettingsStore store( dir.Path() );
		FillSample( store );
		store.Flush();
	}
	const std::string whole = ReadText( dir.File( "settings.toml" ) );
	// Guards the loop below: with an almost empty file it would pass while testing next to
	// nothing.
	ASSERT_GT( whole.size(), 100u );
	// Runs from an empty file (cut 0) up to one that lacks just its last byte. Many of these
	// pieces are valid TOML with fewer entries, and the missing closing line is what gives them
	// away.
	for ( size_t cut = 0; cut < whole.size(); ++cut ) {
		SCOPED_TRACE( "cut at byte " + std::to_string( cut ) );
		// Clears what the previous cut left behind, so that the single set-aside file expected
		// below belongs to this round.
		for ( const std::string &n : BadFiles( dir ) ) {
			unlink( dir.File( n ).c_str() );
		}
		const std::string part = whole.substr( 0, cut );
		WriteText( dir.File( "settings.toml" ), part );
		testing::internal::CaptureStderr();
		TomlSettingsStore store( dir.Path() );
		const std::string err = testing::internal::GetCapturedStderr();
		// The last byte is the newline after the closing line, so here the closing line itself is
		// still complete and the file counts as whole.
		if ( cut == whole.size() - 1 ) {
			// Only the final newline went: every value is there.
			ExpectSample( store );
			EXPECT_EQ( err, "" );
			continue;
		}
		ExpectDefaults( store );
		const std::vector<std::string> bad = BadFiles( dir );
		ASSERT_EQ( bad.size(), 1u );
		// Setting aside must keep the bytes as they were, so that whatever the damaged file still
		// holds can be recovered by hand.
		EXPECT_EQ( ReadText( dir.File( bad[0] ) ), part );
		EXPECT_EQ( store.MovedAsidePath(), dir.File( bad[0] ) );
		EXPECT_EQ( CountLines( err ), 1 ) << err;
		// The one line printed has to name the set-aside file, so the player can find it.
		EXPECT_NE( err.find( bad[0] ), std::string::npos ) << err;
	}
}

TEST( SettingsStore, GarbageFilesAreSetAsideAndReportedOnce ) {
	struct Case {
		const char *name;
		// A std::string and not a char pointer, because some cases contain zero bytes and pass an
		// explicit length to keep them.
		std::string contents;
	};
	// The UTF-16 literal is split into pieces because escapes are greedy: \xFE followed by "a"
	// would be read as one longer hex escape, and \0 followed by "1" as the octal escape \01.
	const Case cases[] = {
		{ "random bytes", std::string( "\x00\xff\xfe\x13\x80garbage\x01", 14 ) },
		{ "not TOML", "= = =\n# end of settings\n" },
		{ "open brackets", "[[[\n# end of settings\n" },
		{ "brackets around a table name", "a = 1\n  [[[a]]]\n# end of settings\n" },
		{ "table header holding an equals sign", "[[=\n# end of settings\n" },
		{ "duplicate key", "a = 1\na = 2\n# end of settings\n" },
		{ "bad UTF-8 in a string", "a = \"\xC3\x28\"\n# end of settings\n" },
		{ "UTF-16 text", std::string( "\xFF\xFE"
									  "a\0 \0=\0 \0"
									  "1\0",
							 12 ) },
		{ "valid TOML without the closing line", "PazzleScore = 12\n" },
		{ "closing line glued to a value", "PazzleScore = 12# end of settings\n" },
		{ "empty", "" },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.name );
		TempDir dir;
		WriteText( dir.File( "settings.toml" ), c.contents );
		testing::internal::CaptureStderr();
		TomlSettingsStore store( dir.Path() );
		const std::string err = testing::internal::GetCapturedStderr();
		ExpectDefaults( store );
		// Several cases hold a readable entry before or beside the damage, such as a = 1 ahead of
		// a duplicate. A rejected file must give up none of them, so -3 is expected rather than 1
		// or 12.
		EXPECT_EQ( store.GetInt( "a", -3 ), -3 );
		EXPECT_EQ( store.GetInt( "PazzleScore", -3 ), -3 );
		const std::vector<std::string> bad = BadFiles( dir );
		ASSERT_EQ( bad.size(), 1u );
		EXPECT_EQ( ReadText( dir.File( bad[0] ) ), c.contents );
		EXPECT_EQ( CountLines( err ), 1 ) << err;
		// The store carries on: it saves and reads back as usual.
		FillSample( store );
		// With the bad file out of the way the name settings.toml is free again, so the same store
		// object can save without a restart.
		store.Flush();
		EXPECT_TRUE( store.LastFlushSucceeded() );
		TomlSettingsStore again( dir.Path() );
		ExpectSample( again );
	}
}

TEST( SettingsStore, AFolderInPlaceOfTheFileIsSetAsideToo ) {
	TempDir dir;
	// A folder under the file's name cannot be read as a file, and it would block saving if it
	// stayed there, as the flush below proves by succeeding.
	ASSERT_EQ( mkdir( dir.File( "settings.toml" ).c_str(), 0755 ), 0 );
	testing::internal::CaptureStderr();
	TomlSettingsStore store( dir.Path() );
	EXPECT_EQ( CountLines( testing::internal::GetCapturedStderr() ), 1 );
	EXPECT_EQ( BadFiles( dir ).size(), 1u );
	store.SetInt( "PazzleScore", 5 );
	store.Flush();
	EXPECT_EQ( TomlSettingsStore( dir.Path() ).GetInt( "PazzleScore", 0 ), 5 );
}

TEST( SettingsStore, EarlierSetAsideFilesAreNeverOverwritten ) {
	TempDir dir;
	for ( int i = 0; i < 3; ++i ) {
		// The text has no closing line, so each round sets one file aside. The rounds follow each
		// other at once, so the chosen names must differ even for files set aside in quick
		// succession.
		WriteText( dir.File( "settings.toml" ), "broken " + std::to_string( i ) );
		testing::internal::CaptureStderr();
		TomlSettingsStore store( dir.Path() );
		testing::internal::GetCapturedStderr();
	}
	std::vector<std::string> contents;
	for ( const std::string &n : BadFiles( dir ) ) {
		contents.push_back( ReadText( dir.File( n ) ) );
	}
	// The names need not list in the order the files were made, so the contents are sorted before
	// they are compared.
	std::sort( contents.begin(), contents.end() );
	EXPECT_EQ( contents, ( std::vector<std::string>{ "broken 0", "broken 1", "broken 2" } ) );
}

TEST( SettingsStore, AFailedFlushIsReportedOnceAndKeepsTheValues ) {
	TempDir dir;
	// A plain file in the place of a parent folder makes creating the data folder fail for root
	// too, which taking away permissions would not do.
	WriteText( dir.File( "blocker" ), "a file where the folder should be" );
	TomlSettingsStore store( dir.File( "blocker" ) + "/felbrook" );
	store.SetInt( "PazzleScore", 77 );
	testing::internal::CaptureStderr();
	// Two failing flushes in a row may print one line between them; a game that saves often would
	// otherwise flood the log.
	store.Flush();
	store.Flush();
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_FALSE( store.LastFlushSucceeded() );
	EXPECT_EQ( CountLines( err ), 1 ) << err;
	EXPECT_EQ( store.GetInt( "PazzleScore", 0 ), 77 );
	EXPECT_EQ( ReadText( dir.File( "blocker" ) ), "a file where the folder should be" );
}

TEST( SettingsStore, TextThatIsNotUtf8IsRefusedWithoutSpoilingTheFile ) {
	TempDir dir;
	TomlSettingsStore store( dir.Path() );
	testing::internal::CaptureStderr();
	// \xC3 announces a two-byte character, but \x28 is not a valid second byte. The next call has
	// the same kind of problem in its key, and the two refusals together print one line.
	store.SetString( "bad", "\xC3\x28" );
	store.SetInt( "bad\xFF", 1 );
	EXPECT_EQ( CountLines( testing::internal::GetCapturedStderr() ), 1 );
	store.SetInt( "good", 2 );
	// Had either bad text reached the file, the next load would set the whole file aside and
	// "good" would be lost with it.
	store.Flush();
	TomlSettingsStore again( dir.Path() );
	EXPECT_EQ( again.GetString( "bad", "d" ), "d" );
	EXPECT_EQ( again.GetInt( "good", 0 ), 2 );
	EXPECT_TRUE( again.MovedAsidePath().empty() );
}

// A file as a player might edit it: the closing line after `body`.
std::string EditedFile( const std::string &body ) {
	// The newline after `body` is essential: a closing line glued to the last value does not
	// count. A body that already ends in a newline just gains a blank line.
	return body + "\n" + TomlSettingsStore::ClosingLine() + "\n";
}

// The entry under test is loaded from handwritten text and must pass through the store's own
// writer when an unrelated value is saved. What counts is that key and text survive, not the
// handwritten spelling.
TEST( SettingsStore, OddKeysAndTextsAreWrittenBackExactlyAndNeverBlockASave ) {
	const struct {
		const char *toml; // one entry as written by hand
		const char *key; // what it reads as
		const char *text; // a text value, or null for the integer 1
	} cases[] = {
		{ R"(x = "'''\n")", "x", "'''\n" },
		{ R"(x = "a\n''' #b")", "x", "a\n''' #b" },
		{ "x = \"\"\"\n\"\"\"", "x", "" },
		{ R"(x = "\nleading newline")", "x", "\nleading newline" },
		{ R"(x = "tab\tquote\"back\\slash\u0001\u007F end")", "x", "tab\tquote\"back\\slash\x01\x7F end" },
		{ R"(x = 'literal \n stays')", "x", "literal \\n stays" },
		{ R"(x = "日本語")", "x", "日本語" },
		{ R"("o\t" = 1)", "o\t", nullptr },
		{ R"("" = 1)", "", nullptr },
		{ R"("a.b" = 1)", "a.b", nullptr },
		{ R"("key with \"quotes\" and = sign" = 1)", "key with \"quotes\" and = sign", nullptr },
		{ R"('#' = 1)", "#", nullptr },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.toml );
		TempDir dir;
		WriteText( dir.File( "settings.toml" ), EditedFile( std::string( "PazzleScore = 41\n" ) + c.toml ) );
		{
			TomlSettingsStore store( dir.Path() );
			// Stops the case here if the handwritten file was refused, since the checks below
			// would then say nothing about writing.
			ASSERT_TRUE( store.MovedAsidePath().empty() );
			store.SetInt( "PazzleLevel", 5 );
			testing::internal::CaptureStderr();
			store.Flush();
			EXPECT_EQ( testing::internal::GetCapturedStderr(), "" );
			EXPECT_TRUE( store.LastFlushSucceeded() );
		}
		// The first pass reads what the flush above wrote and then flushes again; the second pass
		// reads that later file, so a text that changes a little with each save is caught.
		for ( int reload = 0; reload < 2; ++reload ) {
			TomlSettingsStore again( dir.Path() );
			EXPECT_TRUE( again.MovedAsidePath().empty() );
			EXPECT_EQ( again.GetInt( "PazzleScore", 0 ), 41 );
			EXPECT_EQ( again.GetInt( "PazzleLevel", 0 ), 5 );
			if ( c.text != nullptr ) {
				EXPECT_EQ( again.GetString( c.key, "(none)" ), c.text );
			} else {
				EXPECT_EQ( again.GetInt( c.key, 0 ), 1 );
			}
			again.Flush(); // and once more: load, save, load keeps it
		}
	}
}

// The TOML parser in use reaches undefined behaviour when it meets some
// non-ASCII characters where it looks for whitespace, so it is only ever
// given ASCII: such characters where TOML allows none set the file aside,
// and inside strings, keys and comments they are read as they stand.
TEST( SettingsStore, NonAsciiIsReadInStringsAndCommentsAndRefusedElsewhere ) {
	// Two cases worth tracing: after ''' the first newline is dropped, a backslash stays plain,
	// and of the five closing quotes two belong to the text, giving é\''. In a """ string a
	// backslash at the end of a line swallows the newline and the spaces after it, so a and é join
	// to "aé".
	const struct {
		const char *toml;
		bool kept;
		const char *x; // the text of "x" when kept, or null
	} cases[] = {
		{ "é = 1", false, nullptr },
		{ "x = 1 カ", false, nullptr },
		{ "\xEF\xBB\xBA = 1", false, nullptr },
		{ "x = \"\xC3\x28\"", false, nullptr }, // not UTF-8
		{ R"(x = "é カタカナ \" \u00e9" # ü)", true, "é カタカナ \" é" },
		{ R"("é" = 1)", true, nullptr },
		{ R"(x = 'é \ "q"')", true, R"(é \ "q")" },
		{ "x = '''\né\\'''''", true, "é\\''" },
		{ "x = \"\"\"a\\\n  é\"\"\"", true, "aé" },
		{ "x = \"\"\"a\"\"\"\" # é", true, "a\"" },
		{ "x = '𝄞'", true, "𝄞" },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.toml );
		TempDir dir;
		WriteText( dir.File( "settings.toml" ), EditedFile( std::string( "PazzleScore = 41\n" ) + c.toml ) );
		testing::internal::CaptureStderr();
		TomlSettingsStore store( dir.Path() );
		const std::string err = testing::internal::GetCapturedStderr();
		EXPECT_EQ( store.MovedAsidePath().empty(), c.kept ) << err;
		// PazzleScore stands on a good line before the entry, yet it reads as 0 when the entry is
		// refused: a file is taken whole or not at all.
		EXPECT_EQ( store.GetInt( "PazzleScore", 0 ), c.kept ? 41 : 0 );
		if ( c.x != nullptr ) {
			EXPECT_EQ( store.GetString( "x", "(none)" ), c.x );
		}
		if ( !c.kept ) {
			// The message must give the cause, either a character outside ASCII in the wrong place
			// or bytes that are not UTF-8.
			EXPECT_TRUE( err.find( "non-ASCII" ) != std::string::npos || err.find( "UTF-8" ) != std::string::npos ) << err;
		}
	}
}

TEST( SettingsStore, NumbersComeBackBitForBitAndTooLargeFloatsReadAsTheDefault ) {
	TempDir dir;
	WriteText( dir.File( "settings.toml" ),
		EditedFile( "huge = 1e308\nposinf = inf\nnan = nan\nbig = 9223372036854775807\nwhole = 3\nneg = -0.0\n" ) );
	{
		TomlSettingsStore store( dir.Path() );
		// 1e308 fits a double but lies beyond FLT_MAX, about 3.4e38. It must give the default and
		// not turn into infinity, whereas an infinity or NaN written in the file is passed on as
		// such.
		EXPECT_EQ( store.GetFloat( "huge", 0.5f ), 0.5f );
		EXPECT_TRUE( std::isinf( store.GetFloat( "posinf", 0.5f ) ) );
		EXPECT_TRUE( std::isnan( store.GetFloat( "nan", 0.5f ) ) );
		EXPECT_EQ( store.GetInt( "big", 7 ), 7 ); // no int holds it
		EXPECT_EQ( store.GetFloat( "whole", 0.5f ), 3.0f );
		store.SetFloat( "third", 1.0f / 3.0f );
		store.SetFloat( "tiny", FLT_MIN );
		store.Flush();
		ASSERT_TRUE( store.LastFlushSucceeded() );
	}
	// Looks at the raw text because the getters cannot show these values: huge and big read as
	// defaults, yet the flush must write them back unharmed.
	const std::string text = ReadText( dir.File( "settings.toml" ) );
	EXPECT_NE( text.find( "huge = 1e+308\n" ), std::string::npos ) << text;
	EXPECT_NE( text.find( "big = 9223372036854775807\n" ), std::string::npos ) << text;
	EXPECT_NE( text.find( "neg = -0.0\n" ), std::string::npos ) << text;
	TomlSettingsStore again( dir.Path() );
	EXPECT_EQ( again.GetFloat( "third", 0.0f ), 1.0f / 3.0f );
	EXPECT_EQ( again.GetFloat( "tiny", 0.0f ), FLT_MIN );
	EXPECT_TRUE( std::isnan( again.GetFloat( "nan", 0.5f ) ) );
}

// A file an editor saved with a byte-order mark is read, not set aside.
TEST( SettingsStore, AByteOrderMarkIsSkipped ) {
	TempDir dir;
	WriteText( dir.File( "settings.toml" ), EditedFile( "\xEF\xBB\xBFPazzleScore = 41\nBGMVolume = 0.25" ) );
	testing::internal::CaptureStderr();
	TomlSettingsStore store( dir.Path() );
	EXPECT_EQ( testing::internal::GetCapturedStderr(), "" );
	EXPECT_TRUE( store.MovedAsidePath().empty() );
	EXPECT_EQ( store.GetInt( "PazzleScore", -1 ), 41 );
	EXPECT_EQ( store.GetFloat( "BGMVolume", -1.0f ), 0.25f );
	EXPECT_TRUE( BadFiles( dir ).empty() );
}

// A stored number that the type the game reads cannot hold reads as the
// default, and is said once with its key and value (the value is kept in
// the file: it is the player's).
TEST( SettingsStore, ANumberNoIntOrFloatHoldsIsTheDefaultSaidOnceWithItsKey ) {
	// `asInt` picks the getter and `said` is a piece of the expected message. The limits are met
	// closely: 2147483648 is INT_MAX + 1, and 3.5e38 is just above FLT_MAX.
	const struct {
		const char *toml;
		bool asInt;
		const char *said;
	} cases[] = {
		{ "PazzleLevel = 2147483648", true, "saved value PazzleLevel = 2147483648 does not fit an int; it reads as the default" },
		{ "PazzleScore = -9223372036854775808", true, "PazzleScore = -9223372036854775808 does not fit an int" },
		{ "SEVolume = -1e308", false, "saved value SEVolume = -1e+308 does not fit a float; it reads as the default" },
		{ "BGMVolume = 3.5e38", false, "BGMVolume = 3.5e+38 does not fit a float" },
		{ "\"\\u001B]0;PWNED\\u0007\" = 1e300", false, "saved value \\x1B]0;PWNED\\x07 = 1e+300" },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.toml );
		TempDir dir;
		WriteText( dir.File( "settings.toml" ), EditedFile( c.toml ) );
		// The store is const, so remembering which key was already reported has to work inside
		// const getters. It is built before the capture starts, so just the reads are counted.
		const TomlSettingsStore store( dir.Path() );
		// Takes the text before " = " as the key. For the quoted case that is still the escaped
		// spelling, so the next line supplies the real characters the key is stored under.
		const std::string key = std::string( c.toml ).substr( 0, std::string( c.toml ).find( " = " ) );
		const std::string name = key[0] == '"' ? "\x1b]0;PWNED\x07" : key;
		testing::internal::CaptureStderr();
		// Repeated reads stand for a game that asks for the value again and again; the three of
		// them must produce one line.
		for ( int i = 0; i < 3; ++i ) {
			if ( c.asInt ) {
				EXPECT_EQ( store.GetInt( name, 7 ), 7 );
			} else {
				EXPECT_EQ( store.GetFloat( name, 0.5f ), 0.5f );
			}
		}
		const std::string err = testing::internal::GetCapturedStderr();
		EXPECT_EQ( CountLines( err ), 1 ) << err;
		EXPECT_NE( err.find( c.said ), std::string::npos ) << err << c.said;
		// The key's control bytes must be printed as visible text such as \x1B, or a key could
		// send commands to the terminal showing the log.
		EXPECT_EQ( err.find( '\x1b' ), std::string::npos ) << "no raw control byte";
	}
}

TEST( SettingsStore, FilesThatAreNoSettingsFileAreSetAsideWithoutHangingOrRunningOutOfMemory ) {
	const struct {
		const char *name;
		// A plain function pointer is enough because the lambdas capture nothing. They return
		// void, which ASSERT_EQ requires, and a failed assertion leaves just the lambda, not the
		// test.
		void ( *make )( const std::string &path );
	} cases[] = {
		{ "link to /dev/zero", []( const std::string &p ) { ASSERT_EQ( symlink( "/dev/zero", p.c_str() ), 0 ); } },
		{ "FIFO", []( const std::string &p ) { ASSERT_EQ( mkfifo( p.c_str(), 0644 ), 0 ); } },
		{ "a megabyte", []( const std::string &p ) { WriteText( p, std::string( 1 << 20, '#' ) + "\n# end of settings\n" ); } },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.name );
		TempDir dir;
		c.make( dir.File( "settings.toml" ) );
		testing::internal::CaptureStderr();
		TomlSettingsStore store( dir.Path() );
		EXPECT_EQ( CountLines( testing::internal::GetCapturedStderr() ), 1 );
		EXPECT_EQ( BadFiles( dir ).size(), 1u );
		store.SetInt( "PazzleScore", 5 );
		store.Flush();
		EXPECT_TRUE( store.LastFlushSucceeded() );
		EXPECT_EQ( TomlSettingsStore( dir.Path() ).GetInt( "PazzleScore", 0 ), 5 );
	}
}

TEST( SettingsStore, ALinkedFileIsWrittenThroughToItsTarget ) {
	TempDir dir;
	ASSERT_EQ( mkdir( dir.File( "real" ).c_str(), 0755 ), 0 );
	ASSERT_EQ( mkdir( dir.File( "data" ).c_str(), 0755 ), 0 );
	// Saves a first value in the real folder so that the link made below has an existing target.
	TomlSettingsStore first( dir.File( "real" ) );
	first.SetInt( "PazzleScore", 1 );
	first.Flush();
	// A relative link is resolved from the folder that holds it, here data, hence the leading
	// "..".
	ASSERT_EQ( symlink( "../real/settings.toml", dir.File( "data/settings.toml" ).c_str() ), 0 );
	TomlSettingsStore linked( dir.File( "data" ) );
	EXPECT_EQ( linked.GetInt( "PazzleScore", 0 ), 1 );
	linked.SetInt( "PazzleScore", 2 );
	linked.Flush();
	ASSERT_TRUE( linked.LastFlushSucceeded() );
	struct stat st {};
	// lstat looks at the link itself, while stat would follow it. Renaming a new file over this
	// path would have replaced the link with a plain file and left the target at 1.
	ASSERT_EQ( lstat( dir.File( "data/settings.toml" ).c_str(), &st ), 0 );
	EXPECT_TRUE( S_ISLNK( st.st_mode ) );
	EXPECT_EQ( TomlSettingsStore( dir.File( "real" ) ).GetInt( "PazzleScore", 0 ), 2 );
	// Neither a temporary nor a set-aside file may be left next to the two folders.
	EXPECT_EQ( dir.List(), ( std::vector<std::string>{ "data", "real" } ) );
}

// What goes wrong when a store meets a settings file it may not read: ""
// when it leaves the file as it is, says so once and does not overwrite it.
std::string UnreadableFileProblem( const TempDir &dir ) {
	// Returns text instead of using EXPECT macros because it also runs in a forked child, whose
	// recorded failures would not reach the parent's test run.
	WriteText( dir.File( "settings.toml" ), EditedFile( "PazzleScore = 9" ) );
	if ( chmod( dir.File( "settings.toml" ).c_str(), 0 ) != 0 ) {
		return "chmod failed";
	}
	testing::internal::CaptureStderr();
	TomlSettingsStore store( dir.Path() );
	const std::string err = testing::internal::GetCapturedStderr();
	store.SetInt( "PazzleScore", 1 );
	store.Flush();
	struct stat st {};
	if ( CountLines( err ) != 1 ) {
		return "said: " + err;
	}
	// stat needs access to the folder, not to the file, so it works on a file with mode 0. A mode
	// that is still 0 also shows that no new file has taken its place.
	if ( !BadFiles( dir ).empty() || stat( dir.File( "settings.toml" ).c_str(), &st ) != 0 || ( st.st_mode & 0777 ) != 0 ) {
		return "the file was moved or replaced";
	}
	// The flush must admit failure: claiming success would hide that the 1 set above was not
	// saved.
	return store.LastFlushSucceeded() ? "the flush claimed success" : "";
}

TEST( SettingsStore, AFileTheGameMayNotReadIsLeftAsItIsAndNotOverwritten ) {
	TempDir dir;
	if ( geteuid() != 0 ) {
		EXPECT_EQ( UnreadableFileProblem( dir ), "" );
		return;
	}
	// Root reads every file, so the store runs as nobody in a child.
	ASSERT_EQ( chmod( dir.Path().c_str(), 0777 ), 0 );
	const pid_t child = fork();
	ASSERT_GE( child, 0 );
	if ( child == 0 ) {
		// The group goes first, because once the user id is given up the process no longer has the
		// right to change its group. Exit code 3 sets this failure apart from a problem found by
		// the check.
		if ( setgid( 65534 ) != 0 || setuid( 65534 ) != 0 ) {
			_exit( 3 );
		}
		const std::string problem = UnreadableFileProblem( dir );
		std::fprintf( stdout, "%s", problem.c_str() );
		_exit( problem.empty() ? 0 : 1 );
	}
	int status = 0;
	ASSERT_EQ( waitpid( child, &status, 0 ), child );
	EXPECT_TRUE( WIFEXITED( status ) && WEXITSTATUS( status ) == 0 ) << status;
	// Back in the parent, root makes the file readable again to prove that it still holds 9 and
	// not the 1 the child tried to save.
	ASSERT_EQ( chmod( dir.File( "settings.toml" ).c_str(), 0644 ), 0 );
	EXPECT_EQ( TomlSettingsStore( dir.Path() ).GetInt( "PazzleScore", 0 ), 9 );
}

TEST( SettingsStore, AnOverrideIsReadButNeverSaved ) {
	TempDir dir;
	{
		TomlSettingsStore store( dir.Path() );
		store.SetString( "HelpUrl", "https://stored.example/" );
		store.Override( "HelpUrl", "https://flag.example/" );
		// The override hides the stored text from readers, but the flush that follows has to write
		// the stored one.
		EXPECT_EQ( store.GetString( "HelpUrl", "" ), "https://flag.example/" );
		store.Flush();
	}
	TomlSettingsStore again( dir.Path() );
	EXPECT_EQ( again.GetString( "HelpUrl", "" ), "https://stored.example/" );
	again.Override( "HelpUrl", "https://flag.example/" );
	// A value set after the override wins over it, so a choice made while the game runs takes
	// effect at once.
	again.SetString( "HelpUrl", "https://chosen.example/" );
	EXPECT_EQ( again.GetString( "HelpUrl", "" ), "https://chosen.example/" );
}

// A child flushes in a loop, telling the parent after each flush; the parent
// kills it at a varying point. Every time, the file on disk loads whole: one
// complete generation of values, never a mix, and nothing set aside.
TEST( SettingsStore, AKillDuringFlushesAlwaysLeavesAReadableFile ) {
	TempDir dir;
	const int kKeys = 200;
	// A fixed seed repeats the same sequence of random numbers, though the moment each kill lands
	// still depends on the machine's timing.
	srand48( 12345 );
	int lastSeen = -1;
	int killedMidWrite = 0;
	// Most of a flush is spent checking the text before the file is opened,
	// so a kill lands inside the write only now and then: keep going past the
	// first 40 rounds until one has.
	for ( int round = 0; round < 40 || ( killedMidWrite == 0 && round < 1000 ); ++round ) {
		SCOPED_TRACE( "round " + std::to_string( round ) );
		int pipeFds[2];
		ASSERT_EQ( pipe( pipeFds ), 0 );
		const pid_t child = fork();
		ASSERT_GE( child, 0 );
		if ( child == 0 ) {
			// With its copy of the read end closed, the child's write fails once the parent is
			// gone, so the endless loop cannot outlive the test.
			close( pipeFds[0] );
			TomlSettingsStore store( dir.Path() );
			// Carries on from the saved number, so generations keep rising from round to round and
			// the parent can demand a strictly larger one each time.
			int generation = store.GetInt( "generation", 0 );
			for ( ;; ) {
				++generation;
				store.SetInt( "generation", generation );
				for ( int k = 0; k < kKeys; ++k ) {
					// All keys get the generation's own number, so a file mixed from two saves
					// would show as a key that differs from "generation".
					store.SetInt( "key" + std::to_string( k ), generation );
				}
				store.Flush();
				const char byte = 1;
				if ( write( pipeFds[1], &byte, 1 ) != 1 ) {
					_exit( 1 );
				}
			}
		}
		// Without this the parent would hold the write end open itself, and the read below would
		// block forever if the child died early instead of returning 0.
		close( pipeFds[1] );
		// The gap between two flushes tells how long one takes on this build
		// (a sanitizer build is many times slower), so the kill can be aimed
		// at a random point inside the next one.
		const int flushes = 2 + static_cast<int>( lrand48() % 2 );
		std::chrono::steady_clock::time_point previous;
		// Kept at 1 or more because it is the divisor of the remainder below, where 0 would crash.
		// A gap of 5000 gives a delay of 0 to 4999 microseconds.
		int64_t gapUs = 1;
		for ( int i = 0; i < flushes; ++i ) {
			char byte = 0;
			ASSERT_EQ( read( pipeFds[0], &byte, 1 ), 1 );
			const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
			// The first byte has no earlier one to measure from, and the wait for it also includes
			// the child's start.
			if ( i > 0 ) {
				gapUs = std::max<int64_t>( 1, std::chrono::duration_cast<std::chrono::microseconds>( now - previous ).count() );
			}
			previous = now;
		}
		usleep( static_cast<useconds_t>( lrand48() % gapUs ) );
		kill( child, SIGKILL );
		int status = 0;
		waitpid( child, &status, 0 );
		close( pipeFds[0] );
		// Makes sure the child died from the signal and did not stop by itself, for instance after
		// a failed write.
		ASSERT_TRUE( WIFSIGNALED( status ) );
		// Must run before the store below is opened, because loading clears the temporary files
		// away. One left here shows that the kill landed before a write was finished.
		for ( const std::string &n : dir.List() ) {
			killedMidWrite += n.rfind( "settings.toml.tmp-", 0 ) == 0 ? 1 : 0;
		}

		testing::internal::CaptureStderr();
		TomlSettingsStore store( dir.Path() );
		EXPECT_EQ( testing::internal::GetCapturedStderr(), "" );
		ASSERT_TRUE( store.MovedAsidePath().empty() );
		const int generation = store.GetInt( "generation", -1 );
		// At least two flushes were confirmed in this round, so the number must have grown; an
		// equal or smaller one would mean that a confirmed save was lost.
		EXPECT_GT( generation, lastSeen );
		for ( int k = 0; k < kKeys; ++k ) {
			ASSERT_EQ( store.GetInt( "key" + std::to_string( k ), -1 ), generation ) << "key " << k;
		}
		lastSeen = generation;
	}
	// Some kills must have landed inside a write for the test to mean anything.
	EXPECT_GT( killedMidWrite, 0 );
	// The temporary files of killed writers are cleared away on the next load.
	for ( const std::string &n : dir.List() ) {
		EXPECT_EQ( n, "settings.toml" );
	}
}

TEST( SettingsStore, TheDataFolderFollowsTheBaseDirectoryRules ) {
	const char *savedXdg = std::getenv( "XDG_DATA_HOME" );
	const char *savedHome = std::getenv( "HOME" );
	// Copied because setenv and unsetenv may invalidate the pointers from getenv. Afterwards the
	// old pointers serve just to tell a variable that was not set from an empty one.
	const std::string xdg = savedXdg != nullptr ? savedXdg : "";
	const std::string home = savedHome != nullptr ? savedHome : "";

	setenv( "XDG_DATA_HOME", "/data/home", 1 );
	setenv( "HOME", "/home/player", 1 );
	EXPECT_EQ( plat::DefaultDataDir(), "/data/home/felbrook" );
	// A relative path in XDG_DATA_HOME counts as not set, so the folder falls back to the one
	// under HOME.
	setenv( "XDG_DATA_HOME", "relative/ignored", 1 );
	EXPECT_EQ( plat::DefaultDataDir(), "/home/player/.local/share/felbrook" );
	unsetenv( "XDG_DATA_HOME" );
	EXPECT_EQ( plat::DefaultDataDir(), "/home/player/.local/share/felbrook" );

	// No else branch is needed: the variable was unset a few lines above, which is already the
	// right state if it was absent at the start.
	if ( savedXdg != nullptr ) {
		setenv( "XDG_DATA_HOME", xdg.c_str(), 1 );
	}
	if ( savedHome != nullptr ) {
		setenv( "HOME", home.c_str(), 1 );
	} else {
		unsetenv( "HOME" );
	}
}

TEST( SettingsStore, TheHelpPageComesFromTheFlagTheStoreOrTheDefault ) {
	TempDir dir;
	plat::Options options;
	options.dataDir = dir.Path();
	// The caller's default is "", so the address returned here must have been supplied by
	// CreateSettingsStore itself.
	EXPECT_EQ( plat::CreateSettingsStore( options )->GetString( HostActivity::kHelpUrlKey, "" ), HostActivity::kDefaultHelpUrl );
	EXPECT_NE( std::string( HostActivity::kDefaultHelpUrl ).find( "p=184" ), std::string::npos );
	{
		auto store = plat::CreateSettingsStore( options );
		store->SetString( HostActivity::kHelpUrlKey, "https://saved.example/help" );
		store->Flush();
	}
	EXPECT_EQ( plat::CreateSettingsStore( options )->GetString( HostActivity::kHelpUrlKey, "" ), "https://saved.example/help" );
	options.helpUrl = "https://flag.example/help";
	{
		auto store = plat::CreateSettingsStore( options );
		EXPECT_EQ( store->GetString( HostActivity::kHelpUrlKey, "" ), "https://flag.example/help" );
		// Flushes while the flag is active; the check after the flag is cleared proves that the
		// saved address was not replaced by it.
		store->Flush();
	}
	// An empty helpUrl stands for no flag given, so the saved address shows through again.
	options.helpUrl.clear();
	EXPECT_EQ( plat::CreateSettingsStore( options )->GetString( HostActivity::kHelpUrlKey, "" ), "https://saved.example/help" );
	// Defaults are not written into the file.
	TempDir fresh;
	// Needs a folder without saved values, since the first one already has a HelpUrl in its file.
	options.dataDir = fresh.Path();
	plat::CreateSettingsStore( options )->Flush();
	EXPECT_EQ( ReadText( fresh.File( "settings.toml" ) ).find( "HelpUrl" ), std::string::npos );
}
