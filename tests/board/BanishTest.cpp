// Connection, clearing, score and gravity, through the board's own frames.

#include "BoardFixture.h"

namespace {

// SoundFrames compares paths with ==, so these must match the recorded string letter for letter; a
// wrong one gives an empty list, not an error.
const char *const kSplash0 = "sound/se/sprash00.wav";
const char *const kLanding = "sound/se/blocset.wav";

// '?' matches any colour (a new tip).
void ExpectRows( const std::vector<std::string> &actual, const Layout &expected ) {
	// Row 0 is the top of the board (y = 5), the order Rows() returns. The actual board must have
	// six rows of six characters. The check doesn't stop at the first mismatch, and each failure
	// prints the whole board.
	for ( int row = 0; row < 6; ++row ) {
		for ( int x = 0; x < 6; ++x ) {
			if ( expected[row][x] != '?' ) {
				EXPECT_EQ( actual[row][x], expected[row][x] ) << "row " << row << " (y = " << 5 - row << ")\n"
															  << actual[0] << "\n"
															  << actual[1] << "\n"
															  << actual[2] << "\n"
															  << actual[3] << "\n"
															  << actual[4] << "\n"
															  << actual[5];
			}
		}
	}
}

} // namespace

TEST_F( BoardTest, ConnectionNumberAndColoursFollowTheLevelAndMode ) {
	struct Case {
		int level;
		bool endless;
		int connect;
		int colours;
	};
	// The mode matters as well as the level: level 2 connects five in the normal mode but six in
	// the endless one.
	const Case cases[] = {
		{ 0, false, 4, 5 },
		{ 1, false, 5, 5 },
		{ 2, false, 5, 5 },
		{ 2, true, 6, 5 },
		{ 5, false, 6, 6 },
		{ 6, false, 4, 7 },
		{ 9, false, 4, 8 },
		{ 11, true, 6, 8 },
		{ 40, false, 5, 8 },
	};
	for ( const Case &c : cases ) {
		// Restart comes first because it resets GameData; a level or mode set before it would be
		// lost.
		Restart();
		GameData::SetLevel( c.level );
		GameData::SetEndlessModeFlag( c.endless );
		Build();
		Frames( 1 );
		EXPECT_EQ( GameData::GetTipConnectNum(), c.connect ) << "level " << c.level << " endless " << c.endless;
		EXPECT_EQ( GameData::GetTipColorNum(), c.colours ) << "level " << c.level;
	}
}

TEST_F( BoardTest, FirstBoardIsDealtWithFiveColoursUnlessTheRunContinues ) {
	// A new run at a high level still deals its first board from colours 0 to 4.
	GameData::SetLevel( 9 );
	// No frame is stepped before the colours are read, so this checks the deal that building the
	// board makes.
	Build();
	bool highColour = false;
	for ( int x = 0; x < 6; ++x ) {
		for ( int y = 0; y < 6; ++y ) {
			EXPECT_LT( m_tip->GetCellColor( x, y ), 5 );
		}
	}
	EXPECT_EQ( m_tip->getScore(), 0 );

	// A continued run keeps its score and deals with the level's eight colours.
	for ( int attempt = 0; attempt < 5 && !highColour; ++attempt ) {
		Restart();
		GameData::SetLevel( 9 );
		GameData::SetGameClear( GameData::kGameCleared );
		GameData::SetScore( 12340 );
		// SetUp seeds the clock with one fixed number, so without a new seed after each Restart
		// every attempt would repeat the same deal. The loop ends at the first deal that shows a
		// colour of 5 or more.
		eng::UseSeededClock( 1000 + attempt );
		Build();
		EXPECT_EQ( m_tip->getScore(), 12340 );
		for ( int x = 0; x < 6; ++x ) {
			for ( int y = 0; y < 6; ++y ) {
				EXPECT_LT( m_tip->GetCellColor( x, y ), 8 );
				highColour = highColour || m_tip->GetCellColor( x, y ) >= 5;
			}
		}
	}
	EXPECT_TRUE( highColour );
}

TEST_F( BoardTest, TwoGroupsOfOneColourClearAsTwoElevenFramesApartLargestNumberFirst ) {
	BuildAndPlay();
	// Row strings run from the top, so the two groups of four 0s lie at y = 2 and y = 0, with a
	// row free of 0s between them.
	Load( { "234123", "412341", "234123", "000041", "234123", "000041" } );
	const long start = Frame();
	EndMove();
	ASSERT_GT( FramesUntil( [this]() { return State() == GameData::kPazzleFall; } ), 0 );

	const std::vector<long> splashes = SoundFrames( kSplash0, start );
	ASSERT_EQ( splashes.size(), 2u );
	EXPECT_EQ( splashes[1] - splashes[0], 11 );
	// Each group is priced by its own size, four, at 20 a tip. Priced as one group of eight, each
	// tip would bring 30, as in the "connect + 4" case below.
	EXPECT_EQ( m_tip->getScore(), 8 * 20 );
	EXPECT_EQ( GameData::GetTipBanishNum( 0 ), 8 );
	// The quota at level 0 is 4 a colour. Eight cleared tips take it to 0 and no lower, while
	// colour 1, which lost none, keeps its 4.
	EXPECT_EQ( GameData::GetTipNormaNum( 0 ), 0 );
	EXPECT_EQ( GameData::GetTipNormaNum( 1 ), 4 );
	EXPECT_EQ( GameData::GetMaxConnectNum(), 4 );
	EXPECT_EQ( GameData::GetBanishEffectNumber(), GameData::kEffectCombo );
	EXPECT_EQ( GameData::GetComboBanish(), 1 );
}

TEST_F( BoardTest, UpperGroupStartsFirstAndItsTipsStartTwoFramesApart ) {
	BuildAndPlay();
	Load( { "234123", "412341", "234123", "000041", "234123", "000041" } );
	EndMove();
	ASSERT_GT( FramesUntil( [this]() { return !SoundFrames( kSplash0 ).empty(); } ), 0 );
	// The group numbered 12 (row 2) clears before the group numbered 0 (row 0).
	EXPECT_NE( m_tip->GetBanishEffect( 0, 2 ), nullptr );
	EXPECT_EQ( m_tip->GetBanishEffect( 1, 2 ), nullptr );
	EXPECT_EQ( m_tip->GetBanishEffect( 0, 0 ), nullptr );
	Frames( 1 );
	EXPECT_EQ( m_tip->GetBanishEffect( 1, 2 ), nullptr );
	Frames( 1 );
	EXPECT_NE( m_tip->GetBanishEffect( 1, 2 ), nullptr );
	// Counted from the first splash, (1, 2) starts at frame 2 and the lower group at frame 1 + 1 +
	// 9 = 11, the same gap the sound test measures.
	Frames( 9 );
	EXPECT_NE( m_tip->GetBanishEffect( 0, 0 ), nullptr );
	// A tip that has a cleared cell under it is already marked as falling while the clearing runs.
	// (0, 2) also has one below but is being cleared itself, and column 5 loses nothing, so its
	// top tip stays normal.
	EXPECT_EQ( m_tip->GetTipState( 0, 1 ), BoardModel::kTipFall );
	EXPECT_EQ( m_tip->GetTipState( 0, 2 ), BoardModel::kTipBanish );
	EXPECT_EQ( m_tip->GetTipState( 0, 5 ), BoardModel::kTipFall );
	EXPECT_EQ( m_tip->GetTipState( 5, 5 ), BoardModel::kTipNormal );
}

TEST_F( BoardTest, ScoreOfEachClearedTip ) {
	struct Case {
		const char *name;
		int level;
		Layout layout;
		int early;
		int score;
		int cleared; // tips of colour 0
		int quotaLeft; // of colour 0, from level + 4
	};
	// With n tips over the connection number, the formula in the all-clear test, (0.1 * n * n + 1)
	// * 10, gives 10, 19 and 26 for n = 0, 3 and 4. The expected prices 20, 20 and 30 are the next
	// ten above each, so the price first rises at connect + 4. The last case connects six and
	// starts from a quota of 5 + 4 = 9, which leaves 3.
	const Case cases[] = {
		{ "smallest group", 0, { "234123", "412341", "234123", "412341", "234123", "000041" }, 0, 4 * 20, 4, 0 },
		{ "connect + 3", 0, { "234123", "412341", "234123", "412341", "000123", "000041" }, 0, 7 * 20, 7, 0 },
		{ "connect + 4", 0, { "234123", "412341", "234123", "412341", "000023", "000041" }, 0, 8 * 30, 8, 0 },
		{ "ended early", 0, { "234123", "412341", "234123", "412341", "234123", "000041" }, 1200, 4 * 30, 4, 0 },
		{ "ended early, level 6", 5, { "234123", "412341", "234123", "412341", "234123", "000000" }, 600, 6 * 60, 6, 3 },
	};
	for ( const Case &c : cases ) {
		Restart();
		GameData::SetLevel( c.level );
		BuildAndPlay();
		Load( c.layout );
		// EndMove only sets the timer to zero, so the early-end value is written by hand before
		// it.
		GameData::SetEarlyBanish( c.early );
		EndMove();
		ASSERT_GT( FramesUntil( [this]() { return State() == GameData::kPazzleFall; } ), 0 ) << c.name;
		EXPECT_EQ( m_tip->getScore(), c.score ) << c.name;
		// Each cleared tip counts once and takes one off its colour's quota.
		EXPECT_EQ( GameData::GetTipBanishNum( 0 ), c.cleared ) << c.name;
		EXPECT_EQ( GameData::GetTipNormaNum( 0 ), c.quotaLeft ) << c.name;
	}
}

TEST_F( BoardTest, GroupFormedByTheFallClearsAsTheNextLinkAndScoresMore ) {
	BuildAndPlay();
	// Clearing the four 0s drops the three 1s of row 1 next to the 1 in the corner.
	Load( { "234123", "412341", "234123", "323432", "211123", "100003" } );
	EndMove();
	ASSERT_GT( FramesUntil( [this]() { return State() == GameData::kPazzleFall; } ), 0 );
	EXPECT_EQ( m_tip->getScore(), 4 * 20 );
	ASSERT_GT( FramesUntil( [this]() { return State() == GameData::kPazzleBanish; } ), 0 );
	EXPECT_EQ( m_tip->GetComboCount(), 2 );
	ASSERT_GT( FramesUntil( [this]() { return State() == GameData::kPazzleFall; } ), 0 );
	EXPECT_EQ( m_tip->getScore(), 4 * 20 + 4 * 30 );
	EXPECT_EQ( GameData::GetComboBanish(), 2 );
	EXPECT_EQ( GameData::GetTipBanishNum( 1 ), 4 );
	ASSERT_GT( FramesUntil( [this]() { return State() == GameData::kPazzleMove; } ), 0 );
	// The refill may happen to form further links before the next move phase, so 2 is only a lower
	// bound here. The running count is back at 0 by then.
	EXPECT_GE( GameData::GetMaxComboNum(), 2 );
	EXPECT_EQ( m_tip->GetComboCount(), 0 );
}

TEST_F( BoardTest, ClearingAllTipsAddsTheBonusAndRefillsWholeColumnsStacked ) {
	BuildAndPlay();
	Load( { "000000", "000000", "000000", "000000", "000000", "000000" } );
	EndMove();
	ASSERT_GT( FramesUntil( [this]() { return State() == GameData::kPazzleFall; } ), 0 );
	// 32 over the connection number: p = (0.1 * 32 * 32 + 1) * 10 = 1034, so 1040 a tip.
	EXPECT_EQ( m_tip->getScore(), 36 * 1040 + 10000 );
	EXPECT_EQ( GameData::GetBanishEffectNumber(), GameData::kEffectAllClear );
	EXPECT_EQ( GameData::GetBanishAllNum(), 1 );
	// An all-clear takes the place of the combo effect, so the combo figure is 0 here, not 1 as
	// for an ordinary first link.
	EXPECT_EQ( GameData::GetComboBanish(), 0 );
	EXPECT_EQ( GameData::GetMaxConnectNum(), 36 );
	EXPECT_EQ( GameData::GetTipBanishNum( 0 ), 36 );

	// On the frame the new tips are dealt, each column's six are stacked from
	// the top row's own position up, one cell apart, and have fallen one step.
	const float top = Home( 0, 5 ).y;
	// Tip (0, 1) is watched, not (0, 0): the lowest new tip starts exactly at the top row's
	// position and steps down at once, so it would never be seen above it.
	ASSERT_GT( FramesUntil( [&]() { return m_tip->GetTipSprite( 0, 1 )->GetPositionY() > top; } ), 0 );
	for ( int x = 0; x < 6; ++x ) {
		for ( int y = 0; y < 6; ++y ) {
			const eng::Sprite *sprite = m_tip->GetTipSprite( x, y );
			EXPECT_FLOAT_EQ( sprite->GetPositionX(), Home( x, 0 ).x );
			// The first step shrinks with height: tip 0 has moved 0.5 and tip 5 only 0.25, so it
			// stands at top + 249.75.
			EXPECT_FLOAT_EQ( sprite->GetPositionY(), top + 50.0f * y - ( 0.5f - 0.05f * y ) ) << x << "," << y;
		}
	}
}

TEST_F( BoardTest, GravityKeepsEachColumnInOrderAndFillsFromTheTop ) {
	struct Case {
		const char *name;
		Layout before;
		Layout after;
	};
	const Case cases[] = {
		{ "a row in the middle",
			{ "234123", "412341", "234123", "000041", "234123", "412341" },
			{ "????23", "234141", "412323", "234141", "234123", "412341" } },
		{ "a whole column",
			{ "034123", "012341", "034123", "012341", "034123", "012341" },
			{ "?34123", "?12341", "?34123", "?12341", "?34123", "?12341" } },
		{ "the top row, nothing cleared below",
			{ "000023", "412341", "234123", "412341", "234123", "412341" },
			{ "????23", "412341", "234123", "412341", "234123", "412341" } },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.name );
		Restart();
		BuildAndPlay();
		Load( c.before );
		EndMove();
		ASSERT_GT( FramesUntil( [this]() { return State() == GameData::kPazzleFall; } ), 0 );
		// Tips with nothing cleared below them never leave their cells.
		std::vector<std::pair<int, int>> still;
		for ( int x = 0; x < 6; ++x ) {
			// Going up from the bottom, each column stops at its first cleared cell. In the first
			// case, columns 0 to 3 give two cells each and columns 4 and 5 give six each, 20 in
			// all.
			for ( int y = 0; y < 6 && c.before[5 - y][x] != '0'; ++y ) {
				still.push_back( { x, y } );
			}
		}
		// The positions are checked inside the condition, so they are tested after every frame; a
		// tip that moved and came back would still be caught.
		const int frames = FramesUntil( [&]() {
			for ( const auto &cell : still ) {
				const eng::Vec2 p = m_tip->GetTipSprite( cell.first, cell.second )->GetPosition();
				EXPECT_EQ( p, Home( cell.first, cell.second ) );
			}
			return State() == GameData::kPazzleEvaluate;
		} );
		ASSERT_GT( frames, 0 );
		// Stopping at the evaluation phase reads the rows as the fall left them.
		ExpectRows( Rows(), c.after );
	}
}

TEST_F( BoardTest, FallSkipLandsEveryFallingTipOnTheNextFrameWithOneSound ) {
	BuildAndPlay();
	Load( { "234123", "412341", "234123", "000041", "234123", "412341" } );
	EndMove();
	// The cleared tip of (0, 2) comes back as the new tip of (0, 5), dealt
	// one cell above it.
	const float top = Home( 0, 5 ).y;
	ASSERT_GT( FramesUntil( [&]() { return m_tip->GetTipSprite( 0, 2 )->GetPositionY() > top; } ), 0 );
	GameData::SetFallSkipTouchFlag( GameData::kFallSkipHeld );
	// The skip acts in the next step, and sounds are stamped with the frame count after their
	// step, hence the + 1.
	const long skip = Frame() + 1;
	Frames( 1 );
	for ( int x = 0; x < 4; ++x ) {
		// During the fall a sprite is still looked up under the cell it was cleared from, so (x,
		// 2) is compared with the home of (x, 5).
		EXPECT_EQ( m_tip->GetTipSprite( x, 2 )->GetPosition(), Home( x, 5 ) ) << x;
	}
	// Four new tips land in this frame, yet the landing sound must play once, not once a tip.
	EXPECT_EQ( SoundFrames( kLanding, skip ).size(), 1u );
}

// The counterpart of the test above, with the same layout and the same starting moment: one frame
// later the tip is still above its cell, so the landing there is due to the skip and not to a
// short fall.
TEST_F( BoardTest, WithoutTheFallSkipNewTipsTakeTheirTimeToLand ) {
	BuildAndPlay();
	Load( { "234123", "412341", "234123", "000041", "234123", "412341" } );
	EndMove();
	const float top = Home( 0, 5 ).y;
	ASSERT_GT( FramesUntil( [&]() { return m_tip->GetTipSprite( 0, 2 )->GetPositionY() > top; } ), 0 );
	Frames( 1 );
	EXPECT_GT( m_tip->GetTipSprite( 0, 2 )->GetPositionY(), top );
}
