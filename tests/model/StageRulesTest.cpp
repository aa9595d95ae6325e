// The stage rules on their own, each against the game's own table of
// numbers: what every level asks, the checkpoints and the last level, how
// far the free mode goes, and the obstruction cycle's counter values.

#include "state/StageRules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

// Every level's table row, the player's level being one more.
struct LevelRow {
	int level;
	int colours;
	int connectNormal;
	int connectFree;
	int quota;
	int moveTime;
};

const LevelRow kLevels[] = {
	{ 0, 5, 4, 4, 4, 1200 },
	{ 1, 5, 5, 5, 5, 1140 },
	{ 2, 5, 5, 6, 6, 1080 },
	{ 3, 6, 4, 4, 7, 1020 },
	{ 4, 6, 5, 5, 8, 960 },
	{ 5, 6, 6, 6, 9, 900 },
	{ 6, 7, 4, 4, 10, 840 },
	{ 7, 7, 5, 5, 11, 780 },
	{ 8, 7, 6, 6, 12, 720 },
	{ 9, 8, 4, 4, 13, 660 },
	{ 10, 8, 5, 5, 14, 600 },
	{ 11, 8, 6, 6, 15, 540 },
	{ 12, 8, 4, 4, 16, 540 },
	{ 13, 8, 5, 5, 17, 540 },
	{ 14, 8, 6, 6, 18, 540 },
	{ 29, 8, 6, 6, 33, 540 },
	{ 98, 8, 6, 6, 102, 540 },
};

} // namespace

TEST( StageRules, EveryLevelAsksItsColoursGroupQuotaAndMoveTime ) {
	for ( const LevelRow &row : kLevels ) {
		SCOPED_TRACE( row.level );
		EXPECT_EQ( StageRules::ColorNum( row.level ), row.colours );
		EXPECT_EQ( StageRules::ConnectNum( row.level, false ), row.connectNormal );
		EXPECT_EQ( StageRules::ConnectNum( row.level, true ), row.connectFree );
		EXPECT_EQ( StageRules::Quota( row.level ), row.quota );
		EXPECT_EQ( StageRules::MoveTime( row.level ), row.moveTime );
	}
}

// The meter of level L shows 20 - min(L, 11) segments: it shortens with
// every level up to the twelfth, then stays.
TEST( StageRules, TheMeterStopsShorteningAtTheLastLevel ) {
	const struct {
		int level, meterLevel;
	} cases[] = { { 0, 0 }, { 5, 5 }, { 10, 10 }, { 11, 11 }, { 12, 11 }, { 40, 11 } };
	for ( const auto &c : cases ) {
		EXPECT_EQ( StageRules::MeterLevel( c.level ), c.meterLevel ) << c.level;
	}
}

// Every third level is a checkpoint: the game ends as cleared after levels
// 3, 6, 9 and 12 (2, 5, 8 and 11 counted from 0). The twelfth is the last:
// clearing it plays the staff roll, and only a run cleared before it may
// continue, at the next level.
TEST( StageRules, CheckpointsAndTheLastLevel ) {
	const struct {
		int level;
		bool checkpoint, last, mayContinue;
	} cases[] = {
		{ 0, false, false, true },
		{ 1, false, false, true },
		{ 2, true, false, true },
		{ 3, false, false, true },
		{ 4, false, false, true },
		{ 5, true, false, true },
		{ 6, false, false, true },
		{ 7, false, false, true },
		{ 8, true, false, true },
		{ 9, false, false, true },
		{ 10, false, false, true },
		{ 11, true, true, false },
		{ 12, false, false, false },
		{ 14, true, false, false },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.level );
		EXPECT_EQ( StageRules::IsCheckpoint( c.level ), c.checkpoint );
		EXPECT_EQ( StageRules::IsLastLevel( c.level ), c.last );
		EXPECT_EQ( StageRules::MayContinue( c.level ), c.mayContinue );
	}
	EXPECT_EQ( StageRules::ContinueLevel( 2 ), 3 );
	EXPECT_EQ( StageRules::ContinueLevel( 8 ), 9 );
}

// The free mode levels up in place while the level is at most 28 on easy
// and at most 97 on hard; past that a met quota clears the game for good.
TEST( StageRules, FreeModeLevelsUpInPlaceUpToItsLastLevel ) {
	const struct {
		int level;
		bool hard, goesOn;
	} cases[] = {
		{ 0, false, true },
		{ 28, false, true },
		{ 29, false, false },
		{ 50, false, false },
		{ 29, true, true },
		{ 97, true, true },
		{ 98, true, false },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( testing::Message() << "level " << c.level << ( c.hard ? " hard" : " easy" ) );
		EXPECT_EQ( StageRules::FreeModeGoesOn( c.level, c.hard ), c.goesOn );
		EXPECT_EQ( StageRules::PastFreeModeTop( c.level, c.hard ), !c.goesOn );
	}
}

// The cycle's windows by counter value: under way from 240 (no reshuffle),
// aiming from 241, a tap frees in 240..359, the move time stands still from
// 360, the sand clock refuses presses above 360.
TEST( StageRules, ObstructionCycleWindows ) {
	const struct {
		int counter;
		bool underWay, aiming, freeable, holdsTime, blocksPress;
	} cases[] = {
		{ 0, false, false, false, false, false },
		{ 238, false, false, false, false, false },
		{ 239, false, false, false, false, false },
		{ 240, true, false, true, false, false },
		{ 241, true, true, true, false, false },
		{ 359, true, true, true, false, false },
		{ 360, true, true, false, true, false },
		{ 361, true, true, false, true, true },
		{ 450, true, true, false, true, true },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.counter );
		EXPECT_EQ( StageRules::OjamaUnderWay( c.counter ), c.underWay );
		EXPECT_EQ( StageRules::OjamaAiming( c.counter ), c.aiming );
		EXPECT_EQ( StageRules::OjamaFreeable( c.counter ), c.freeable );
		EXPECT_EQ( StageRules::OjamaHoldsTime( c.counter ), c.holdsTime );
		EXPECT_EQ( StageRules::OjamaBlocksPress( c.counter ), c.blocksPress );
	}
}

// One frame of each counter on easy: at rest with too few colours in play,
// back to 0 while the board is not waiting for a move and after it passes
// its wrap value (move 420, change and stop 450), else one up.
TEST( StageRules, ObstructionCountersStepRestAndWrap ) {
	const struct {
		int kind, counter, colours;
		bool boardWaiting;
		int next;
	} cases[] = {
		{ StageRules::kOjamaMove, 100, 7, true, 0 }, // the move tip needs all 8 colours
		{ StageRules::kOjamaMove, 100, 8, true, 101 },
		{ StageRules::kOjamaMove, 419, 8, true, 420 },
		{ StageRules::kOjamaMove, 420, 8, true, 0 },
		{ StageRules::kOjamaMove, 100, 8, false, 0 },
		{ StageRules::kOjamaChange, 100, 5, true, 0 }, // the change tip needs 6
		{ StageRules::kOjamaChange, 100, 6, true, 101 },
		{ StageRules::kOjamaChange, 420, 6, true, 421 },
		{ StageRules::kOjamaChange, 449, 6, true, 450 },
		{ StageRules::kOjamaChange, 450, 6, true, 0 },
		{ StageRules::kOjamaChange, 300, 6, false, 0 },
		{ StageRules::kOjamaStop, 100, 6, true, 0 }, // the stop tip needs 7
		{ StageRules::kOjamaStop, 100, 7, true, 101 },
		{ StageRules::kOjamaStop, 449, 8, true, 450 },
		{ StageRules::kOjamaStop, 450, 7, true, 0 },
		{ StageRules::kOjamaStop, 300, 7, false, 0 },
	};
	for ( const auto &c : cases ) {
		EXPECT_EQ( StageRules::StepOjamaCounter( c.kind, c.counter, c.colours, c.boardWaiting, false ), c.next )
			<< "kind " << c.kind << " at " << c.counter << ", " << c.colours << " colours"
			<< ( c.boardWaiting ? "" : ", board busy" );
	}
}

// On hard every restart is a draw of lrand48() % 100: each of 0 to 99 comes
// up, and nothing else; on easy a finished cycle restarts at 0 and draws
// nothing.
TEST( StageRules, HardRestartsDrawFromTheWholeRange ) {
	srand48( 5 );
	std::set<int> seen;
	for ( int i = 0; i < 4000; ++i ) {
		const int kind = i % StageRules::kOjamaKinds;
		const int v = i % 2 == 0 ? StageRules::DrawOjamaRestart( true )
								 : StageRules::StepOjamaCounter( kind, StageRules::OjamaWrap( kind ), 8, true, true );
		ASSERT_GE( v, 0 );
		ASSERT_LE( v, 99 );
		seen.insert( v );
	}
	EXPECT_EQ( seen.size(), 100u );
	// The same draws as lrand48's own, one per restart.
	srand48( 9 );
	const long first = lrand48() % 100;
	const long second = lrand48() % 100;
	srand48( 9 );
	EXPECT_EQ( StageRules::DrawOjamaRestart( true ), first );
	EXPECT_EQ( StageRules::StepOjamaCounter( StageRules::kOjamaStop, 10, 8, false, true ), second );
	srand48( 9 );
	EXPECT_EQ( StageRules::DrawOjamaRestart( false ), 0 );
	EXPECT_EQ( StageRules::StepOjamaCounter( StageRules::kOjamaChange, 450, 8, true, false ), 0 );
	EXPECT_EQ( lrand48() % 100, first ) << "easy draws nothing";
}

// At a turn's end every counter restarts at a draw of 0..99: one shared
// draw on easy, three on hard in the order move, change, stop.
TEST( StageRules, TurnEndDrawsEveryCounter ) {
	srand48( 7 );
	std::set<int> seen;
	for ( int i = 0; i < 2000; ++i ) {
		int move = -1;
		int change = -1;
		int stop = -1;
		StageRules::DrawOjamaFrames( false, move, change, stop );
		ASSERT_TRUE( move == change && change == stop ) << "easy shares one draw";
		ASSERT_TRUE( move >= 0 && move <= 99 ) << move;
		seen.insert( move );
	}
	EXPECT_EQ( seen.size(), 100u );
	srand48( 11 );
	const long first = lrand48() % 100;
	const long second = lrand48() % 100;
	const long third = lrand48() % 100;
	srand48( 11 );
	int move = -1;
	int change = -1;
	int stop = -1;
	StageRules::DrawOjamaFrames( true, move, change, stop );
	EXPECT_EQ( move, first );
	EXPECT_EQ( change, second );
	EXPECT_EQ( stop, third );
}
