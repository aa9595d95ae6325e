// A stage's end and a miss, step by step on the message board, through
// the named states the layers exchange.
#include "state/GameData.h"
#include "state/MissFlow.h"
#include "state/StageFlow.h"

#include <gtest/gtest.h>

class FlowTest : public ::testing::Test {
protected:
	void SetUp() override { GameData::ResetAll(); }
	void TearDown() override { GameData::ResetAll(); }
};

// A won stage at a level that is no checkpoint: the panel's outro raises
// the level and starts the intro, whose end lets the board deal; dealt, the
// stage plays. The stage is won once only.
TEST_F( FlowTest, AStageWonGivesWayToTheNext ) {
	GameData::SetLevel( 3 );
	GameData::SetStageDrawState( GameData::kStagePlay );
	ASSERT_TRUE( StageFlow::Playing() );
	ASSERT_TRUE( StageFlow::BoardWins() );
	EXPECT_EQ( GameData::GetStageClear(), GameData::kStageCleared );
	EXPECT_FALSE( StageFlow::BoardWins() ) << "already won";
	EXPECT_EQ( GameData::GetStageClear(), GameData::kStageCleared );

	StageFlow::PanelOut();
	EXPECT_EQ( GameData::GetLevel(), 4 );
	EXPECT_EQ( GameData::GetStageDrawState(), GameData::kStageIntro );
	EXPECT_EQ( GameData::GetGameClear(), GameData::kGameOn );

	StageFlow::PanelIn();
	EXPECT_TRUE( StageFlow::NextReady() );
	StageFlow::BoardDeals();
	EXPECT_TRUE( StageFlow::Playing() );
	StageFlow::PanelIn();
	EXPECT_TRUE( StageFlow::Playing() ) << "a stage in play stays in play";
}

// The panel's outro after the third, sixth, ninth and twelfth levels ends
// the game as cleared at the same level; after the others it raises it.
TEST_F( FlowTest, TheOutroEndsTheGameAtEveryCheckpoint ) {
	for ( int level = 0; level <= 12; ++level ) {
		SCOPED_TRACE( level );
		GameData::ResetAll();
		GameData::SetLevel( level );
		GameData::SetStageClear( GameData::kStageCleared );
		StageFlow::PanelOut();
		const bool checkpoint = level == 2 || level == 5 || level == 8 || level == 11;
		EXPECT_EQ( GameData::GetGameClear() == GameData::kGameCleared, checkpoint );
		EXPECT_EQ( GameData::GetStageDrawState(), checkpoint ? GameData::kStageGameCleared : GameData::kStageIntro );
		EXPECT_EQ( GameData::GetLevel(), checkpoint ? level : level + 1 );
	}
}

// A new panel starts with its intro; its first slide-in hands the stage to
// play (the game's start resets the stage to playing before that).
TEST_F( FlowTest, ANewPanelStartsWithItsIntro ) {
	StageFlow::PanelCreated();
	EXPECT_EQ( GameData::GetStageDrawState(), GameData::kStageIntro );
	EXPECT_TRUE( StageFlow::NextReady() );
	StageFlow::PanelIn();
	EXPECT_TRUE( StageFlow::Playing() );
}

// The board charges a miss (a credit less), the scene puts the display up
// and keeps it while it exists, the display animates and ends, the scene
// takes it away.
TEST_F( FlowTest, AMissFromChargeToItsDisplaysEnd ) {
	GameData::SetCredit( 3 );
	EXPECT_EQ( MissFlow::Current(), MissFlow::kNoMiss );
	MissFlow::Charge();
	EXPECT_EQ( GameData::GetCredit(), 2 );
	EXPECT_EQ( GameData::GetMissState(), GameData::kMissHappened );
	EXPECT_EQ( MissFlow::Current(), MissFlow::kCharged );
	EXPECT_TRUE( MissFlow::Pending() );
	EXPECT_FALSE( MissFlow::DisplayUp() );

	MissFlow::Animating();
	MissFlow::DisplayStarted();
	MissFlow::DisplayKept();
	EXPECT_EQ( GameData::GetMissState(), GameData::kMissShown );
	EXPECT_EQ( MissFlow::Current(), MissFlow::kShowing );
	EXPECT_TRUE( MissFlow::DisplayUp() );
	EXPECT_TRUE( MissFlow::DisplayAnimating() );

	MissFlow::AnimationOver();
	EXPECT_EQ( MissFlow::Current(), MissFlow::kShown );
	EXPECT_EQ( GameData::GetMissControlState(), GameData::kMissDisplayOver );
	EXPECT_TRUE( MissFlow::DisplayUp() );

	MissFlow::DisplayRemoved();
	EXPECT_EQ( MissFlow::Current(), MissFlow::kNoMiss );
	EXPECT_FALSE( MissFlow::DisplayUp() );
	EXPECT_EQ( GameData::GetMissState(), GameData::kMissNone );
	EXPECT_EQ( GameData::GetCredit(), 2 );
}
