// The drawing's pixels per point following the time drawn frames take.

#include "engine/AdaptiveScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kSlot = 1000.0 / 60.0;

// Frames of `ms` each (drawn or still) until the ratio changes; how many it
// took, or -1 when it did not within `limit`.
int FramesUntilChange( eng::AdaptiveScale &scale, double ms, bool drew, int limit = 10000 ) {
	for ( int i = 1; i <= limit; ++i ) {
		if ( scale.Frame( ms, drew ) ) {
			return i;
		}
	}
	return -1;
}

} // namespace

// Drawn frames a little too slow step down one level at a time, half a pixel
// per point each, to 1 and no further; the device's ratio is the top, at most 3.
TEST( AdaptiveScale, StepsDownFromTheDevicesPixelsToOne ) {
	struct Case {
		double device;
		std::vector<double> levels;
	};
	const Case cases[] = {
		{ 3.0, { 3.0, 2.5, 2.0, 1.5, 1.0 } },
		{ 2.0, { 2.0, 1.5, 1.0 } },
		{ 2.75, { 2.75, 2.25, 1.75, 1.0 } },
		{ 1.0, { 1.0 } },
		{ 4.0, { 3.0, 2.5, 2.0, 1.5, 1.0 } },
		{ 0.5, { 1.0 } },
		{ std::nan( "" ), { 1.0 } },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.device );
		eng::AdaptiveScale scale( c.device );
		std::vector<double> seen = { scale.Ratio() };
		// 50 frames a second: late, but only just.
		while ( FramesUntilChange( scale, 1.2 * kSlot, true, 1000 ) > 0 ) {
			seen.push_back( scale.Ratio() );
		}
		EXPECT_EQ( seen, c.levels );
		EXPECT_EQ( scale.Most(), c.levels.front() );
	}
}

// Frames eight slots long at ratio 3 (a software rasteriser at a phone's full
// pixels) go to 1 in one change, after a window of them; frames that keep
// their slot at full size change nothing.
TEST( AdaptiveScale, FarTooSlowJumpsAtOnceAndOnTimeStays ) {
	eng::AdaptiveScale slow( 3.0 );
	const int frames = FramesUntilChange( slow, 8.0 * kSlot, true );
	EXPECT_GT( frames, 1 ) << "one slow frame is no reason";
	EXPECT_LE( frames, 20 );
	EXPECT_EQ( slow.Ratio(), 1.0 );

	eng::AdaptiveScale fine( 3.0 );
	EXPECT_EQ( FramesUntilChange( fine, kSlot, true, 5000 ), -1 );
	EXPECT_EQ( FramesUntilChange( fine, 1.05 * kSlot, true, 5000 ), -1 ) << "jitter is no reason";
	EXPECT_EQ( fine.Ratio(), 3.0 );
}

// Frames on time step up one level after a hold; a step up that is taken
// back soon makes the next hold twice as long, and a still screen (nothing
// drawn) goes back to full size without waiting for it.
TEST( AdaptiveScale, StepsUpAfterAHoldThatGrowsWhenAStepUpFails ) {
	eng::AdaptiveScale scale( 2.0 );
	FramesUntilChange( scale, 8.0 * kSlot, true );
	ASSERT_EQ( scale.Ratio(), 1.0 );
	const int firstHold = FramesUntilChange( scale, kSlot, true );
	EXPECT_EQ( scale.Ratio(), 1.5 );
	EXPECT_GT( firstHold, 60 ) << "a second of room at least";
	FramesUntilChange( scale, 1.5 * kSlot, true ); // too slow at 1.5
	ASSERT_EQ( scale.Ratio(), 1.0 );
	const int secondHold = FramesUntilChange( scale, kSlot, true );
	EXPECT_EQ( scale.Ratio(), 1.5 );
	EXPECT_NEAR( secondHold, 2 * firstHold, 10 ) << "twice as long, give or take the frames after a change";

	FramesUntilChange( scale, 1.5 * kSlot, true );
	ASSERT_EQ( scale.Ratio(), 1.0 );
	int still = 0;
	while ( scale.Ratio() < 2.0 ) {
		const int n = FramesUntilChange( scale, kSlot, false );
		ASSERT_GT( n, 0 );
		still += n;
	}
	EXPECT_LT( still, secondHold ) << "the still screen does not wait for the hold";
}
