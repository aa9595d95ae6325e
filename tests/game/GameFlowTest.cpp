// A game played through the real board: the stage parameters of each level,
// a stage cleared and the next one dealt, the game cleared every third
// level, the free mode's level-up in place, and a miss.

#include "GameFixture.h"

#include "engine/Clock.h"
#include "game/GameClearMenu.h"
#include "game/GameMenu.h"
#include "game/GameMode.h"
#include "support/FindLayer.h"

#include <algorithm>

namespace {

constexpr int kPlayWait = 600; // frames: the intro and the deal take about 4.5 s

int MoveTime( int level ) {
	return level <= 11 ? 1200 - 60 * level : 540;
}

class GameFlowTest : public GameLayerTest {
protected:
	void SetUp() override {
		GameLayerTest::SetUp();
		eng::UseSeededClock( 3 ); // the board seeds its draws from the clock
	}
	void TearDown() override {
		eng::UseWallClock();
		GameLayerTest::TearDown();
	}

	// A game on `level`, as a run continued after a clear creates it.
	GameMode *StartAt( int level, bool endless ) {
		GameData::SetEndlessModeFlag( endless );
		GameData::SetCredit( 3 );
		GameData::SetGameClear( GameData::kGameCleared );
		GameData::SetLevel( level );
		return Add<GameMode>();
	}

	// Steps until the board waits for a move with the quotas shown; the
	// highest move time seen on the way. The board refills the time and the
	// timer, stepping after it in the same frame, counts the first frame off.
	int WaitForPlay() {
		int highest = 0;
		const int frames = FramesUntil( [&] {
			highest = std::max( highest, GameData::GetTime() );
			return GameData::GetStageDrawState() == GameData::kStagePlay && GameData::GetPazzleState() == GameData::kPazzleMove && GameData::GetTime() > 0;
		},
			kPlayWait );
		EXPECT_GT( frames, 0 ) << "the board never waited for a move";
		return highest;
	}

	// Ends the move at once, as the sand-clock button does.
	void EndMove() {
		GameData::SetTime( 0 );
	}

	void MeetEveryQuota() {
		for ( int c = 0; c < 8; ++c ) {
			GameData::SetTipNormaNum( c, 0 );
		}
	}
};

} // namespace

TEST_F( GameFlowTest, LevelTable ) {
	struct Case {
		int level;
		bool endless;
		int colours, connect;
	};
	const Case cases[] = {
		{ 0, false, 5, 4 },
		{ 1, false, 5, 5 },
		{ 2, false, 5, 5 },
		{ 2, true, 5, 6 },
		{ 3, false, 6, 4 },
		{ 5, false, 6, 6 },
		{ 6, false, 7, 4 },
		{ 9, false, 8, 4 },
		{ 11, false, 8, 6 },
		{ 12, false, 8, 4 },
		{ 20, false, 8, 6 },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( testing::Message() << "level " << c.level << ( c.endless ? " free" : " normal" ) );
		Restart();
		StartAt( c.level, c.endless );
		int clearedBefore[8];
		for ( int colour = 0; colour < 8; ++colour ) {
			clearedBefore[colour] = GameData::GetTipBanishNum( colour );
		}
		const int highest = WaitForPlay();
		EXPECT_EQ( GameData::GetTipColorNum(), c.colours );
		EXPECT_EQ( GameData::GetTipConnectNum(), c.connect );
		for ( int colour = 0; colour < 8; ++colour ) {
			const int quota = GameData::GetTipNormaNum( colour );
			if ( colour < c.colours ) {
				// Level + 4 at the deal, less what the board cleared since.
				const int cleared = GameData::GetTipBanishNum( colour ) - clearedBefore[colour];
				EXPECT_EQ( quota, std::max( c.level + 4 - cleared, 0 ) ) << "colour " << colour;
			} else {
				EXPECT_EQ( quota, 0 ) << "colour " << colour << " is not in play";
			}
		}
		EXPECT_EQ( highest, MoveTime( c.level ) - 1 );
	}
}

TEST_F( GameFlowTest, StageClearedOutroIntroAndTheNextDeal ) {
	StartAt( 0, false );
	WaitForPlay();
	MeetEveryQuota();
	EndMove();
	ASSERT_GT( FramesUntil( [] { return GameData::GetStageClear() == GameData::kStageCleared; }, kPlayWait ), 0 );
	ASSERT_GT( FramesUntil( [] { return GameData::GetStageDrawState() == GameData::kStageSlideOut; } ), 0 ) << "the panel slides out";
	ASSERT_GT( FramesUntil( [] { return GameData::GetStageDrawState() == GameData::kStageIntro || GameData::GetStageDrawState() == GameData::kStageSlideIn; } ), 0 );
	EXPECT_EQ( GameData::GetLevel(), 1 );
	EXPECT_EQ( GameData::GetGameClear(), GameData::kGameOn );
	const int highest = WaitForPlay();
	EXPECT_EQ( GameData::GetStageClear(), GameData::kStagePlaying ) << "the board took the go-ahead and dealt";
	EXPECT_EQ( GameData::GetTipConnectNum(), 5 );
	EXPECT_EQ( highest, 1140 - 1 );
}

TEST_F( GameFlowTest, EveryThirdLevelEndsTheGameAsCleared ) {
	GameMode *game = StartAt( 5, false );
	WaitForPlay();
	MeetEveryQuota();
	EndMove();
	ASSERT_GT( FramesUntil( [] { return GameData::GetGameClear() == GameData::kGameCleared; }, kPlayWait ), 0 );
	EXPECT_EQ( GameData::GetStageDrawState(), GameData::kStageGameCleared );
	EXPECT_EQ( GameData::GetLevel(), 5 ) << "the next game starts one higher, not this one";
	Frames( 1 );
	EXPECT_NE( FindLayer<GameClearMenu>( game ), nullptr );
}

TEST_F( GameFlowTest, FreeModeLevelsUpInPlaceWithoutAnIntro ) {
	StartAt( 0, true );
	WaitForPlay();
	MeetEveryQuota();
	EndMove();
	ASSERT_GT( FramesUntil( [] { return GameData::GetLevel() == 1; }, kPlayWait ), 0 );
	int lowestDraw = 2;
	Frames( 1 );
	const int frames = FramesUntil( [&] {
		lowestDraw = std::min( lowestDraw, GameData::GetStageDrawState() );
		return GameData::GetPazzleState() == GameData::kPazzleMove;
	},
		kPlayWait );
	EXPECT_GT( frames, 0 );
	EXPECT_EQ( lowestDraw, 2 ) << "no intro in the free mode";
	EXPECT_EQ( GameData::GetStageClear(), GameData::kStagePlaying );
	EXPECT_EQ( GameData::GetTipConnectNum(), 5 );
	for ( int colour = 0; colour < 5; ++colour ) {
		EXPECT_GT( GameData::GetTipNormaNum( colour ), 0 ) << "new quotas for level 2";
	}
}

TEST_F( GameFlowTest, AMoveThatClearsNothingCostsACredit ) {
	GameMode *game = StartAt( 0, false );
	WaitForPlay();
	ASSERT_FALSE( GameData::GetBanishInTime() ) << "this seed deals no ready group";
	EndMove();
	ASSERT_GT( FramesUntil( [] { return GameData::GetMissState() == GameData::kMissHappened; }, kPlayWait ), 0 );
	EXPECT_EQ( GameData::GetCredit(), 2 );
	EXPECT_EQ( FindLayer<GameMenu>( game ), nullptr );
	// The turn ends with the time refilled for the next move.
	ASSERT_GT( FramesUntil( [] { return GameData::GetTime() > 1000; }, kPlayWait ), 0 );
}

TEST_F( GameFlowTest, TheLastCreditEndsTheGame ) {
	GameMode *game = StartAt( 0, false );
	WaitForPlay();
	GameData::SetCredit( 1 );
	ASSERT_FALSE( GameData::GetBanishInTime() );
	EndMove();
	ASSERT_GT( FramesUntil( [] { return GameData::GetCredit() == 0; }, kPlayWait ), 0 );
	Frames( 1 );
	EXPECT_NE( FindLayer<GameMenu>( game ), nullptr ) << "the game-over layer is up";
	// No refill and no count-down: the board waits for the end of the game.
	const int time = GameData::GetTime();
	Frames( 300 );
	EXPECT_EQ( GameData::GetTime(), time );
	EXPECT_LE( time, 0 );
}
