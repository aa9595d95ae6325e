// The desktop host: only web pages are opened, texts are encoded for the
// share page, the browser gets the address as one argument (no shell), and
// the game never waits for it.

#include "engine/MemorySettingsStore.h"
#include "host/HostActivity.h"
#include "platform/desktop/DesktopHostBridge.h"
#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const kString = "(Ljava/lang/String;)V";
const char *const kHostClass = "felbrook/host/HostActivity";

// A stand-in browser: writes its arguments, one a line, then waits for a
// line on a pipe, so a caller that waited for it would never return.
struct FakeBrowser {
	TempDir dir;
	std::string script = dir.File( "fake-open" );
	std::string output = dir.File( "args" );
	std::string gate = dir.File( "gate" );

	FakeBrowser() {
		WriteText( script, "#!/bin/sh\n"
						   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$FAKE_OPEN_OUT.part\"\n"
						   "mv \"$FAKE_OPEN_OUT.part\" \"$FAKE_OPEN_OUT\"\n"
						   "read line < \"$FAKE_OPEN_GATE\"\n" );
		chmod( script.c_str(), 0755 );
		mkfifo( gate.c_str(), 0600 );
		setenv( "FAKE_OPEN_OUT", output.c_str(), 1 );
		setenv( "FAKE_OPEN_GATE", gate.c_str(), 1 );
	}

	// Lets the browser finish and returns what it was given.
	std::string Release( plat::DesktopHostBridge &bridge ) {
		for ( int i = 0; i < 500 && access( output.c_str(), F_OK ) != 0; ++i ) {
			usleep( 10000 );
		}
		const int fd = open( gate.c_str(), O_WRONLY );
		if ( fd >= 0 ) {
			if ( write( fd, "go\n", 3 ) != 3 ) {
				ADD_FAILURE() << "could not release the stand-in browser";
			}
			close( fd );
		}
		for ( int i = 0; i < 500 && bridge.RunningOpeners() > 0; ++i ) {
			usleep( 10000 );
			bridge.ReapFinished();
		}
		const std::string args = ReadText( output );
		unlink( output.c_str() );
		return args;
	}
};

} // namespace

TEST( DesktopHost, OnlyHttpAndHttpsPagesWithAHostAreOpened ) {
	struct Case {
		const char *url;
		bool accepted;
	};
	const Case cases[] = {
		{ "https://example.org/?p=184", true },
		{ "http://example.org", true },
		{ "HTTPS://Example.org/a%20b", true },
		{ "https://example.org/a?b=c&d=$(id);`id`|x", true },
		{ "file:///etc/passwd", false },
		{ "javascript:alert(1)", false },
		{ "ftp://example.org/", false },
		{ "mailto:a@example.org", false },
		{ "-https://example.org", false },
		{ "--help", false },
		{ "https://", false },
		{ "https:///path", false },
		{ "https://?q", false },
		{ "https:example.org", false },
		{ "https://exa mple.org", false },
		{ "https://example.org/\nfile:///etc", false },
		{ "https://example.org/\x7f", false },
		{ "", false },
		// Text that shows as something else, or steers what prints it.
		{ "https://example.org/\xE2\x80\xAEgpj.exe", false }, // U+202E
		{ "https://example.org/\xE2\x81\xA6x", false }, // U+2066
		{ "https://example.org/\xC2\x85", false }, // U+0085, a C1 line end
		{ "https://example.org/\xC2\x9B"
		  "31m",
			false }, // U+009B, a C1 CSI
		{ "https://example.org/\x9B", false }, // a byte that is not UTF-8
		{ "https://example.org/caf\xC3\xA9/\xE3\x82\xB9", true },
	};
	for ( const Case &c : cases ) {
		EXPECT_EQ( plat::IsWebUrl( c.url ), c.accepted ) << c.url;
	}
	EXPECT_FALSE( plat::IsWebUrl( "https://example.org/" + std::string( 9000, 'a' ) ) );
}

TEST( DesktopHost, ShareTextsArePercentEncodedByteByByte ) {
	EXPECT_EQ( plat::PercentEncode( "AZaz09-._~" ), "AZaz09-._~" );
	EXPECT_EQ( plat::PercentEncode( "a b&c=d/e?f#g+h%" ), "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh%25" );
	EXPECT_EQ( plat::PercentEncode( "\xE6\x97\xA5\xE6\x9C\xAC" ), "%E6%97%A5%E6%9C%AC" );
	EXPECT_EQ( plat::PercentEncode( std::string( "\n\0\xff", 3 ) ), "%0A%00%FF" );
	EXPECT_EQ( plat::SharePageUrl( "Score 1,200 #felbrook" ),
		"https://twitter.com/intent/tweet?text=Score%201%2C200%20%23felbrook" );
	EXPECT_TRUE( plat::IsWebUrl( plat::SharePageUrl( "any\ntext with spaces" ) ) );
}

TEST( DesktopHost, TheBrowserGetsTheAddressAsOneArgumentAndIsNotWaitedFor ) {
	FakeBrowser browser;
	plat::DesktopHostBridge bridge( browser.script );
	const std::string tricky = "https://example.org/a?b=c&d=$(touch${IFS}pwned);`touch${IFS}pwned`|x'\"";
	ASSERT_TRUE( bridge.CallStaticVoidString( kHostClass, "launchUrl", kString, tricky ) );
	// The call came back while the browser is still waiting at its gate.
	EXPECT_EQ( bridge.RunningOpeners(), 1u );
	EXPECT_EQ( browser.Release( bridge ), tricky + "\n" );
	EXPECT_EQ( bridge.RunningOpeners(), 0u );
	EXPECT_NE( access( "pwned", F_OK ), 0 );

	const std::string japanese = "\xE3\x82\xB9\xE3\x82\xB3\xE3\x82\xA2 100";
	ASSERT_TRUE( bridge.CallStaticVoidString( kHostClass, "twitterPost", kString, japanese ) );
	EXPECT_EQ( browser.Release( bridge ),
		"https://twitter.com/intent/tweet?text=%E3%82%B9%E3%82%B3%E3%82%A2%20100\n" );
}

TEST( DesktopHost, RefusedAddressesAdsAndUnknownCallsStartNothing ) {
	FakeBrowser browser;
	plat::DesktopHostBridge bridge( browser.script );
	testing::internal::CaptureStderr();
	EXPECT_FALSE( bridge.CallStaticVoidString( kHostClass, "launchUrl", kString, "file:///etc/passwd" ) );
	EXPECT_FALSE( bridge.CallStaticVoidString( kHostClass, "launchUrl", kString, "--version" ) );
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_NE( err.find( "only http and https" ), std::string::npos ) << err;
	EXPECT_FALSE( bridge.CallStaticVoidString( kHostClass, "launchUrl", "(I)V", "https://example.org/" ) );
	EXPECT_FALSE( bridge.CallStaticVoidString( kHostClass, "openSomething", kString, "https://example.org/" ) );
	for ( const char *ad : { "hideAdView", "showAdView", "loadInterstitial", "displayInterstitial" } ) {
		EXPECT_FALSE( bridge.CallStaticVoid( "jp/marvu/FelbrookFree/FelbrookFree", ad, "()V" ) ) << ad;
	}
	EXPECT_EQ( bridge.RunningOpeners(), 0u );
	EXPECT_NE( access( browser.output.c_str(), F_OK ), 0 );
}

TEST( DesktopHost, AMissingBrowserProgramIsReportedOnceAndIgnored ) {
	plat::DesktopHostBridge bridge( "felbrook-no-such-opener" );
	testing::internal::CaptureStderr();
	EXPECT_FALSE( bridge.CallStaticVoidString( kHostClass, "launchUrl", kString, "https://example.org/" ) );
	EXPECT_FALSE( bridge.CallStaticVoidString( kHostClass, "twitterPost", kString, "hello" ) );
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_EQ( std::count( err.begin(), err.end(), '\n' ), 1 ) << err;
	EXPECT_NE( err.find( "felbrook-no-such-opener" ), std::string::npos ) << err;
	EXPECT_EQ( bridge.RunningOpeners(), 0u );
}

// What the address held reaches the terminal escaped, in both the game's
// message and the bridge's.
TEST( HelpPage, AnAddressFullOfTerminalEscapesIsPrintedEscaped ) {
	eng::MemorySettingsStore store;
	eng::SetSettings( &store );
	const std::string evil = "\x1b]0;TITLE\x07\x1b[31mhttps://example.org/\n\t\x01\xC2\x9B"
							 "2J\xE2\x80\xAE";
	store.SetString( HostActivity::kHelpUrlKey, evil );
	FakeBrowser browser;
	plat::DesktopHostBridge bridge( browser.script );
	testing::internal::CaptureStderr();
	EXPECT_EQ( HostActivity::HelpPageUrl(), HostActivity::kDefaultHelpUrl );
	EXPECT_FALSE( bridge.CallStaticVoidString( kHostClass, "launchUrl", kString, evil ) );
	const std::string err = testing::internal::GetCapturedStderr();
	eng::SetSettings( nullptr );
	EXPECT_EQ( std::count( err.begin(), err.end(), '\n' ), 2 ) << err;
	EXPECT_EQ( err.find_first_of( "\x1b\x07\t\x01" ), std::string::npos ) << err;
	EXPECT_EQ( err.find( "\xC2\x9B" ), std::string::npos ) << err;
	EXPECT_EQ( err.find( "\xE2\x80\xAE" ), std::string::npos ) << err;
	const std::string shown = "\\x1B]0;TITLE\\x07\\x1B[31mhttps://example.org/\\n\\t\\x01\\u009B2J\\u202E";
	const size_t at = err.find( shown );
	ASSERT_NE( at, std::string::npos ) << err;
	EXPECT_NE( err.find( shown, at + 1 ), std::string::npos ) << err; // in both messages
}

// The help page setting is checked by the same test the bridges use, so an
// address the game takes is never one the bridge then refuses; a bad one
// gives the default page and a short message, however long it is.
TEST( HelpPage, TheSettingPassesTheBridgesCheckOrTheDefaultPageIsUsed ) {
	eng::MemorySettingsStore store;
	eng::SetSettings( &store );
	const struct {
		std::string url;
		bool kept;
	} cases[] = {
		{ "https://example.org/help", true },
		{ "HTTP://example.org", true },
		{ "https://", false },
		{ "http://?q", false },
		{ "https://example.org/" + std::string( 9000, 'a' ), false },
		{ "https://example.org/" + std::string( 10 * 1024 * 1024, 'a' ) + " x", false },
		{ "javascript:alert(1)", false },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.url.substr( 0, 40 ) );
		store.SetString( HostActivity::kHelpUrlKey, c.url );
		testing::internal::CaptureStderr();
		const std::string used = HostActivity::HelpPageUrl();
		const std::string err = testing::internal::GetCapturedStderr();
		EXPECT_EQ( used, c.kept ? c.url : std::string( HostActivity::kDefaultHelpUrl ) );
		EXPECT_TRUE( plat::IsWebUrl( used ) );
		EXPECT_EQ( err.empty(), c.kept ) << err.substr( 0, 200 );
		EXPECT_LT( err.size(), 400u );
	}
	eng::SetSettings( nullptr );
}
