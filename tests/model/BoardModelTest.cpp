// The board's rules on their own: no director, no sprites, only the model.

#include "board/BoardModel.h"
#include "board/DragPhase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <set>

namespace {

// Rows written top row first, as the board is seen.
void Load( BoardModel &m, std::initializer_list<std::initializer_list<int>> rows ) {
	int y = cwPAZZLE_TIP_Y_NUM - 1;
	for ( const auto &row : rows ) {
		int x = 0;
		for ( const int c : row ) {
			const int r = CellIndex( x, y );
			m.ResetCell( r );
			m.SetCellColor( r, c );
			++x;
		}
		--y;
	}
}

} // namespace

TEST( BoardModel, GroupsAreNumberedByTheirLowestCellAndDoNotWrap ) {
	BoardModel m;
	Load( m, {
				 { 0, 1, 2, 3, 4, 0 },
				 { 1, 2, 3, 4, 0, 1 },
				 { 2, 3, 4, 0, 1, 2 },
				 { 3, 3, 3, 1, 2, 3 },
				 { 4, 4, 0, 3, 3, 3 },
				 { 4, 1, 0, 3, 3, 0 },
			 } );
	m.ClearGroups();
	m.GroupSearch();
	// Bottom-left 4 4 / 4 (cells 0, 6, 7): one group, number 0.
	EXPECT_EQ( m.CellAt( 7 ).group, 0 );
	EXPECT_EQ( m.GroupAt( 0 ).count, 3 );
	EXPECT_EQ( m.GroupAt( 0 ).color, 4 );
	// The 3s at the bottom right (3, 4, 9, 10, 11 and 17 above them) are one
	// group of six, numbered by cell 3; the 3s of row 2 with the one above
	// (12, 13, 14, 19) are another.
	EXPECT_EQ( m.CellAt( 17 ).group, 3 );
	EXPECT_EQ( m.GroupAt( 3 ).count, 6 );
	EXPECT_EQ( m.CellAt( 19 ).group, 12 );
	EXPECT_EQ( m.GroupAt( 12 ).count, 4 );
	// Cell 5 (colour 0) and cell 6 share no edge: no wrap from one row to the next.
	EXPECT_EQ( m.CellAt( 5 ).group, 5 );
	EXPECT_EQ( m.GroupAt( 5 ).count, 1 );
	EXPECT_TRUE( m.HasClearableGroup( 6 ) );
	EXPECT_FALSE( m.HasClearableGroup( 7 ) );
}

namespace {

// The size of the group of every cell found on the bit masks the bot
// searches with (a negative colour is an unknown cell, in no group).
void GroupSizes( const int8_t colour[cwPAZZLE_TIP_NUM], int size[cwPAZZLE_TIP_NUM] ) {
	uint64_t masks[BoardModel::kMaskColours];
	BoardModel::ColourMasks( colour, masks );
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		size[r] = 0;
	}
	for ( uint64_t left : masks ) {
		while ( left != 0 ) {
			const uint64_t group = BoardModel::GroupOf( left, left & ( ~left + 1 ) );
			left &= ~group;
			const int n = BoardModel::CountCells( group );
			for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
				if ( ( group >> r ) & 1 ) {
					size[r] = n;
				}
			}
		}
	}
}

} // namespace

// The bit-mask groups the bot searches with are exactly the board's groups.
TEST( BoardModel, BitMaskGroupSizesMatchTheGroupSearch ) {
	uint32_t seed = 12345;
	for ( int board = 0; board < 2000; ++board ) {
		BoardModel m;
		int8_t colour[cwPAZZLE_TIP_NUM];
		const int colours = 2 + board % 7;
		for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
			seed = seed * 1103515245u + 12345u;
			colour[r] = static_cast<int8_t>( ( seed >> 16 ) % colours );
			m.ResetCell( r );
			m.SetCellColor( r, colour[r] );
		}
		m.ClearGroups();
		m.GroupSearch();
		int size[cwPAZZLE_TIP_NUM];
		GroupSizes( colour, size );
		for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
			ASSERT_EQ( size[r], m.GroupAt( m.CellAt( r ).group ).count ) << "board " << board << " cell " << r;
		}
	}
	// Unknown cells belong to no group and split the ones around them.
	int8_t colour[cwPAZZLE_TIP_NUM];
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		colour[r] = 2;
	}
	for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
		colour[3 + cwPAZZLE_TIP_X_NUM * y] = -1;
	}
	int size[cwPAZZLE_TIP_NUM];
	GroupSizes( colour, size );
	EXPECT_EQ( size[0], 18 );
	EXPECT_EQ( size[3], 0 );
	EXPECT_EQ( size[5], 12 );
}

// Column 0 after a clear of rows 1 and 3: the tips of rows 2, 4 and 5 drop
// onto the tip of row 0 in their order, and the two emptied top cells are
// refilled from row 3 of the column upwards.
TEST( BoardModel, GravityKeepsTheColumnsOrderAndRefillsTheEmptiedCells ) {
	BoardModel m;
	Load( m, {
				 { 5, 1, 1, 1, 1, 1 },
				 { 4, 1, 1, 1, 1, 1 },
				 { 3, 1, 1, 1, 1, 1 },
				 { 2, 1, 1, 1, 1, 1 },
				 { 1, 1, 1, 1, 1, 1 },
				 { 0, 1, 1, 1, 1, 1 },
			 } );
	m.MarkBanished( 6 );
	m.MarkBanished( 18 );
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		if ( !m.CellAt( r ).banished ) {
			const int target = m.FallTarget( r );
			if ( target >= 0 ) {
				m.RecordFall( r, target );
			}
		}
	}
	const int expected[cwPAZZLE_TIP_Y_NUM] = { 0, 2, 4, 5 };
	for ( int y = 0; y < 4; ++y ) {
		EXPECT_EQ( m.CellAt( cwPAZZLE_TIP_X_NUM * y ).color, expected[y] ) << "row " << y;
	}
	// Column 1 lost nothing: every tip is moving onto its own cell.
	EXPECT_TRUE( m.CellAt( 1 + 6 * 3 ).moving && m.CellAt( 1 + 6 * 3 ).receives );
	bool taken[cwPAZZLE_TIP_NUM] = {};
	const int first = m.RefillCell( taken );
	EXPECT_EQ( first, 24 ); // row 4 of column 0
	EXPECT_EQ( m.RefillBaseRow( first ), 3 );
	taken[first] = true;
	EXPECT_EQ( m.RefillCell( taken ), 30 );
	taken[30] = true;
	EXPECT_EQ( m.RefillCell( taken ), -1 );
}

TEST( BoardModel, ShufflePatternsAndTheColourCount ) {
	const int top[cwPAZZLE_TIP_X_NUM] = { 2, 5, 2, 1, 5, 2 };
	const int bottom[cwPAZZLE_TIP_X_NUM] = { 1, 4, 3, 6, 2, 5 };
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		EXPECT_EQ( BoardModel::PatternColor( 0, x, 5 ), top[x] );
		EXPECT_EQ( BoardModel::PatternColor( 3, x, 0 ), bottom[x] );
	}
	// Every pattern holds all eight colours.
	for ( int p = 0; p < BoardModel::kPatternNum; ++p ) {
		bool seen[BoardModel::kColourCount] = {};
		for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
			seen[BoardModel::PatternColor( p, CellColumn( r ), CellRow( r ) )] = true;
		}
		for ( int c = 0; c < BoardModel::kColourCount; ++c ) {
			EXPECT_TRUE( seen[c] ) << "pattern " << p << " colour " << c;
		}
	}
	// 36 tips of eight colours, none more than five of a kind: no group of 6 can form.
	int colour[cwPAZZLE_TIP_NUM];
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		colour[r] = r < 32 ? r % 8 : ( r - 32 );
	}
	EXPECT_TRUE( BoardModel::ColorNumEnough( colour, 5 ) );
	EXPECT_FALSE( BoardModel::ColorNumEnough( colour, 6 ) );
	colour[35] = 0;
	EXPECT_TRUE( BoardModel::ColorNumEnough( colour, 6 ) );
}

TEST( BoardModel, TipScore ) {
	const struct {
		int group, connect, combo, level, early, points;
	} cases[] = {
		{ 4, 4, 1, 0, 0, 20 }, // the smallest group of the first step
		{ 7, 4, 1, 0, 0, 20 }, // up to three more tips still score 20
		{ 4, 4, 2, 0, 0, 30 }, // the second link of a chain
		{ 4, 4, 3, 0, 0, 40 }, // the third: the multiplier keeps climbing
		{ 5, 5, 4, 1, 0, 50 }, // 10 * 4 = 40 -> 50
		{ 8, 4, 1, 0, 0, 30 }, // (0.1 * 16 + 1) * 10 = 26 -> 20 + 10
		{ 4, 4, 1, 0, 600, 20 }, // 10 * (30 / 60 + 1) = 15
		{ 6, 6, 1, 12, 540, 160 }, // 10 * (13 * 0.05 * 540 / 24 + 1) = 156.25
		{ 4, 4, 1, 20, 540, 250 }, // the divisor stays 24 past level 12: 10 * (21 * 0.05 * 540 / 24 + 1) = 246.25
	};
	for ( const auto &c : cases ) {
		EXPECT_EQ( BoardModel::TipScore( c.group, c.connect, c.combo, c.level, c.early ), c.points )
			<< c.group << " tips, combo " << c.combo << ", level " << c.level << ", early " << c.early;
	}
}

// A group of five 2s in column 1 (rows 0 to 4) clears at 5: its tips go to
// state 1 and the tip above them to state 2; a group of four does not.
TEST( BoardModel, EvaluationMarksClearedTipsAndTheTipsAbove ) {
	BoardModel m;
	Load( m, {
				 { 0, 1, 0, 1, 0, 1 },
				 { 1, 2, 1, 3, 3, 0 },
				 { 0, 2, 0, 3, 3, 1 },
				 { 1, 2, 1, 0, 1, 0 },
				 { 0, 2, 0, 1, 0, 1 },
				 { 1, 2, 1, 0, 1, 0 },
			 } );
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		m.SetTipColor( CellColumn( r ), CellRow( r ), m.CellAt( r ).color );
		m.SetCellColor( r, -1 ); // the evaluation reads the shown colours
	}
	m.LoadShownColors();
	m.GroupSearch();
	int list[22];
	ASSERT_EQ( m.MarkClearedGroups( 5, list, 22 ), 1 );
	EXPECT_EQ( list[0], 1 );
	for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
		EXPECT_EQ( m.TipState( 1, y ), y < 5 ? BoardModel::kTipBanish : BoardModel::kTipFall ) << y;
		EXPECT_EQ( m.TipState( 3, y ), BoardModel::kTipNormal ) << y;
	}
	EXPECT_EQ( m.MarkClearedGroups( 6, list, 22 ), 0 );
}

// The move tip steps toward the nearest clearable group in index order;
// with none it stays.
TEST( BoardModel, MoveTipStepsTowardTheNearestClearableGroup ) {
	BoardModel m;
	Load( m, {
				 { 0, 1, 0, 1, 0, 1 },
				 { 1, 0, 1, 0, 1, 0 },
				 { 0, 1, 0, 7, 0, 1 },
				 { 1, 0, 1, 0, 1, 0 },
				 { 3, 3, 0, 1, 0, 1 },
				 { 3, 3, 1, 0, 1, 0 },
			 } );
	m.ClearGroups();
	m.GroupSearch();
	// The move tip is cell 21 (x 3, y 3); the 3s are cells 0, 1, 6, 7 behind it.
	EXPECT_EQ( m.MoveStepOf( 21, 4 ), 20 ); // toward column 1: one step left
	EXPECT_EQ( m.MoveStepOf( 21, 5 ), -1 ); // no group of five anywhere
}

TEST( BoardModel, QuotasMet ) {
	int norma[BoardModel::kColourCount] = {};
	EXPECT_TRUE( BoardModel::QuotasMet( norma ) );
	norma[7] = 1; // colour 7 counts even when fewer colours are in play
	EXPECT_FALSE( BoardModel::QuotasMet( norma ) );
}

// A ring's smoke gives a tip another colour of 0 to 5, never its own, and
// every one of them comes up.
TEST( BoardModel, RecolourDraws ) {
	srand48( 7 );
	std::set<int> seen;
	for ( int i = 0; i < 500; ++i ) {
		const int current = CellColumn( i );
		const int c = BoardModel::DrawRecolor( current );
		ASSERT_NE( c, current );
		ASSERT_GE( c, 0 );
		ASSERT_LE( c, 5 );
		seen.insert( c );
	}
	EXPECT_EQ( seen.size(), 6u );
	// One draw of lrand48() % 5, moved up by one when it is the tip's own.
	for ( long seed = 1; seed <= 200; ++seed ) {
		srand48( seed );
		const int drawn = static_cast<int>( lrand48() % 5 );
		for ( const int current : { 0, 3, 5 } ) {
			srand48( seed );
			EXPECT_EQ( BoardModel::DrawRecolor( current ), drawn == current ? drawn + 1 : drawn ) << "seed " << seed;
		}
	}
}

// Each attacking stop tip aims at a draw of lrand48() % 36, the next cell
// when the draw is its own (the last cell's next is the first).
TEST( BoardModel, HeartsAimAtADrawnCellNeverTheirOwn ) {
	for ( const int r : { 7, 35 } ) {
		int ownDrawn = 0;
		for ( long seed = 1; seed <= 400; ++seed ) {
			BoardModel m;
			m.SetTipState( CellColumn( r ), CellRow( r ), BoardModel::kTipOjamaStop );
			srand48( seed );
			const int drawn = static_cast<int>( lrand48() % 36 );
			srand48( seed );
			m.AimHearts();
			const int aim = m.StopAim( CellColumn( r ), CellRow( r ) );
			ASSERT_EQ( aim, drawn == r ? ( r + 1 ) % 36 : drawn ) << "cell " << r << ", seed " << seed;
			ownDrawn += drawn == r ? 1 : 0;
		}
		EXPECT_GT( ownDrawn, 0 ) << "no seed drew cell " << r << " itself";
	}
}

// A tap frees an attacker only while its own kind's counter is in 240..359
// and the tip still shows its kind's colour.
TEST( BoardModel, AnAttackerCanBeFreedInItsWindowOnly ) {
	const struct {
		int colour, state, counter;
		bool freed;
	} cases[] = {
		{ 6, BoardModel::kTipOjamaStop, 239, false },
		{ 6, BoardModel::kTipOjamaStop, 240, true },
		{ 6, BoardModel::kTipOjamaStop, 359, true },
		{ 6, BoardModel::kTipOjamaStop, 360, false },
		{ 5, BoardModel::kTipOjamaChange, 300, true },
		{ 7, BoardModel::kTipOjamaMove, 300, true },
		{ 5, BoardModel::kTipOjamaStop, 300, false }, // a stop attack on a recoloured tip
		{ 6, BoardModel::kTipFrozen, 300, false },
	};
	for ( const auto &c : cases ) {
		BoardModel m;
		m.SetTipColor( 2, 3, c.colour );
		m.SetTipState( 2, 3, c.state );
		// Only the counter of the tip's own kind is in the window.
		const int change = c.colour == 5 ? c.counter : 0;
		const int stop = c.colour == 6 ? c.counter : 0;
		const int move = c.colour == 7 ? c.counter : 0;
		EXPECT_EQ( m.CanFree( 2, 3, change, stop, move ), c.freed )
			<< "colour " << c.colour << " state " << c.state << " counter " << c.counter;
	}
}

// The look-ahead gravity ends where the board's own fall decisions do, for
// any set of cleared cells.
TEST( BoardModel, CollapseMatchesTheFallDecisions ) {
	uint32_t seed = 99;
	const auto next = [&seed]() {
		seed = seed * 1103515245u + 12345u;
		return seed >> 16;
	};
	for ( int board = 0; board < 500; ++board ) {
		BoardModel m;
		int8_t colour[cwPAZZLE_TIP_NUM];
		uint64_t cleared = 0;
		for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
			colour[r] = static_cast<int8_t>( next() % 8 );
			m.ResetCell( r );
			m.SetCellColor( r, colour[r] );
			if ( next() % 3 == 0 ) {
				cleared |= uint64_t( 1 ) << r;
				m.MarkBanished( r );
			}
		}
		for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
			if ( !m.CellAt( r ).banished ) {
				const int target = m.FallTarget( r );
				if ( target >= 0 ) {
					m.RecordFall( r, target );
				}
			}
		}
		BoardModel::Collapse( colour, cleared );
		for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
			// Bottom-row survivors never get a fall record; they stay put.
			const bool holds = m.CellAt( r ).receives || ( r < cwPAZZLE_TIP_X_NUM && !m.CellAt( r ).banished );
			if ( holds ) {
				ASSERT_EQ( colour[r], m.CellAt( r ).color ) << "board " << board << " cell " << r;
			} else {
				ASSERT_EQ( colour[r], BoardModel::kUnknown ) << "board " << board << " cell " << r;
			}
		}
	}
}

// The drag's phases, event by event from a still board: an exchange runs the
// return and the slide, the drag stays busy one step after both end, and an
// evaluation stops the return but leaves a slide running that a touch may
// begin during.
TEST( DragPhase, AnExchangeRunsBothMotionsAndStaysBusyOneStepAfter ) {
	DragPhase p = NextDragPhase( DragPhase::kStill, DragEvent::kExchange );
	EXPECT_EQ( p, DragPhase::kReturningSliding );
	EXPECT_FALSE( DragTouchMayBegin( p ) );
	p = DragAfterStep( p, true, false );
	EXPECT_EQ( p, DragPhase::kSliding );
	EXPECT_TRUE( DragMayCatchUp( p ) );
	p = DragAfterStep( p, false, true );
	EXPECT_EQ( p, DragPhase::kStopping );
	EXPECT_FALSE( DragMoving( p ) );
	EXPECT_FALSE( DragMayExchange( p ) );
	p = DragAfterStep( p, false, false );
	EXPECT_EQ( p, DragPhase::kStill );
	EXPECT_TRUE( DragMayExchange( p ) );
}

TEST( DragPhase, SendingBackAndEvaluatingKeepARunningSlide ) {
	struct Case {
		DragPhase from;
		DragEvent event;
		DragPhase to;
	};
	const Case cases[] = {
		{ DragPhase::kStill, DragEvent::kSendBack, DragPhase::kReturning },
		{ DragPhase::kStopping, DragEvent::kSendBack, DragPhase::kReturning },
		{ DragPhase::kSlideLeft, DragEvent::kSendBack, DragPhase::kReturningSliding },
		{ DragPhase::kReturning, DragEvent::kEvaluate, DragPhase::kStill },
		{ DragPhase::kReturningSliding, DragEvent::kEvaluate, DragPhase::kSlideLeft },
		{ DragPhase::kSlideLeft, DragEvent::kCatchUp, DragPhase::kStill },
	};
	for ( const Case &c : cases ) {
		EXPECT_EQ( NextDragPhase( c.from, c.event ), c.to ) << static_cast<int>( c.from ) << " " << static_cast<int>( c.event );
	}
	EXPECT_TRUE( DragTouchMayBegin( DragPhase::kSlideLeft ) );
	EXPECT_FALSE( DragMayExchange( DragPhase::kSlideLeft ) );
	EXPECT_EQ( DragAfterStep( DragPhase::kSlideLeft, false, false ), DragPhase::kSliding );
}
