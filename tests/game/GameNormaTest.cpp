// The quota panel: the stage intro and outro it paces through the stage-draw
// state, the normal mode's level-up and game clear, and the quota digits.

#include "GameFixture.h"

#include "engine/Sprite.h"
#include "game/GameNorma.h"

namespace {

constexpr int kIntroFrames = 210; // 1 s in, 1.5 s hold, 1 s out
constexpr int kOutroFrames = 60;

class GameNormaTest : public GameLayerTest {
protected:
	// The panel as a game creates it: the data store's per-game reset follows.
	GameNorma *CreatePanel( int level ) {
		GameData::SetLevel( level );
		GameNorma *panel = Add<GameNorma>();
		GameData::GameModeResumInit();
		return panel;
	}
	// The number shown by colour c's three digits, -1 if it is hidden entirely.
	int ShownDigits( const GameNorma *panel, int c ) {
		int value = 0;
		int place = 1;
		bool any = false;
		for ( int j = 0; j < GameNorma::kQuotaDigits; ++j ) {
			const eng::Sprite *digit = panel->GetNormaDigit( c, j );
			if ( digit->IsVisible() ) {
				const std::string &path = digit->GetTexturePath();
				value += ( path[path.size() - 5] - '0' ) * place;
				any = true;
			}
			place *= 10;
		}
		return any ? value : -1;
	}
};

} // namespace

TEST_F( GameNormaTest, CreationAsksForTheIntroAndADealAfterIt ) {
	GameData::SetLevel( 0 );
	Add<GameNorma>();
	EXPECT_EQ( GameData::GetStageDrawState(), GameData::kStageIntro );
	EXPECT_EQ( GameData::GetStageClear(), GameData::kStageNextReady );
}

TEST_F( GameNormaTest, IntroRunsThreeAndAHalfSecondsThenPlay ) {
	CreatePanel( 0 );
	Frames( 1 );
	EXPECT_EQ( GameData::GetStageDrawState(), GameData::kStageSlideIn ) << "the intro starts in the first frame";
	const int frames = FramesUntil( [] { return GameData::GetStageDrawState() == GameData::kStagePlay; } );
	EXPECT_EQ( frames + 1, kIntroFrames + 1 );
	// A first stage: the board may deal at once.
	EXPECT_EQ( GameData::GetStageClear(), GameData::kStagePlaying );
}

TEST_F( GameNormaTest, StageClearedGoesToTheNextLevelOrEndsTheGame ) {
	struct Case {
		int level;
		bool gameClear;
	};
	const Case cases[] = { { 0, false }, { 1, false }, { 2, true }, { 3, false }, { 5, true }, { 11, true }, { 12, false } };
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.level );
		Restart();
		CreatePanel( c.level );
		ASSERT_GT( FramesUntil( [] { return GameData::GetStageDrawState() == GameData::kStagePlay; } ), 0 );
		GameData::SetStageClear( GameData::kStageCleared ); // the board met every quota
		Frames( 1 );
		EXPECT_EQ( GameData::GetStageDrawState(), GameData::kStageSlideOut );
		EXPECT_EQ( m_audio.CountOf( "effect", "sound/se/good.wav" ), 1 );
		const int outro = FramesUntil( [] { return GameData::GetStageDrawState() != GameData::kStageSlideOut; } );
		EXPECT_EQ( outro, kOutroFrames ) << "seen the frame after the slide ends";
		if ( c.gameClear ) {
			EXPECT_EQ( GameData::GetGameClear(), GameData::kGameCleared );
			EXPECT_EQ( GameData::GetStageDrawState(), GameData::kStageGameCleared );
			EXPECT_EQ( GameData::GetLevel(), c.level );
			Frames( 300 );
			EXPECT_EQ( GameData::GetStageDrawState(), GameData::kStageGameCleared ) << "the panel stays idle";
		} else {
			EXPECT_EQ( GameData::GetGameClear(), GameData::kGameOn );
			EXPECT_EQ( GameData::GetLevel(), c.level + 1 );
			// The next intro, then the board is told it may deal the new level.
			Frames( 1 );
			EXPECT_EQ( GameData::GetStageDrawState(), GameData::kStageSlideIn );
			EXPECT_EQ( GameData::GetStageClear(), GameData::kStageCleared );
			ASSERT_GT( FramesUntil( [] { return GameData::GetStageDrawState() == GameData::kStagePlay; } ), 0 );
			EXPECT_EQ( GameData::GetStageClear(), GameData::kStageNextReady );
		}
	}
}

TEST_F( GameNormaTest, QuotaDigitsAndGreyIcons ) {
	GameNorma *panel = CreatePanel( 3 );
	GameData::SetTipColorNum( 6 );
	const int quotas[8] = { 0, 7, 45, 999, 1234, 100, 9, 9 };
	for ( int c = 0; c < 8; ++c ) {
		GameData::SetTipNormaNum( c, quotas[c] );
	}
	Frames( 1 );
	const int shown[6] = { 0, 7, 45, 999, 999, 100 };
	for ( int c = 0; c < 6; ++c ) {
		SCOPED_TRACE( c );
		EXPECT_TRUE( panel->GetIcon( c )->IsVisible() );
		EXPECT_EQ( panel->GetGrayIcon( c )->IsVisible(), quotas[c] == 0 );
		EXPECT_EQ( ShownDigits( panel, c ), shown[c] );
	}
	EXPECT_FALSE( panel->GetNormaDigit( 1, 1 )->IsVisible() ) << "no leading zero";
	for ( int c = 6; c < 8; ++c ) {
		SCOPED_TRACE( c );
		EXPECT_FALSE( panel->GetIcon( c )->IsVisible() ) << "colour not in play";
		EXPECT_FALSE( panel->GetGrayIcon( c )->IsVisible() );
		EXPECT_EQ( ShownDigits( panel, c ), -1 );
	}
	// The quota falls as tips clear; a colour coming into play shows its count.
	GameData::SetTipNormaNum( 1, 0 );
	GameData::SetTipColorNum( 7 );
	Frames( 1 );
	EXPECT_TRUE( panel->GetGrayIcon( 1 )->IsVisible() );
	EXPECT_EQ( ShownDigits( panel, 1 ), 0 );
	EXPECT_EQ( ShownDigits( panel, 6 ), 9 );
}

TEST_F( GameNormaTest, ConnectionAndStageNumbers ) {
	GameNorma *panel = CreatePanel( 8 );
	GameData::SetTipConnectNum( 6 );
	Frames( 1 );
	EXPECT_EQ( panel->GetConnectDigit()->GetTexturePath(), "textures/suji/bigsuji06.png" );
	EXPECT_EQ( panel->GetBottomStageDigit( 0 )->GetTexturePath(), "textures/suji/bigsuji09.png" );
	EXPECT_FALSE( panel->GetBottomStageDigit( 1 )->IsVisible() ) << "stage 9 has no tens digit";
	GameData::SetLevel( 99 ); // shown as 100: the last two digits
	Frames( 1 );
	EXPECT_EQ( panel->GetBottomStageDigit( 0 )->GetTexturePath(), "textures/suji/bigsuji00.png" );
	EXPECT_EQ( panel->GetBottomStageDigit( 1 )->GetTexturePath(), "textures/suji/bigsuji00.png" );
	EXPECT_TRUE( panel->GetBottomStageDigit( 1 )->IsVisible() );
}
