// The game run on its atlas alone, as the web page runs it: an assets folder
// with the packed pages and the sounds but no loose picture, so a picture that
// a screen asks for and its language's atlas lacks is reported missing. Every
// menu tour of the replays and an hour of the bot's play, in both languages.
#include "support/GameProcess.h"
#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Tour {
	std::string name;
	std::string flags;
	std::string settings; // the settings file the run starts from, "" for none
};

std::string Quoted( const std::string &s ) { return "'" + s + "'"; }

std::vector<Tour> Tours() {
	std::vector<Tour> runs;
	for ( const char *folder : { "tests/screens/replays", "tests/game/replays" } ) {
		for ( const fs::directory_entry &e : fs::directory_iterator( fs::path( FELBROOK_SOURCE_DIR ) / folder ) ) {
			const bool saved = e.path().filename() == "continue_dialog.txt";
			runs.push_back( { e.path().filename().string(), "--seed 3 --replay " + Quoted( e.path().string() ),
				saved ? "SaveDataHit = true\nPazzleLevel = 3\nPazzleScore = 4321\n# end of settings\n" : "" } );
		}
	}
	runs.push_back( { "the bot's hour", "--seed 1 --autoplay --frames 216000", "" } );
	return runs;
}

} // namespace

TEST( AtlasOnly, EveryTourAndTheBotsHourFindEachPictureInTheirLanguagesAtlas ) {
	const fs::path built = FELBROOK_BUILD_ASSETS;
	if ( !fs::exists( built / "atlas" / "index-en.txt" ) ) {
		GTEST_SKIP() << "the build has not packed its atlas";
	}
	TempDir scratch;
	const fs::path assets = scratch.File( "assets" );
	fs::create_directories( assets );
	fs::create_directory_symlink( built / "atlas", assets / "atlas" );
	fs::create_directory_symlink( built / "sound", assets / "sound" );
	const std::vector<Tour> runs = Tours();
	ASSERT_GE( runs.size(), 7u );
	int n = 0;
	for ( const char *lang : { "ja", "en" } ) {
		for ( const Tour &r : runs ) {
			SCOPED_TRACE( r.name + " in " + lang );
			const std::string data = scratch.File( "data-" + std::to_string( n++ ) );
			fs::create_directories( data );
			if ( !r.settings.empty() ) {
				std::ofstream( data + "/settings.toml" ) << r.settings;
			}
			// stderr only: what the run says about its pictures.
			const GameProcessResult run = RunFelbrook( "--headless --lang " + std::string( lang ) + " --assets " + Quoted( assets.string() ) + " --data-dir " + Quoted( data ) + " " + r.flags + " 2>&1 >/dev/null" );
			EXPECT_EQ( run.exitCode, 0 ) << run.out;
			EXPECT_EQ( run.out.find( "missing picture" ), std::string::npos ) << run.out;
			EXPECT_EQ( run.out.find( "atlas index" ), std::string::npos ) << run.out;
		}
	}
}
