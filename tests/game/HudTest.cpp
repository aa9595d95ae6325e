// The score board, the credit counter and the two end-of-game touch layers.

#include "GameFixture.h"

#include "engine/Sprite.h"
#include "game/CreditControl.h"
#include "game/GameClearMenu.h"
#include "game/GameMenu.h"
#include "game/ScoreControl.h"
#include "ui/DesignSpace.h"

#include <cstdio>

namespace {

class HudTest : public GameLayerTest {};

int VisibleDigits( const ScoreControl *score ) {
	int n = 0;
	for ( int i = 0; i < ScoreControl::kDigits; ++i ) {
		n += score->GetDigit( i )->IsVisible() ? 1 : 0;
	}
	return n;
}

int VisibleCommas( const ScoreControl *score ) {
	int n = 0;
	for ( int k = 0; k < ScoreControl::kCommas; ++k ) {
		n += score->GetComma( k )->IsVisible() ? 1 : 0;
	}
	return n;
}

} // namespace

TEST_F( HudTest, ScoreDigitsAndCommas ) {
	struct Case {
		int score;
		int digits, commas;
		const char *lowDigit; // picture of digit 0
	};
	const Case cases[] = {
		{ 0, 1, 0, "textures/suji/ss0.png" },
		{ 999, 3, 0, "textures/suji/ss9.png" },
		{ 1000, 4, 1, "textures/suji/ss0.png" },
		{ 1234567, 7, 2, "textures/suji/ss7.png" },
		{ 999999999, 9, 2, "textures/suji/ss9.png" },
		{ 2000000000, 9, 2, "textures/suji/ss9.png" },
	};
	ScoreControl *score = Add<ScoreControl>();
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.score );
		score->setScore( c.score );
		EXPECT_EQ( VisibleDigits( score ), c.digits );
		EXPECT_EQ( VisibleCommas( score ), c.commas );
		EXPECT_EQ( score->GetDigit( 0 )->GetTexturePath(), c.lowDigit );
		EXPECT_FALSE( score->GetDigit( 9 )->IsVisible() ) << "the tenth digit never shows";
	}
}

TEST_F( HudTest, ScoreReachesTheDataStoreEveryFrame ) {
	GameData::SetScore( 4321 ); // a continued game shows its score at once
	ScoreControl *score = Add<ScoreControl>();
	EXPECT_EQ( VisibleDigits( score ), 4 );
	score->setScore( 5000 );
	EXPECT_EQ( GameData::GetScore(), 4321 );
	Frames( 1 );
	EXPECT_EQ( GameData::GetScore(), 5000 );
}

TEST_F( HudTest, CreditsStartAtThreeUnlessTheRunContinues ) {
	GameData::SetCredit( 1 );
	Add<CreditControl>();
	EXPECT_EQ( GameData::GetCredit(), 3 );

	Restart();
	GameData::SetCredit( 2 );
	GameData::SetGameClear( GameData::kGameCleared );
	CreditControl *credits = Add<CreditControl>();
	EXPECT_EQ( GameData::GetCredit(), 2 );
	EXPECT_EQ( credits->GetDigit()->GetTexturePath(), "textures/suji/bigsuji02.png" );
}

TEST_F( HudTest, CreditDigitRollsOverOnAMiss ) {
	CreditControl *credits = Add<CreditControl>();
	GameData::SubCredit( 1 );
	Frames( 1 );
	EXPECT_EQ( credits->GetShownCredit(), 2 );
	EXPECT_EQ( credits->GetDigit()->GetTexturePath(), "textures/suji/bigsuji02.png" );
	EXPECT_EQ( credits->GetOldDigit()->GetTexturePath(), "textures/suji/bigsuji03.png" );
	// 0.3 s later the new digit is in place and the old one has gone.
	Frames( 30 );
	EXPECT_EQ( credits->GetDigit()->GetOpacity(), 255 );
	EXPECT_EQ( credits->GetDigit()->GetPosition(), eng::Vec2( 90.0f, 608.0f ) );
	EXPECT_EQ( credits->GetOldDigit()->GetOpacity(), 0 );
}

TEST_F( HudTest, EndOfGameLayersIgnoreTapsDuringTheirGuard ) {
	GameMenu *over = Add<GameMenu>();
	Frames( 98 );
	// The touch ends at the start of step 100, with one step of guard left.
	Tap( 300.0f, 500.0f );
	EXPECT_EQ( over->GetPushIndex(), 0 ) << "a tap meant for the board does not leave the game";
	EXPECT_EQ( over->GetGuard(), 0 );
	Tap( 300.0f, 500.0f );
	EXPECT_EQ( over->GetPushIndex(), 3 );

	m_scene->RemoveChild( over, true ); // it would claim the next touch first
	GameClearMenu *cleared = Add<GameClearMenu>();
	Frames( 100 );
	Touch( eng::TouchPhase::Began, 10.0f, 10.0f );
	Frames( 1 );
	EXPECT_EQ( cleared->GetPushIndex(), 0 ) << "the push comes with the end of the touch";
	Touch( eng::TouchPhase::Ended, 10.0f, 10.0f );
	Frames( 1 );
	EXPECT_EQ( cleared->GetPushIndex(), 4 );
}

// The digit pictures' names are written without printf; they must read as
// printf would write them, and any other form still goes through printf.
TEST( DigitPictureTest, NamesReadAsPrintfWritesThem ) {
	const struct {
		const char *format;
		int digit;
	} cases[] = {
		{ "textures/suji/wl%d.png", 0 },
		{ "textures/suji/wl%d.png", 7 },
		{ "textures/suji/wl%d.png", 12 },
		{ "textures/suji/bigsuji%02d.png", 0 },
		{ "textures/suji/bigsuji%02d.png", 9 },
		{ "textures/staffroll/staff%02d.png", 10 },
		{ "staff%02d.png", 123 },
		{ "%d", 5 },
		{ "a%02d", -3 },
		{ "a%3d.png", 4 },
		{ "a%d%%", 4 },
		{ "no digit", 4 },
	};
	for ( const auto &c : cases ) {
		char expected[128];
		std::snprintf( expected, sizeof( expected ), c.format, c.digit );
		EXPECT_EQ( hud::DigitPicture( c.format, c.digit ), expected ) << c.format << " " << c.digit;
	}
}
