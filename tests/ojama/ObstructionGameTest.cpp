// A whole game from level 10 on (level 9 counted from 0), under the master
// scene, for 20,000 frames: a player who opens every move with a drag that
// builds a clearable group, then touches at random while the move time runs
// out. All three obstruction kinds attack and act, they are seen in the
// state dump, and the game keeps running.

#include "game/GameFixture.h"

#include "app/AllScene.h"
#include "app/AppDelegate.h"
#include "board/PazzleMain.h"
#include "board/PazzleTip.h"
#include "bot/MovePlanner.h"
#include "engine/Clock.h"
#include "engine/StateDump.h"
#include "game/GameMode.h"
#include "state/GameData.h"
#include "state/StageRules.h"

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kGameRun = 257;
constexpr int kFrames = 20000;

// The ints of the array `name` in a dump line.
std::vector<int> DumpArray( const std::string &json, const std::string &name ) {
	std::vector<int> values;
	const size_t at = json.find( "\"" + name + "\":[" );
	if ( at == std::string::npos ) {
		return values;
	}
	size_t p = at + name.size() + 4;
	while ( p < json.size() && json[p] != ']' ) {
		size_t used = 0;
		values.push_back( std::stoi( json.substr( p ), &used ) );
		p += used;
		if ( json[p] == ',' ) {
			++p;
		}
	}
	return values;
}

int DumpInt( const std::string &json, const std::string &name ) {
	const size_t at = json.find( "\"" + name + "\":" );
	return at == std::string::npos ? -1 : std::stoi( json.substr( at + name.size() + 3 ) );
}

class ObstructionGameTest : public GameLayerTest {
protected:
	void SetUp() override {
		GameLayerTest::SetUp();
		eng::UseSeededClock( 11 );
		GameData::RegisterDump(); // as the application does at launch
		m_all = new AllScene();
		ASSERT_TRUE( m_all->Init() );
		m_director->ReplaceScene( m_all );
	}
	void TearDown() override {
		eng::UseWallClock();
		GameLayerTest::TearDown();
	}

	PazzleTip *Board() const {
		const GameMode *game = m_all->GetGameMode();
		return game != nullptr && game->GetPazzleMain() != nullptr ? game->GetPazzleMain()->GetPazzleTip() : nullptr;
	}
	// The best drag on the board as it stands, first cell first.
	std::vector<int> PlanDrag( const PazzleTip *board ) {
		MovePlanner::Board snapshot;
		for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
			snapshot.color[r] = static_cast<int8_t>( board->GetCellColor( CellColumn( r ), CellRow( r ) ) );
			snapshot.movable[r] = board->GetTipState( CellColumn( r ), CellRow( r ) ) == BoardModel::kTipNormal;
		}
		MovePlanner::Rules rules;
		rules.connectNum = GameData::GetTipConnectNum();
		m_planner.Start( snapshot, rules );
		while ( !m_planner.Deepen() ) {
		}
		return m_planner.BestPath();
	}

	AppDelegate m_app;
	AllScene *m_all = nullptr;
	MovePlanner m_planner;
};

} // namespace

TEST_F( ObstructionGameTest, AllThreeKindsAttackThroughALongGame ) {
	GameData::SetGameClear( GameData::kGameCleared );
	GameData::SetLevel( 9 );
	GameData::SetCredit( 3 );
	m_all->SetSceneState( 256 );

	// The draws are made from the generator's words by hand: the standard
	// distributions differ between C++ libraries, and the game must be the
	// same one wherever the test runs (natively and in the browser build).
	// The move tip attacks least often; in the game of this seed all three
	// kinds attack (move tips six times).
	std::mt19937 random( 12 );
	const auto uniform = [&random]( float lo, float hi ) {
		return lo + ( hi - lo ) * static_cast<float>( static_cast<double>( random() ) / 4294967296.0 );
	};
	const auto boardX = [&]( std::mt19937 & ) { return uniform( 20.0f, 340.0f ); };
	const auto boardY = [&]( std::mt19937 & ) { return uniform( 60.0f, 390.0f ); };
	const auto anyX = [&]( std::mt19937 & ) { return uniform( 0.0f, 360.0f ); };
	const auto anyY = [&]( std::mt19937 & ) { return uniform( 0.0f, 640.0f ); };
	const auto roll = []( std::mt19937 &r ) { return static_cast<int>( r() % 100u ); };

	bool down = false;
	std::vector<int> drag;
	size_t dragPos = 0;
	bool planned = false;
	bool lift = false; // the drag is done: the finger lifts in the next frame
	eng::Vec2 liftAt;
	std::set<int> statesSeen;
	int acts[3] = {};
	int last[3] = {};
	const char *const counters[3] = { "sm_OjamaChangeFrame", "sm_OjamaStopFrame", "sm_OjamaMoveFrame" };
	int moves = 0;
	int lastBoardState = -1;
	int creditsTopped = 0;
	for ( int frame = 0; frame < kFrames; ++frame ) {
		PazzleTip *board = Board();
		const bool movePhase = board != nullptr && board->GetBoardState() == GameData::kPazzleMove && GameData::GetTime() > 0;
		if ( !movePhase ) {
			planned = false;
		}
		if ( movePhase && !planned && !down ) {
			// Open the move with a drag that builds a group.
			drag = PlanDrag( board );
			dragPos = 0;
			planned = true;
		}
		if ( dragPos < drag.size() ) {
			const int r = drag[dragPos];
			const eng::Vec2 p = board != nullptr ? board->GetHomePos( CellColumn( r ), CellRow( r ) ) : eng::Vec2();
			Touch( dragPos == 0 ? eng::TouchPhase::Began : eng::TouchPhase::Moved, p.x, p.y );
			down = true;
			liftAt = p;
			if ( ++dragPos == drag.size() ) {
				drag.clear();
				dragPos = 0;
				lift = true;
			}
		} else if ( lift ) {
			Touch( eng::TouchPhase::Ended, liftAt.x, liftAt.y );
			down = false;
			lift = false;
		} else {
			// Otherwise short random drags with pauses, now and then off the board.
			// One draw a statement: the order in which a call's arguments are
			// worked out differs between compilers.
			const int r = roll( random );
			const bool onBoard = roll( random ) < 90;
			const float x = onBoard ? boardX( random ) : anyX( random );
			const float y = onBoard ? boardY( random ) : anyY( random );
			const eng::Vec2 p( x, y );
			if ( !down && r < 2 ) {
				Touch( eng::TouchPhase::Began, p.x, p.y );
				down = true;
			} else if ( down && r < 50 ) {
				Touch( eng::TouchPhase::Moved, p.x, p.y );
			} else if ( down ) {
				Touch( eng::TouchPhase::Ended, p.x, p.y );
				down = false;
			}
		}
		// Misses are frequent in such play; the run keeps its credits so
		// that it stays in play.
		if ( GameData::GetCredit() < 2 ) {
			GameData::SetCredit( 3 );
			++creditsTopped;
		}
		Frames( 1 );

		const std::string json = eng::StateDump::ToJson( frame );
		for ( const int s : DumpArray( json, "tip_states" ) ) {
			statesSeen.insert( s );
		}
		for ( int k = 0; k < 3; ++k ) {
			const int c = DumpInt( json, counters[k] );
			acts[k] += last[k] == StageRules::kOjamaAct && c > StageRules::kOjamaAct ? 1 : 0;
			last[k] = c;
		}
		const int boardState = DumpInt( json, "board_state" );
		moves += boardState != GameData::kPazzleMove && lastBoardState == GameData::kPazzleMove ? 1 : 0;
		lastBoardState = boardState;
	}
	EXPECT_EQ( m_all->GetSceneState(), kGameRun ) << "still in the game";
	EXPECT_GE( GameData::GetLevel(), 9 );
	EXPECT_EQ( DumpArray( eng::StateDump::ToJson( kFrames ), "tip_states" ).size(), 36u );
	EXPECT_EQ( statesSeen.count( BoardModel::kTipOjamaChange ), 1u ) << "a change tip attacked";
	EXPECT_EQ( statesSeen.count( BoardModel::kTipOjamaStop ), 1u ) << "a stop tip attacked";
	EXPECT_EQ( statesSeen.count( BoardModel::kTipOjamaMove ), 1u ) << "a move tip attacked";
	EXPECT_EQ( statesSeen.count( BoardModel::kTipFrozen ), 1u ) << "a heart froze a tip";
	for ( int k = 0; k < 3; ++k ) {
		EXPECT_GT( acts[k], 0 ) << counters[k] << " passed the attack";
	}
	EXPECT_GT( moves, 10 );
	std::printf( "moves %d; cycles past the attack: change %d, stop %d, move %d; credits topped up %d times; level %d\n",
		moves, acts[0], acts[1], acts[2], creditsTopped, GameData::GetLevel() );
}
