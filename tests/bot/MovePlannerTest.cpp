// The bot's drag search on small fixed boards.
#include "bot/MovePlanner.h"

#include <gtest/gtest.h>

namespace {

// Rows from the top as the board is seen; '.' is a tip of no known colour,
// which never groups.
MovePlanner::Board BoardOf( const char *rows[6] ) {
	MovePlanner::Board b;
	for ( int y = 0; y < 6; ++y ) {
		for ( int x = 0; x < 6; ++x ) {
			const char c = rows[5 - y][x];
			const int r = x + 6 * y;
			b.color[r] = static_cast<int8_t>( c == '.' ? BoardModel::kUnknown : c - '0' );
			b.movable[r] = true;
		}
	}
	return b;
}

// Plays a path as the board does: the held tip exchanges with every cell entered.
void Play( MovePlanner::Board &b, const std::vector<int> &path ) {
	for ( size_t i = 1; i < path.size(); ++i ) {
		std::swap( b.color[path[i - 1]], b.color[path[i]] );
	}
}

MovePlanner::Rules Connect( int n ) {
	MovePlanner::Rules rules;
	rules.connectNum = n;
	return rules;
}

} // namespace

TEST( MovePlanner, FindsADragThatCompletesAGroupAndKeepsOffBlockedCells ) {
	const char *rows[6] = {
		"......",
		"......",
		"......",
		"......",
		"000...",
		"...0..",
	};
	MovePlanner::Board board = BoardOf( rows );
	board.movable[3 + 6 * 1] = false; // the straight way up is frozen
	ASSERT_EQ( MovePlanner::Evaluate( board.color, Connect( 4 ) ).cleared, 0 );
	MovePlanner planner;
	planner.Start( board, Connect( 4 ) );
	while ( !planner.Deepen() ) {
	}
	const std::vector<int> path = planner.BestPath();
	ASSERT_GE( path.size(), 2u );
	for ( size_t i = 0; i < path.size(); ++i ) {
		EXPECT_TRUE( board.movable[path[i]] ) << "cell " << path[i];
		if ( i > 0 ) {
			const int d = std::abs( path[i] - path[i - 1] );
			EXPECT_TRUE( d == 1 || d == 6 ) << "a drag enters neighbours only";
		}
	}
	Play( board, path );
	const MovePlanner::Outcome played = MovePlanner::Evaluate( board.color, Connect( 4 ) );
	EXPECT_GE( played.cleared, 4 );
	EXPECT_EQ( played.cleared, planner.BestOutcome().cleared );
}

TEST( MovePlanner, ChainsAreCountedThroughTheFall ) {
	// The four 0s clear; the 2 above them falls into the bottom row beside
	// three 2s, and those four clear as the second link.
	const char *rows[6] = {
		"......",
		"......",
		"..2...",
		"..00..",
		"..0...",
		"2202..",
	};
	const MovePlanner::Board board = BoardOf( rows );
	const MovePlanner::Outcome chain = MovePlanner::Evaluate( board.color, Connect( 4 ) );
	EXPECT_EQ( chain.links, 2 );
	EXPECT_EQ( chain.cleared, 8 );
	// With groups of five asked for, nothing clears at all.
	const MovePlanner::Outcome none = MovePlanner::Evaluate( board.color, Connect( 5 ) );
	EXPECT_EQ( none.links, 0 );
	EXPECT_EQ( none.cleared, 0 );
	EXPECT_LT( none.value, chain.value );
}
