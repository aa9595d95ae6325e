// The move timer: when it counts, when it stands still, the sand-clock's
// early end, the meter, the obstruction counters and the next button.

#include "GameFixture.h"

#include "engine/Clock.h"
#include "engine/Sprite.h"
#include "game/TimeControl.h"

#include <functional>

namespace {

// The sand-clock button and the next button share the centre of the bottom bar.
constexpr float kButtonX = 180.0f;
constexpr float kButtonY = 35.0f;

class TimeControlTest : public GameLayerTest {
protected:
	// A move in play: the quota panel shows the stage, credits left.
	TimeControl *StartMove( int time ) {
		GameData::SetCredit( 3 );
		GameData::SetStageDrawState( GameData::kStagePlay );
		GameData::SetPazzleState( GameData::kPazzleMove );
		TimeControl *timer = Add<TimeControl>();
		GameData::SetTime( time );
		return timer;
	}
};

} // namespace

TEST_F( TimeControlTest, CountsDownOncePerFrameAndBelowZero ) {
	StartMove( 3 );
	Frames( 1 );
	EXPECT_EQ( GameData::GetTime(), 2 );
	// 2 less 5 frames is -3.
	Frames( 5 );
	// The board treats 0 or less as time up; the timer does not stop there.
	EXPECT_EQ( GameData::GetTime(), -3 );
}

TEST_F( TimeControlTest, StandsStillWhilePlayIsHeld ) {
	struct Case {
		const char *name;
		std::function<void()> hold;
	};
	const Case cases[] = {
		{ "miss announcement showing", [] { GameData::SetMissControl( true ); } },
		{ "board reshuffling", [] { GameData::SetStageReset( GameData::kStageReshuffling ); } },
		{ "stage intro running", [] { GameData::SetStageDrawState( GameData::kStageSlideIn ); } },
		{ "no credits left", [] { GameData::SetCredit( 0 ); } },
		{ "change counter reaching 360", [] { GameData::SetTipColorNum( 6 ); GameData::SetOjamaChangeFrame( 359 ); } },
		{ "stop counter reaching 360", [] { GameData::SetTipColorNum( 7 ); GameData::SetOjamaStopFrame( 359 ); } },
		{ "move counter reaching 360", [] { GameData::SetTipColorNum( 8 ); GameData::SetOjamaMoveFrame( 359 ); } },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.name );
		Restart();
		StartMove( 500 );
		c.hold();
		Frames( 30 );
		EXPECT_EQ( GameData::GetTime(), 500 );
	}
}

TEST_F( TimeControlTest, CounterJustBelowTheBlockStillCounts ) {
	StartMove( 500 );
	GameData::SetTipColorNum( 6 );
	GameData::SetOjamaChangeFrame( 357 );
	Frames( 2 ); // the counter steps to 358 and 359: the time still runs
	EXPECT_EQ( GameData::GetTime(), 498 );
	Frames( 1 ); // 360: standing still
	EXPECT_EQ( GameData::GetTime(), 498 );
	EXPECT_EQ( GameData::GetOjamaChangeFrame(), 360 );
}

TEST_F( TimeControlTest, CrossShowsOnlyAboveTheBlockFrame ) {
	TimeControl *timer = StartMove( 500 );
	GameData::SetTipColorNum( 6 );
	// The first frame gives 360, where the time already stands still but the cross is hidden. The
	// second gives 361 and the cross appears, so the two thresholds differ by one frame.
	GameData::SetOjamaChangeFrame( 359 );
	Frames( 1 );
	EXPECT_EQ( timer->GetCross()->GetOpacity(), 0 ) << "at 360 the cross is not shown yet";
	Frames( 1 );
	EXPECT_EQ( timer->GetCross()->GetOpacity(), 255 );
}

TEST_F( TimeControlTest, ObstructionCounterRules ) {
	struct Case {
		const char *name;
		int colours, pazzleState, difficulty;
		int move, change, stop; // start values
		int wantMove, wantChange, wantStop; // after one frame; -1: a reseed of 0..99
	};
	// A counter may reach its limit, 420 for move and 450 for change and stop, and goes back to 0
	// on the frame after. So 419 becomes 420, while 420 becomes 0.
	const Case cases[] = {
		{ "five colours: every counter is held at 0", 5, 0, 0, 50, 50, 50, 0, 0, 0 },
		{ "six colours: only the change counter runs", 6, 0, 0, 50, 50, 50, 0, 51, 0 },
		{ "seven colours: change and stop run", 7, 0, 0, 50, 50, 50, 0, 51, 51 },
		{ "eight colours: all three run", 8, 0, 0, 50, 50, 50, 51, 51, 51 },
		{ "past the wrap limits at easy: back to 0", 8, 0, 0, 420, 450, 450, 0, 0, 0 },
		{ "at the wrap limits: still counting", 8, 0, 0, 419, 449, 449, 420, 450, 450 },
		{ "board busy at easy: reseeded to 0", 8, 4, 0, 200, 200, 200, 0, 0, 0 },
		{ "board busy at hard: reseeded below 100", 8, 4, 1, 200, 200, 200, -1, -1, -1 },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.name );
		Restart();
		StartMove( 500 );
		GameData::SetTipColorNum( c.colours );
		GameData::SetPazzleState( c.pazzleState );
		GameData::SetDifficult( c.difficulty );
		GameData::SetOjamaMoveFrame( c.move );
		GameData::SetOjamaChangeFrame( c.change );
		GameData::SetOjamaStopFrame( c.stop );
		Frames( 1 );
		// Both arrays keep the order move, change, stop, so "counter 1" in a failure message means
		// change.
		const int got[3] = { GameData::GetOjamaMoveFrame(), GameData::GetOjamaChangeFrame(), GameData::GetOjamaStopFrame() };
		const int want[3] = { c.wantMove, c.wantChange, c.wantStop };
		for ( int i = 0; i < 3; ++i ) {
			// The reseed at hard is random, so only its range can be checked. At easy the table
			// asks for exactly 0.
			if ( want[i] < 0 ) {
				EXPECT_GE( got[i], 0 );
				EXPECT_LT( got[i], 100 );
			} else {
				EXPECT_EQ( got[i], want[i] ) << "counter " << i;
			}
		}
	}
}

TEST_F( TimeControlTest, SandClockEndsTheMoveAndStoresTheTimeLeft ) {
	TimeControl *timer = StartMove( 700 );
	Frames( 10 ); // 690 left
	Touch( eng::TouchPhase::Began, kButtonX, kButtonY );
	Frames( 1 );
	EXPECT_EQ( GameData::GetEarlyBanish(), 690 );
	EXPECT_LE( GameData::GetTime(), 0 );
	EXPECT_EQ( GameData::GetFallSkipTouchFlag(), GameData::kFallSkipHeld );
	EXPECT_EQ( timer->GetSandButton()->GetOpacity(), 254 ) << "busy during its hop";
	Touch( eng::TouchPhase::Ended, kButtonX, kButtonY );
	Frames( 1 );
	EXPECT_EQ( GameData::GetFallSkipTouchFlag(), GameData::kFallSkipOff );

	// A new move while the button still hops: a tap is not honoured.
	GameData::SetTime( 400 );
	Tap( kButtonX, kButtonY );
	EXPECT_EQ( GameData::GetEarlyBanish(), 690 );
	EXPECT_GT( GameData::GetTime(), 390 );

	// The hop (0.3 s) is over: the button takes presses again.
	EXPECT_GT( FramesUntil( [&] { return timer->GetSandButton()->GetOpacity() == 255; } ), 0 );
	const int left = GameData::GetTime();
	Tap( kButtonX, kButtonY );
	EXPECT_EQ( GameData::GetEarlyBanish(), left );
	EXPECT_LE( GameData::GetTime(), 0 );
}

TEST_F( TimeControlTest, SandClockIgnoredWhileBlocked ) {
	struct Case {
		const char *name;
		std::function<void()> block;
	};
	const Case cases[] = {
		{ "an obstruction counter above 360", [] { GameData::SetTipColorNum( 6 ); GameData::SetOjamaChangeFrame( 400 ); } },
		{ "the board reshuffling", [] { GameData::SetStageReset( GameData::kStageReshuffling ); } },
		{ "a miss being charged", [] { GameData::SetMissState( GameData::kMissHappened ); } },
		{ "the queen's balloon up", [] { GameData::SetQueenState( GameData::kQueenBalloonUp ); } },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.name );
		Restart();
		StartMove( 600 );
		c.block();
		Tap( kButtonX, kButtonY );
		EXPECT_EQ( GameData::GetEarlyBanish(), 0 );
		EXPECT_GT( GameData::GetTime(), 0 );
	}
}

TEST_F( TimeControlTest, MeterLengthFollowsTheLevel ) {
	struct Case {
		int level;
		int segments;
	};
	// One segment stands for 60 frames. Level 5 gives 1200 - 300 = 900 frames, or 15 segments;
	// level 11 gives 540, or 9, and higher levels stay there.
	const Case cases[] = { { 0, 20 }, { 1, 19 }, { 5, 15 }, { 11, 9 }, { 15, 9 } };
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.level );
		Restart();
		GameData::SetLevel( c.level );
		TimeControl *timer = StartMove( 0 );
		Frames( 1 );
		const int full = c.level <= 11 ? 1200 - 60 * c.level : 540;
		GameData::SetTime( full );
		// At level 0 the time now reads 1199 and all 20 segments are still lit, so a second that
		// has begun counts as whole. After 60 more frames it is 1139, and 19 are lit.
		Frames( 1 );
		EXPECT_EQ( timer->GetFrameSegments(), c.segments );
		EXPECT_EQ( timer->GetLitSegments(), c.segments );
		// One second later the top segment has gone out.
		Frames( 60 );
		EXPECT_EQ( timer->GetLitSegments(), c.segments - 1 );
	}
}

// A level that rises during a game shortens the meter at once, and cuts a
// time above the new level's move time to it (one frame less, as the
// timer counts that frame too): up to the twelfth level, not beyond.
TEST_F( TimeControlTest, TheMeterShortensAsTheLevelRisesUpToTheLast ) {
	const struct {
		int level;
		int segments;
		int time; // after one frame from 1200
	} rises[] = { { 10, 10, 600 - 1 - 1 }, { 11, 9, 540 - 1 - 1 }, { 12, 9, 1200 - 1 }, { 13, 9, 1200 - 1 } };
	GameData::SetLevel( 9 );
	TimeControl *timer = StartMove( 660 );
	Frames( 1 );
	ASSERT_EQ( timer->GetFrameSegments(), 11 );
	for ( const auto &r : rises ) {
		SCOPED_TRACE( r.level );
		GameData::SetLevel( r.level );
		GameData::SetTime( 1200 );
		Frames( 1 );
		EXPECT_EQ( timer->GetFrameSegments(), r.segments );
		EXPECT_EQ( GameData::GetTime(), r.time );
	}
}

TEST_F( TimeControlTest, NoCreditsFreezesTheMeter ) {
	TimeControl *timer = StartMove( 300 );
	Frames( 1 );
	const int lit = timer->GetLitSegments();
	GameData::SetCredit( 0 );
	// Two segments' worth of frames: a meter that ran on by itself would show it.
	Frames( 120 );
	EXPECT_EQ( GameData::GetTime(), 299 );
	EXPECT_EQ( timer->GetLitSegments(), lit );
}

TEST_F( TimeControlTest, NextButtonAfterTheQueensBalloon ) {
	GameData::SetCredit( 0 );
	TimeControl *timer = Add<TimeControl>();
	Tap( kButtonX, kButtonY );
	EXPECT_EQ( timer->getNextIndex(), 0 ) << "no next button before the balloon";

	GameData::SetQueenState( GameData::kQueenBalloonUp );
	EXPECT_EQ( FramesUntil( [&] { return timer->GetNextButton()->GetOpacity() == 255; } ), 30 );
	// A touch that begins on the button and ends elsewhere does nothing.
	Touch( eng::TouchPhase::Began, kButtonX, kButtonY );
	Frames( 1 );
	Touch( eng::TouchPhase::Ended, 20.0f, 600.0f );
	Frames( 1 );
	EXPECT_EQ( timer->getNextIndex(), 0 );

	Tap( kButtonX, kButtonY );
	EXPECT_EQ( timer->getNextIndex(), 1 );
	timer->NextOut();
	EXPECT_EQ( timer->GetNextState(), 2 );
	EXPECT_EQ( FramesUntil( [&] { return timer->GetNextState() == 3; } ), 19 );
	EXPECT_EQ( timer->getNextIndex(), 1 );
}

TEST_F( TimeControlTest, TimeAwayIsNotChargedToTheMove ) {
	TimeControl *timer = StartMove( 800 );
	Frames( 10 );
	const int before = GameData::GetTime();
	// The argument is the moment of leaving, in seconds. Charged at 60 frames a second, 25 s would
	// be 1500 frames, more than the 790 left in the move.
	timer->setHomeTime( static_cast<int>( eng::CurrentTime() ) - 25 ); // left 25 s ago
	EXPECT_EQ( GameData::GetTime(), before );
	EXPECT_EQ( timer->GetSecondsAway(), 25 );
	Frames( 1 );
	EXPECT_EQ( GameData::GetTime(), before - 1 );
}
