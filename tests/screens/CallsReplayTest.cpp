// The whole program run headless by replays whose dumps list what the game
// asked of its audio engine and its host since the dump before: the screens'
// music and effects in order, the help page and the result post.

#include "ScreenFixture.h"
#include "support/DumpCalls.h"
#include "support/GameProcess.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Buttons with a size, so that a tap on their rest position hits them.
const PictureSize kPictures[] = {
	{ "button/menu_hajimeru.png", 120, 40 },
	{ "button/menu_help.png", 120, 40 },
	{ "button/menu_hajimekara.png", 200, 60 },
	{ "text/sunatext.png", 100, 100 },
	{ "button/icon_twitter.png", 200, 200 },
};

const char *const kHostActivity = "org/felbrook/lib/FelbrookHostActivity ";
const char *const kGameActivity = "jp/marvu/FelbrookFree/FelbrookFree ";

struct DumpLine {
	std::string text;
	Calls audio; // without the preloads
	Calls preloads;
	Calls host;
};

class CallsReplay : public ScreenTest {
protected:
	// Runs a replay of tests/screens/replays and reads its dump lines.
	std::vector<DumpLine> Run( const std::string &replay, const std::string &flags = "" ) {
		Pictures( kPictures );
		const std::string data = ( m_assets / "data" ).string();
		const GameProcessResult run = RunFelbrook( "--headless --seed 3 --lang en --assets " + m_assets.string() + " --data-dir " + data + " " + flags + " --replay " + FELBROOK_SOURCE_DIR + "/tests/screens/replays/" + replay + " 2>/dev/null" );
		EXPECT_EQ( run.exitCode, 0 );
		m_out = run.out;
		std::vector<DumpLine> lines;
		std::istringstream in( run.out );
		for ( std::string text; std::getline( in, text ); ) {
			DumpLine line;
			line.text = text;
			for ( const std::string &call : DumpCalls( text, "audio" ) ) {
				if ( call.rfind( "preload", 0 ) == 0 ) {
					line.preloads.push_back( call );
				} else {
					line.audio.push_back( call );
				}
			}
			line.host = DumpCalls( text, "host" );
			lines.push_back( line );
		}
		return lines;
	}

	std::string m_out;
};

int Count( const std::vector<DumpLine> &lines, const std::string &call ) {
	int n = 0;
	for ( const DumpLine &line : lines ) {
		for ( const std::string &c : line.audio ) {
			n += c == call ? 1 : 0;
		}
	}
	return n;
}

} // namespace

TEST_F( CallsReplay, LogoTitleAndModeSelectIntoAGamePlayTheirSoundsInOrderEachOnce ) {
	const std::vector<DumpLine> lines = Run( "calls_into_game.txt" );
	ASSERT_EQ( lines.size(), 5u ) << m_out;

	const long frames[] = { 330, 690, 760, 830, 1110 };
	for ( size_t i = 0; i < lines.size(); ++i ) {
		// One JSON object a line, ending on the two lists.
		EXPECT_EQ( lines[i].text.rfind( "{\"frame\":" + std::to_string( frames[i] ) + ",", 0 ), 0u ) << lines[i].text;
		EXPECT_EQ( lines[i].text.back(), '}' );
		EXPECT_NE( lines[i].audio, Calls{ "<malformed>" } ) << lines[i].text;
		EXPECT_NE( lines[i].host, Calls{ "<malformed>" } ) << lines[i].text;
	}

	// The logo: the volumes from the settings and its sound.
	EXPECT_EQ( lines[0].audio, ( Calls{ "musicVolume 0.5", "effectsVolume 0.5", "playEffect 31 sound/se/logose.wav" } ) );
	EXPECT_EQ( lines[0].host, Calls{} );
	// Every sound preloaded once, before the game.
	Calls preloads;
	for ( const DumpLine &line : lines ) {
		preloads.insert( preloads.end(), line.preloads.begin(), line.preloads.end() );
	}
	EXPECT_EQ( lines[4].preloads, Calls{} );
	std::sort( preloads.begin(), preloads.end() );
	EXPECT_EQ( std::unique( preloads.begin(), preloads.end() ), preloads.end() );
	EXPECT_EQ( preloads.size(), static_cast<size_t>( SoundControl::kMusicCount + SoundControl::kEffectCount ) );
	// The title's intro: three hops, then its music.
	EXPECT_EQ( lines[1].audio, ( Calls{ "playEffect 21 sound/se/onejump.wav", "playEffect 22 sound/se/twojump.wav", "playEffect 23 sound/se/bound.wav", "playMusic 3 sound/bgm/bgm_title.wav true" } ) );
	// Start pressed; mode select shows the banner.
	EXPECT_EQ( lines[2].audio, Calls{ "playEffect 4 sound/se/push.wav" } );
	EXPECT_EQ( lines[2].host, Calls{ std::string( kGameActivity ) + "showAdView ()V" } );
	// Mode select asked for the title music while it played: not started again.
	EXPECT_EQ( lines[3].audio, Calls{ "playEffect 4 sound/se/push.wav" } );
	EXPECT_EQ( Count( lines, "playMusic 3 sound/bgm/bgm_title.wav true" ), 1 );
	// The game: its music, the queen's call, the deal's fall, the tips
	// landing, and last the let's-go call, 0.9 s after the fall.
	const Calls gameStart = { "playMusic 0 sound/bgm/bgm_puzzle.wav true", "playEffect 11 sound/se/shout00.wav",
		"playEffect 10 sound/se/fall.wav" };
	ASSERT_GT( lines[4].audio.size(), gameStart.size() + 1 );
	EXPECT_EQ( Calls( lines[4].audio.begin(), lines[4].audio.begin() + 3 ), gameStart );
	for ( size_t i = gameStart.size(); i + 1 < lines[4].audio.size(); ++i ) {
		EXPECT_EQ( lines[4].audio[i], "playEffect 3 sound/se/blocset.wav" );
	}
	EXPECT_EQ( lines[4].audio.back(), "playEffect 24 sound/se/firestart.wav" );
	EXPECT_EQ( lines[4].host,
		( Calls{ std::string( kGameActivity ) + "hideAdView ()V", std::string( kGameActivity ) + "loadInterstitial ()V" } ) );
}

TEST_F( CallsReplay, HelpButtonOpensTheHelpAddressOnce ) {
	const std::vector<DumpLine> lines = Run( "calls_help.txt", "--help-url 'https://example.org/felbrook?p=184&from=title'" );
	ASSERT_EQ( lines.size(), 2u ) << m_out;
	EXPECT_EQ( lines[0].host,
		Calls{ std::string( kHostActivity ) + "launchUrl (Ljava/lang/String;)V https://example.org/felbrook?p=184&from=title" } );
	EXPECT_EQ( lines[1].host, Calls{} );
	EXPECT_EQ( lines[1].audio, Calls{} );
}

TEST_F( CallsReplay, EachTweetPressPostsTheResultTextOnce ) {
	const std::vector<DumpLine> lines = Run( "calls_share.txt" );
	ASSERT_EQ( lines.size(), 5u ) << m_out;
	// The third miss ends the game on the time-up jingle; the results play the game-over music.
	EXPECT_EQ( Count( { lines[1] }, "playMusic 6 sound/bgm/jingle_over.wav false" ), 1 ) << lines[1].text;
	EXPECT_EQ( Count( { lines[2] }, "playMusic 1 sound/bgm/bgm_gameover.wav true" ), 1 ) << lines[2].text;
	const std::string post = std::string( kHostActivity ) + "twitterPost (Ljava/lang/String;)V Felbrook Mode=Normal Difficulty=Easy Score=0 Stage=1 "
															"Longest Chain=0 Biggest Bunch=0 Clear All=0 #Felbrook";
	for ( const int i : { 3, 4 } ) {
		EXPECT_EQ( lines[i].host, Calls{ post } ) << lines[i].text;
		EXPECT_EQ( lines[i].audio, Calls{ "playEffect 4 sound/se/push.wav" } );
	}
}

TEST_F( CallsReplay, ARunWithoutDumpsPrintsNothing ) {
	Pictures( kPictures );
	const GameProcessResult run = RunFelbrook( "--headless --seed 3 --assets " + m_assets.string() + " --data-dir " + ( m_assets / "data" ).string() + " --frames 900 2>/dev/null" );
	EXPECT_EQ( run.exitCode, 0 );
	EXPECT_EQ( run.out, "" );
}
