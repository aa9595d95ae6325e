// The whole game run headless by a replay that drags one tip along a planned
// path on the board dealt for --seed 1: the dumps show the exchanges, the
// group they form, its score and the quota it lowers.

#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string RunReplay( const std::string &replay ) {
	const std::filesystem::path data = std::filesystem::path( FELBROOK_BINARY_DIR ) / "board-replay-data";
	std::filesystem::remove_all( data );
	const GameProcessResult run = RunFelbrook( std::string( "--headless --seed 1 --assets " ) + FELBROOK_BUILD_ASSETS + " --data-dir " + data.string() + " --replay " + FELBROOK_SOURCE_DIR + "/tests/board/replays/" + replay + " 2>/dev/null" );
	EXPECT_EQ( run.exitCode, 0 );
	std::filesystem::remove_all( data );
	return run.out;
}

} // namespace

TEST( DragReplay, PlannedDragFormsOneGroupThatClearsWithItsScoreAndQuota ) {
	const std::string out = RunReplay( "board_drag.txt" );
	std::vector<std::string> lines;
	std::istringstream in( out );
	for ( std::string line; std::getline( in, line ); ) {
		if ( !DumpField( line, "board" ).empty() ) {
			lines.push_back( line );
		}
	}
	ASSERT_GE( lines.size(), 3u ) << out;

	// The board of the seed, index x + 6 y from the bottom row.
	EXPECT_EQ( DumpField( lines[0], "board" ), "[2,2,1,0,1,2,4,3,3,4,3,0,2,4,2,3,1,2,3,3,3,0,4,1,3,0,2,1,2,1,2,2,3,3,4,4]" );
	EXPECT_EQ( DumpField( lines[0], "board_state" ), "0" );
	// The drag: (3, 2) -> (4, 2) -> (4, 3) -> (3, 3); every tip it passed
	// moved one step back along the path.
	EXPECT_EQ( DumpField( lines[1], "board" ), "[2,2,1,0,1,2,4,3,3,4,3,0,2,4,2,1,4,2,3,3,3,3,0,1,3,0,2,1,2,1,2,2,3,3,4,4]" );
	EXPECT_EQ( DumpField( lines[1], "board_score" ), "0" );

	// The first dump after the clearing: five 3s at 20 points each.
	size_t cleared = 2;
	while ( cleared < lines.size() && DumpField( lines[cleared], "board_state" ) != "3" ) {
		++cleared;
	}
	ASSERT_LT( cleared, lines.size() ) << out;
	const std::string &c = lines[cleared];
	EXPECT_EQ( DumpField( c, "board_score" ), "100" );
	EXPECT_EQ( DumpField( c, "sm_TipNormaNum" ), "[4,4,4,0,4,0,0,0]" );
	EXPECT_EQ( DumpField( c, "sm_TipBanishNum" ), "[0,0,0,5,0,0,0,0]" );
	EXPECT_EQ( DumpField( c, "sm_MaxConnectNum" ), "5" );
	EXPECT_EQ( DumpField( c, "sm_ComboBanish" ), "1" );
	EXPECT_EQ( DumpField( c, "sm_BanishEffectNumber" ), "1" );

	// The turn ends with the timer refilled and no credit lost.
	const std::string &last = lines.back();
	EXPECT_EQ( DumpField( last, "board_state" ), "0" );
	EXPECT_EQ( DumpField( last, "sm_Credit" ), "3" );
	EXPECT_EQ( DumpField( last, "sm_MissState" ), "0" );
}
