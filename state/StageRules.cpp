/*
 * Answers questions about a level or an obstruction counter by arithmetic on the arguments and
 * fixed constants. Nothing is stored between calls, so callers keep the level and the counters.
 * Only the Ojama starts and restarts reach outside, advancing the shared lrand48 sequence.
 */
#include "state/StageRules.h"

#include <algorithm>
#include <cstdlib>

namespace {

const int kFirstColours = 5;
const int kMostColours = 8;
const int kSmallestGroup = 4;
const int kFirstQuota = 4;
// The first level's move time, and what each level up to the last takes off.
const int kFirstMoveTime = 1200;
const int kMoveTimeStep = 60;
// The normal mode's third level, which asks one tip fewer than the free mode's.
const int kEasierLevel = 2;

struct OjamaRule {
	int minColours;
	int wrapAbove;
};
// By kind: move, change, stop.
const OjamaRule kOjamaRules[StageRules::kOjamaKinds] = { { 8, 420 }, { 6, 450 }, { 7, 450 } };

int LevelInPeriod( int level ) {
	return level % StageRules::kCheckpointPeriod;
}

// One draw of lrand48 for a counter's start.
int DrawOjamaStart() {
	return static_cast<int>( lrand48() % StageRules::kOjamaReseedRange );
}

} // namespace

// Levels 0 to 2 give 5 colours, level 9 gives 8, and level 12 would give 9 but is capped.
int StageRules::ColorNum( int level ) {
	return std::min( level / kCheckpointPeriod + kFirstColours, kMostColours );
}

int StageRules::ConnectNum( int level, bool endless ) {
	// Level 2 asks 4 + 2 - 1 = 5 here and 6 when endless.
	if ( !endless && level == kEasierLevel ) {
		return kSmallestGroup + LevelInPeriod( level ) - 1;
	}
	return kSmallestGroup + LevelInPeriod( level );
}

int StageRules::Quota( int level ) {
	return level + kFirstQuota;
}

int StageRules::MoveTime( int level ) {
	// Level 11 gives 1200 - 60 * 11 = 540 frames, and the clamp in MeterLevel holds later levels
	// there.
	return kFirstMoveTime - kMoveTimeStep * MeterLevel( level );
}

int StageRules::MeterLevel( int level ) {
	return std::min( level, kLastLevel );
}

bool StageRules::IsCheckpoint( int level ) {
	return LevelInPeriod( level ) == kCheckpointPeriod - 1;
}

bool StageRules::IsLastLevel( int level ) {
	return level == kLastLevel;
}

bool StageRules::MayContinue( int level ) {
	return level < kLastLevel;
}

int StageRules::ContinueLevel( int level ) {
	return level + 1;
}

bool StageRules::FreeModeGoesOn( int level, bool hard ) {
	return level <= ( hard ? kLastHardFreeLevel : kLastEasyFreeLevel );
}

bool StageRules::PastFreeModeTop( int level, bool hard ) {
	return !FreeModeGoesOn( level, hard );
}

// The kind indexes the table unchecked, so it must be 0 to 2. With ColorNum, the three kinds can
// first run at levels 9, 3 and 6.
int StageRules::OjamaMinColours( int kind ) {
	return kOjamaRules[kind].minColours;
}

int StageRules::OjamaWrap( int kind ) {
	return kOjamaRules[kind].wrapAbove;
}

int StageRules::StepOjamaCounter( int kind, int counter, int colours, bool boardWaiting, bool hard ) {
	if ( colours < OjamaMinColours( kind ) ) {
		return kOjamaOff;
	}
	if ( !boardWaiting ) {
		return DrawOjamaRestart( hard );
	}
	const int next = counter + 1;
	// The wrap value itself is still reached: a move counter goes from 419 to 420 and restarts on
	// the next step.
	return next > OjamaWrap( kind ) ? DrawOjamaRestart( hard ) : next;
}

int StageRules::DrawOjamaRestart( bool hard ) {
	return hard ? DrawOjamaStart() : kOjamaOff;
}

void StageRules::DrawOjamaFrames( bool hard, int &move, int &change, int &stop ) {
	// The order of the draws decides which random number each kind gets, so swapping them changes
	// seeded runs.
	move = DrawOjamaStart();
	change = hard ? DrawOjamaStart() : move;
	stop = hard ? DrawOjamaStart() : move;
}

bool StageRules::OjamaUnderWay( int counter ) {
	return counter >= kOjamaFreeFirst;
}

bool StageRules::OjamaAiming( int counter ) {
	return counter > kOjamaFreeFirst;
}

bool StageRules::OjamaFreeable( int counter ) {
	return counter >= kOjamaFreeFirst && counter <= kOjamaFreeLast;
}

bool StageRules::OjamaHoldsTime( int counter ) {
	return counter >= kOjamaHold;
}

bool StageRules::OjamaBlocksPress( int counter ) {
	return counter > kOjamaHold;
}
