// The whole program run headless by a replay from the title through mode
// select into a game: the stage intro, the deal, the move timer and a miss.

#include "screens/ScreenFixture.h"
#include "support/GameProcess.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Buttons with a size, so that a tap on their rest position hits them.
const PictureSize kPictures[] = {
	{ "button/menu_hajimeru.png", 120, 40 },
	{ "button/menu_hajimekara.png", 200, 60 },
	{ "text/sunatext.png", 100, 100 },
};

int Field( const std::string &line, const std::string &name ) {
	const std::string value = DumpField( line, name );
	return value.empty() ? -9999 : std::atoi( value.c_str() );
}

struct Dump {
	int scene, stageDraw, time, credit, miss;
};

class GameStartReplay : public ScreenTest {};

} // namespace

TEST_F( GameStartReplay, StageIntroDealCountDownAndAMiss ) {
	Pictures( kPictures );
	const std::string data = ( m_assets / "data" ).string();
	const GameProcessResult run = RunFelbrook( "--headless --seed 3 --assets " + m_assets.string() + " --data-dir " + data + " --replay " + FELBROOK_SOURCE_DIR + "/tests/game/replays/game_start.txt 2>/dev/null" );
	ASSERT_EQ( run.exitCode, 0 );
	const std::string &out = run.out;

	std::vector<Dump> dumps;
	std::istringstream lines( out );
	for ( std::string line; std::getline( lines, line ); ) {
		if ( line.find( "\"m_SceneState\"" ) != std::string::npos ) {
			dumps.push_back( { Field( line, "m_SceneState" ), Field( line, "sm_StageDrawState" ), Field( line, "sm_Time" ),
				Field( line, "sm_Credit" ), Field( line, "sm_MissState" ) } );
		}
	}
	ASSERT_FALSE( dumps.empty() ) << out;

	// The stage-draw states the game went through, in order.
	std::vector<int> draws;
	int firstTime = -1;
	bool countsDown = true;
	int lastTime = 0;
	for ( const Dump &d : dumps ) {
		if ( d.scene != 256 && d.scene != 257 ) {
			continue;
		}
		if ( draws.empty() || draws.back() != d.stageDraw ) {
			draws.push_back( d.stageDraw );
		}
		if ( d.stageDraw == 2 && d.time > 0 && d.credit == 3 ) {
			if ( firstTime < 0 ) {
				firstTime = d.time;
			} else if ( d.time >= lastTime ) {
				countsDown = false;
			}
			lastTime = d.time;
		}
	}
	const std::vector<int> intro = { 0, 1, 2 };
	ASSERT_GE( draws.size(), 3u ) << out;
	EXPECT_EQ( std::vector<int>( draws.begin(), draws.begin() + 3 ), intro );
	EXPECT_LE( firstTime, 1200 );
	EXPECT_GT( firstTime, 1100 ) << "counting down from a fresh 1200";
	EXPECT_TRUE( countsDown );
	EXPECT_EQ( dumps.back().scene, 257 );
	EXPECT_EQ( dumps.back().credit, 2 ) << "the move ended with nothing cleared";

	// While the miss is shown the refilled time stands still.
	std::vector<int> duringMiss;
	for ( const Dump &d : dumps ) {
		if ( d.miss == 2 ) {
			duringMiss.push_back( d.time );
		}
	}
	ASSERT_GT( duringMiss.size(), 10u ) << out;
	EXPECT_EQ( duringMiss.front(), 1199 );
	EXPECT_EQ( duringMiss.back(), duringMiss.front() );
}
