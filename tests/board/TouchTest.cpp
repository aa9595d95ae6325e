// Holding a tip and dragging it: the exchange with every cell entered, the
// catch-up of a running slide, busy tips, fingers and the board's edges.

#include "BoardFixture.h"

namespace {

const Layout kBoard = { "012340", "123401", "234012", "340123", "401234", "012340" };

} // namespace

TEST_F( BoardTest, HeldTipExchangesWithAnyCellEnteredEvenAcrossTheBoard ) {
	BuildAndPlay();
	Load( kBoard );
	Down( 1, 0 );
	Frames( 1 );
	EXPECT_EQ( m_tip->GetHeldIndex(), 1 );
	EXPECT_EQ( m_tip->GetTipSprite( 1, 0 )->GetAnchorPoint(), eng::Vec2( 0.5f, 0.4f ) );

	MoveTo( 5, 5 );
	Frames( 1 );
	EXPECT_EQ( m_tip->GetHeldIndex(), CellIndex( 5, 5 ) );
	EXPECT_EQ( Rows(), Rows( { "012341", "123401", "234012", "340123", "401234", "002340" } ) );
	Frames( 1 );
	MoveTo( 2, 5 );
	Frames( 1 );
	EXPECT_EQ( Rows(), Rows( { "011342", "123401", "234012", "340123", "401234", "002340" } ) );
	// The shown colours follow the logical ones.
	EXPECT_EQ( m_tip->GetTipColor( 2, 5 ), 1 );
	EXPECT_EQ( m_tip->GetTipColor( 5, 5 ), 2 );
	EXPECT_EQ( m_tip->GetTipColor( 1, 0 ), 0 );
	Up( 2, 5 );
	Frames( 1 );
	EXPECT_EQ( m_tip->GetHeldIndex(), -1 );
	EXPECT_EQ( m_audio.CountOf( "effect", "sound/se/chenge.wav" ), 2 );
	EXPECT_EQ( m_audio.CountOf( "effect", "sound/se/tuchi.wav" ), 1 );
}

TEST_F( BoardTest, EnteringACellWhileTheLastSlideRunsSnapsItFirst ) {
	BuildAndPlay();
	Load( kBoard );
	Down( 0, 0 );
	Frames( 1 );
	MoveTo( 1, 0 );
	Frames( 1 );
	// The tip that was in (1, 0) is drawn on (1, 0) and sliding into (0, 0).
	const eng::Sprite *partner = m_tip->GetTipSprite( 0, 0 );
	EXPECT_NE( partner->GetPosition(), Home( 0, 0 ) );
	MoveTo( 2, 0 );
	Frames( 1 );
	EXPECT_EQ( partner->GetPosition(), Home( 0, 0 ) );
	EXPECT_EQ( Rows()[5], "120340" );
	EXPECT_EQ( m_tip->GetHeldIndex(), CellIndex( 2, 0 ) );
}

TEST_F( BoardTest, DraggingOntoAFrozenTipLetsGoAndKeepsTheExchangesMade ) {
	BuildAndPlay();
	Load( kBoard );
	m_tip->SetTipState( 3, 0, BoardModel::kTipFrozen );
	Down( 0, 0 );
	Frames( 2 );
	MoveTo( 1, 0 );
	// Once the slide of that exchange has ended, entering the frozen cell lets go.
	Frames( 10 );
	MoveTo( 3, 0 );
	Frames( 3 );
	EXPECT_EQ( m_tip->GetHeldIndex(), -1 );
	EXPECT_EQ( Rows()[5], "102340" );
	// With the hold gone, the drag moves nothing more.
	MoveTo( 4, 0 );
	Frames( 3 );
	EXPECT_EQ( Rows()[5], "102340" );
	// A frozen tip cannot be held either.
	Up( 4, 0 );
	Frames( 1 );
	Down( 3, 0 );
	Frames( 1 );
	EXPECT_EQ( m_tip->GetHeldIndex(), -1 );
}

TEST_F( BoardTest, ASecondFingerStopsTheDragAndLiftingEitherEndsTheHold ) {
	BuildAndPlay();
	Load( kBoard );
	Down( 0, 0, 0 );
	Frames( 1 );
	Down( 4, 4, 1 );
	Frames( 1 );
	EXPECT_EQ( m_tip->GetHeldIndex(), 0 );
	MoveTo( 1, 0, 0 );
	Frames( 2 );
	EXPECT_EQ( Rows(), Rows( kBoard ) );
	Up( 4, 4, 1 );
	Frames( 1 );
	EXPECT_EQ( m_tip->GetHeldIndex(), -1 );
	// The finger still down holds nothing until it is lifted and put down again.
	MoveTo( 2, 0, 0 );
	Frames( 2 );
	EXPECT_EQ( Rows(), Rows( kBoard ) );
	Up( 2, 0, 0 );
	Frames( 1 );
	Down( 2, 0, 0 );
	Frames( 1 );
	EXPECT_EQ( m_tip->GetHeldIndex(), 2 );
}

TEST_F( BoardTest, DraggingFarOutsideTheBoardKeepsTheHold ) {
	BuildAndPlay();
	Load( kBoard );
	Down( 1, 1 );
	Frames( 1 );
	const float x = Home( 1, 1 ).x;
	Touch( eng::TouchPhase::Moved, eng::Vec2( x, 620.0f ) );
	Frames( 2 );
	Touch( eng::TouchPhase::Moved, eng::Vec2( x, 5.0f ) );
	Frames( 2 );
	EXPECT_EQ( m_tip->GetHeldIndex(), CellIndex( 1, 1 ) );
	EXPECT_EQ( Rows(), Rows( kBoard ) );
	// Back on the board, the drag goes on.
	MoveTo( 1, 2 );
	Frames( 1 );
	EXPECT_EQ( m_tip->GetHeldIndex(), CellIndex( 1, 2 ) );
	EXPECT_EQ( Rows()[3], "300123" );
	EXPECT_EQ( Rows()[4], "441234" );
}

TEST_F( BoardTest, OuterColumnsCanBeGrabbedJustOutsideTheBoard ) {
	struct Case {
		float dx; // from the home of the cell
		int column;
		int held;
	};
	const Case cases[] = {
		{ -54.0f, 0, 0 },
		{ -56.0f, 0, -1 },
		{ 54.0f, 5, 5 },
		{ 56.0f, 5, -1 },
		{ -26.0f, 1, 0 },
	};
	for ( const Case &c : cases ) {
		Restart();
		BuildAndPlay();
		const eng::Vec2 home = Home( c.column, 0 );
		Touch( eng::TouchPhase::Began, eng::Vec2( home.x + c.dx, home.y ) );
		Frames( 1 );
		EXPECT_EQ( m_tip->GetHeldIndex(), c.held ) << c.column << " " << c.dx;
	}
}

TEST_F( BoardTest, NothingIsHeldOutsideTheMovePhase ) {
	BuildAndPlay();
	GameData::SetMissControlState( GameData::kMissDisplayRunning );
	Down( 0, 0 );
	Frames( 1 );
	EXPECT_EQ( m_tip->GetHeldIndex(), -1 );
	Up( 0, 0 );
	GameData::SetMissControlState( GameData::kMissDisplayOver );
	GameData::SetStageReset( GameData::kStageReshuffling );
	Frames( 1 );
	Down( 0, 0 );
	Frames( 1 );
	EXPECT_EQ( m_tip->GetHeldIndex(), -1 );
}

TEST_F( BoardTest, AHoldEndsWhenItsTipClearsOrFallsButNotElsewhere ) {
	struct Case {
		int x, y;
		bool kept;
	};
	// Row 1 clears; (2, 3) is above it and falls; (5, 0) is untouched.
	const Case cases[] = { { 1, 1, false }, { 2, 3, false }, { 5, 0, true } };
	for ( const Case &c : cases ) {
		Restart();
		BuildAndPlay();
		Load( { "234123", "412341", "234123", "412341", "000023", "412341" } );
		Down( c.x, c.y );
		Frames( 1 );
		ASSERT_EQ( m_tip->GetHeldIndex(), CellIndex( c.x, c.y ) );
		EndMove();
		ASSERT_GT( FramesUntil( [this]() { return State() == GameData::kPazzleBanish; } ), 0 );
		EXPECT_EQ( m_tip->GetHeldIndex() >= 0, c.kept ) << c.x << "," << c.y;
	}
}
