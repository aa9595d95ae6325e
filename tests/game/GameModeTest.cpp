// The game layer: its children, the start of a new and of a continued run,
// the end-of-game layers it puts up, and the calls the scene makes.

#include "GameFixture.h"

#include "game/CreditControl.h"
#include "game/GameClearMenu.h"
#include "game/GameMenu.h"
#include "game/GameMode.h"
#include "game/GameNorma.h"
#include "game/ScoreControl.h"
#include "game/TimeControl.h"
#include "game/TipConnectControl.h"
#include "support/FindLayer.h"

#include <typeinfo>

namespace {

// Runs a real GameMode inside the fixture's scene, without the master scene around it. The tests
// steer it through the GameData store and read the outcome from the store, from its child layers
// and from the exit indices it passes on. What a test writes before Add decides how the game
// starts, because creation already reads the store. What it writes afterwards is acted on when a
// frame is stepped, so those tests call Frames before they look for a new layer.
class GameModeTest : public GameLayerTest {};

} // namespace

TEST_F( GameModeTest, ChildrenInDrawingOrder ) {
	GameMode *game = Add<GameMode>();
	const auto &children = game->GetChildren();
	// An ASSERT, because the lines below index up to children[5] and would read past the end of a
	// shorter list.
	ASSERT_EQ( children.size(), 6u );
	EXPECT_NE( dynamic_cast<TipConnectControl *>( children[0] ), nullptr );
	EXPECT_EQ( children[1], FindLayer<ScoreControl>( game ) );
	EXPECT_EQ( children[2], FindLayer<CreditControl>( game ) );
	// Compared as plain addresses, which match only while the Node part lies at the start of the
	// puzzle object.
	EXPECT_EQ( static_cast<void *>( children[3] ), static_cast<void *>( game->GetPazzleMain() ) );
	EXPECT_EQ( children[4], FindLayer<GameNorma>( game ) );
	EXPECT_EQ( children[5], FindLayer<TimeControl>( game ) );
	EXPECT_EQ( m_audio.CurrentMusic(), "sound/bgm/bgm_puzzle.wav" );
}

TEST_F( GameModeTest, NewRunStartsFromTheFirstLevelWithThreeCredits ) {
	// Leftovers of an earlier game. Without kGameCleared in the store they count for nothing and
	// creation overwrites them.
	GameData::SetLevel( 7 );
	GameData::SetScore( 900 );
	GameData::SetCredit( 1 );
	Add<GameMode>();
	EXPECT_EQ( GameData::GetLevel(), 0 );
	EXPECT_EQ( GameData::GetScore(), 0 );
	EXPECT_EQ( GameData::GetCredit(), 3 );
	EXPECT_EQ( GameData::GetStageDrawState(), GameData::kStageIntro );
	// Creating the quota panel alone leaves kStageNextReady; the per-game reset runs after it and
	// puts this value back.
	EXPECT_EQ( GameData::GetStageClear(), GameData::kStagePlaying );
	EXPECT_EQ( GameData::GetTime(), 0 );
}

TEST_F( GameModeTest, ContinuedRunKeepsLevelScoreQuotasAndCredits ) {
	// This value, set before Add, is what makes the run a continued one. The same value ends a
	// game that is already running, so creation has to take it back.
	GameData::SetGameClear( GameData::kGameCleared );
	GameData::SetLevel( 3 );
	GameData::SetScore( 12345 );
	GameData::SetCredit( 2 );
	GameData::SetTipNormaNum( 0, 7 );
	GameMode *game = Add<GameMode>();
	EXPECT_EQ( GameData::GetLevel(), 3 );
	EXPECT_EQ( GameData::GetCredit(), 2 );
	EXPECT_EQ( GameData::GetTipNormaNum( 0 ), 7 );
	EXPECT_EQ( GameData::GetGameClear(), GameData::kGameOn ) << "the continue request is consumed";
	EXPECT_EQ( GameData::GetStageDrawState(), GameData::kStageIntro );
	EXPECT_EQ( GameData::GetStageClear(), GameData::kStagePlaying );
	EXPECT_EQ( FindLayer<ScoreControl>( game )->GetShownScore(), 12345 );
	EXPECT_EQ( FindLayer<GameClearMenu>( game ), nullptr );
}

TEST_F( GameModeTest, ExitsReadZeroUntilTheirLayersExist ) {
	GameMode *game = Add<GameMode>();
	Frames( 5 );
	EXPECT_EQ( game->GetPushIndex(), 0 );
	EXPECT_EQ( game->GetPushClearIndex(), 0 );
	EXPECT_EQ( game->getTimeNextIndex(), 0 );
	EXPECT_EQ( FindLayer<GameMenu>( game ), nullptr );
	EXPECT_EQ( FindLayer<GameClearMenu>( game ), nullptr );
	// Release drops the children only. The layer itself stays in the scene, so the pointer can
	// still be used and stepped below.
	game->Release();
	EXPECT_TRUE( game->GetChildren().empty() );
	EXPECT_EQ( FindLayer<TimeControl>( game ), nullptr );
	// The scene's calls stay safe once the children are gone.
	EXPECT_EQ( game->getTimeNextIndex(), 0 );
	game->TimeNextOut();
	EXPECT_EQ( game->GetPushIndex(), 0 );
	Frames( 1 );
}

TEST_F( GameModeTest, LastCreditPutsUpTheGameOverLayerOnce ) {
	GameMode *game = Add<GameMode>();
	Frames( 3 );
	GameData::SetCredit( 0 );
	Frames( 1 );
	GameMenu *over = FindLayer<GameMenu>( game );
	ASSERT_NE( over, nullptr );
	EXPECT_EQ( game->GetChildren().back(), over ) << "on top of everything";
	// The game layer steps the guard besides the layer's own step: 100 steps in 50 frames.
	Frames( 1 );
	EXPECT_EQ( over->GetGuard(), 98 );
	// The frame that puts the layer up takes nothing off the guard of 100, the next leaves 98, and
	// 48 more leave 98 - 48 * 2 = 2.
	Frames( 48 );
	EXPECT_EQ( over->GetGuard(), 2 );
	EXPECT_EQ( FindLayer<GameMenu>( game ), over );
	Frames( 1 );
	EXPECT_EQ( over->GetGuard(), 0 );
	Tap( 180.0f, 320.0f );
	EXPECT_EQ( game->GetPushIndex(), 3 );
}

TEST_F( GameModeTest, GameClearPutsUpTheClearLayer ) {
	GameMode *game = Add<GameMode>();
	Frames( 3 );
	GameData::SetGameClear( GameData::kGameCleared );
	Frames( 1 );
	ASSERT_NE( FindLayer<GameClearMenu>( game ), nullptr );
	EXPECT_EQ( FindLayer<GameMenu>( game ), nullptr );
	// Counted from the frame the layer went up, the first tap ends in frame 32 and the second in
	// frame 64; the guard has to run out in between.
	Frames( 30 );
	Tap( 100.0f, 100.0f );
	EXPECT_EQ( game->GetPushClearIndex(), 0 ) << "still guarded";
	Frames( 30 );
	Tap( 100.0f, 100.0f );
	EXPECT_EQ( game->GetPushClearIndex(), 4 );
}

TEST_F( GameModeTest, TimerNextButtonIsAnExit ) {
	GameMode *game = Add<GameMode>();
	GameData::SetCredit( 0 );
	GameData::SetQueenState( GameData::kQueenBalloonUp );
	Frames( 40 );
	// The game-over layer takes touches at priority 1; the timer at 0 sees them first.
	Tap( 180.0f, 35.0f );
	EXPECT_EQ( game->getTimeNextIndex(), 1 );
	// No frame follows, so the state must change within the call itself.
	game->TimeNextOut();
	EXPECT_EQ( FindLayer<TimeControl>( game )->GetNextState(), 2 );
}
