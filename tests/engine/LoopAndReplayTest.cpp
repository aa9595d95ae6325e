// The fixed step against display rates, and the replay format.

#include "engine/Clock.h"
#include "engine/FixedStep.h"
#include "engine/Replay.h"
#include "engine/Touch.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace eng;

// Ten seconds are hz * 10 frames and owe 600 steps. Most of these frame times have no exact binary
// form, so an exact 600 also shows that rounding in the sum loses or adds no step.
TEST( FixedStep, SixtyStepsPerSecondAtAnyDisplayRate ) {
	for ( const int hz : { 30, 60, 144, 75 } ) {
		SCOPED_TRACE( hz );
		FixedStep step( 1.0 / 60.0 );
		int total = 0;
		for ( int frame = 0; frame < hz * 10; ++frame ) {
			total += step.Advance( 1.0 / hz );
		}
		EXPECT_EQ( total, 600 );
	}
}

TEST( FixedStep, EachDisplayFrameRunsWholeSteps ) {
	// At 30 Hz every frame runs two steps; at 144 Hz most run none.
	FixedStep slow( 1.0 / 60.0 );
	for ( int i = 0; i < 10; ++i ) {
		EXPECT_EQ( slow.Advance( 1.0 / 30.0 ), 2 );
	}
	FixedStep fast( 1.0 / 60.0 );
	int zeros = 0;
	for ( int i = 0; i < 144; ++i ) {
		// A step falls due every 144 / 60 = 2.4 frames, so a frame runs one step or none: 60
		// frames of the 144 run one and 84 run none.
		const int n = fast.Advance( 1.0 / 144.0 );
		EXPECT_LE( n, 1 );
		zeros += n == 0 ? 1 : 0;
	}
	EXPECT_EQ( zeros, 144 - 60 );
}

TEST( FixedStep, AStallDoesNotSpiral ) {
	// The second argument caps the steps of one Advance. Five seconds owe 300 steps, of which 8
	// run; the rest are dropped and not carried over, so the next sixtieth of a second gives 1 and
	// not another 8.
	FixedStep step( 1.0 / 60.0, 8 );
	EXPECT_EQ( step.Advance( 5.0 ), 8 );
	EXPECT_EQ( step.Advance( 1.0 / 60.0 ), 1 );
}

// Steps taken early, as a tap's handler takes them, come off the steps that
// fall due later: over ten seconds the count stays 600 whenever the taps come,
// and a second early step before the first is made up is refused.
TEST( FixedStep, AStepTakenEarlyIsOwedLessLater ) {
	for ( const int hz : { 30, 60, 144 } ) {
		SCOPED_TRACE( hz );
		FixedStep step( 1.0 / 60.0 );
		int total = 0, early = 0;
		for ( int frame = 0; frame < hz * 10; ++frame ) {
			// Tries on frames 3, 10, 17 and so on. At 30 Hz that is 43 tries in 300 frames; two
			// steps fall due in such a frame and one was taken early, so Advance returns 1, and
			// 557 + 43 make 600.
			if ( frame % 7 == 3 && step.TakeEarly() ) {
				++early;
			}
			total += step.Advance( 1.0 / hz );
		}
		EXPECT_GT( early, 10 );
		EXPECT_EQ( total + early, 600 );
	}
	FixedStep step( 1.0 / 60.0 );
	EXPECT_TRUE( step.TakeEarly() );
	EXPECT_FALSE( step.TakeEarly() );
	// Half a step of time makes nothing due, so the early step is still owed and a second one is
	// refused. The next half completes the step, which pays off the debt: Advance returns 0 and
	// TakeEarly works again.
	EXPECT_EQ( step.Advance( 0.5 / 60.0 ), 0 );
	EXPECT_FALSE( step.TakeEarly() ) << "not made up yet";
	EXPECT_EQ( step.Advance( 0.5 / 60.0 ), 0 ) << "the step that fell due ran early";
	EXPECT_TRUE( step.TakeEarly() );
	// Two steps fall due, one of them already run early, which leaves 1.
	EXPECT_EQ( step.Advance( 2.0 / 60.0 ), 1 );
}

TEST( Replay, GoodFileParsesInFrameOrder ) {
	const ReplayParseResult r = ParseReplay(
		"# a comment\n"
		"\n"
		"30 down 180 320   # inline comment\n"
		"31 move 181.5 300\n"
		"32 up 181.5 300 1\n"
		"5 background\n"
		"6 foreground\n"
		"40 shot title.png\n"
		"40 dump\n"
		"41 quit\n" );
	ASSERT_TRUE( r.ok ) << r.error;
	ASSERT_EQ( r.events.size(), 8u );
	EXPECT_EQ( r.events[0].kind, ReplayKind::Background );
	EXPECT_EQ( r.events[2].kind, ReplayKind::Down );
	EXPECT_EQ( r.events[2].location, Vec2( 180.0f, 320.0f ) );
	EXPECT_EQ( r.events[3].location.x, 181.5f );
	EXPECT_EQ( r.events[4].id, 1 );
	EXPECT_EQ( r.events[5].file, "title.png" );
	EXPECT_EQ( r.events[6].kind, ReplayKind::Dump ); // same frame keeps file order
	EXPECT_EQ( r.events[7].line, 10 );
	// Only a file with a dump keeps the audio and host calls for it.
	EXPECT_TRUE( HasDump( r ) );
	EXPECT_FALSE( HasDump( ParseReplay( "30 down 180 320\n40 shot a.png\n41 quit\n" ) ) );
}

TEST( Replay, MalformedLinesAreRefusedWithTheirNumber ) {
	struct Bad {
		const char *text;
		int line;
	};
	const Bad cases[] = {
		{ "x down 1 2\n", 1 },
		{ "-5 down 1 2\n", 1 },
		{ "10\n", 1 },
		{ "1 dump\n2 jump\n", 2 },
		{ "1 down 1\n", 1 },
		{ "1 down 1 2 3 4\n", 1 },
		{ "1 move a 2\n", 1 },
		{ "1 up 1 nan\n", 1 },
		{ "1 down 1 2 99\n", 1 },
		{ "1 dump now\n", 1 },
		{ "1 shot\n", 1 },
		{ "1 shot picture.jpg\n", 1 },
		// A shot names a plain file: no folder, no way out of the one it goes to.
		{ "1 dump\n2 shot /tmp/a.png\n", 2 },
		{ "1 shot ../a.png\n", 1 },
		{ "1 shot out/a.png\n", 1 },
		{ "1 shot ..png\n", 1 },
		{ "1 shot a\\b.png\n", 1 },
		{ "1 quit\n# fine\n\n4 background please\n", 4 },
		{ "99999999999999999999999 dump\n", 1 },
		{ "1 foreground soon\n", 1 },
		{ "1 foreground -3\n", 1 },
		{ "1 foreground 315360001\n", 1 },
		{ "1 foreground 3 4\n", 1 },
		{ "1 cancel 1\n", 1 },
	};
	for ( const Bad &b : cases ) {
		SCOPED_TRACE( b.text );
		const ReplayParseResult r = ParseReplay( b.text );
		EXPECT_FALSE( r.ok );
		EXPECT_EQ( r.errorLine, b.line );
		EXPECT_FALSE( r.error.empty() );
	}
}

TEST( Replay, ANulByteIsRefusedWithItsLineInsteadOfEndingAToken ) {
	using namespace std::string_literals;
	// The s suffix keeps the length of the literal; made from a plain char pointer, the string
	// would end at the NUL and the parser would not see it.
	const struct {
		std::string text;
		int line;
	} cases[] = {
		{ "1 dump\n10\0zzz dump\n"s, 2 }, // read as frame 10 before
		{ "10 down 180\0abc 320\n"s, 1 }, // read as x 180 before
		{ "1 quit\n\n3 dump # a \0 in a comment\n"s, 3 },
	};
	for ( const auto &c : cases ) {
		const ReplayParseResult r = ParseReplay( c.text );
		EXPECT_FALSE( r.ok ) << c.line;
		EXPECT_EQ( r.errorLine, c.line );
		EXPECT_NE( r.error.find( "NUL" ), std::string::npos ) << r.error;
	}
}

TEST( Replay, RecordedLinesReadBackAsTheEventsTheyWereWrittenFrom ) {
	// Touches land on the 1/16 grid as live ones do; every kind writes and
	// reads back the same; a foreground carries its seconds away.
	const ReplayParseResult r = ParseReplay(
		"#! felbrook-run 1\n"
		"#!build  1.0 +x\n"
		"# #! not a note: it does not start the line\n"
		"3 down 180.03 320.97\n"
		"3 move -0.02 1e-9 4\n"
		"4 cancel 12.5 7.0625\n"
		"5 up 1 2\n"
		"6 background\n"
		"6 foreground 35\n"
		"7 foreground\n"
		"8 shot a.png\n"
		"8 dump\n"
		"9 quit\n" );
	ASSERT_TRUE( r.ok ) << r.error;
	// A note starts with #! at the very start of a line, and a space after the mark may be left
	// out. The key runs to the next space, so the second note keeps one of its two spaces in the
	// value.
	ASSERT_EQ( r.notes.size(), 2u );
	EXPECT_EQ( r.notes[0].key, "felbrook-run" );
	EXPECT_EQ( r.notes[0].value, "1" );
	EXPECT_EQ( r.notes[1].key, "build" );
	EXPECT_EQ( r.notes[1].value, " 1.0 +x" ); // all after the one space
	EXPECT_EQ( r.notes[1].line, 2 );
	// Coordinates are rounded to the nearest sixteenth: 320.97 * 16 = 5135.52 becomes 5136, which
	// is 321. -0.02 rounds to a negative zero and keeps its sign in the text. A foreground without
	// seconds is written with 0.
	const char *lines[] = { "3 down 180 321", "3 move -0 0 4", "4 cancel 12.5 7.0625", "5 up 1 2", "6 background",
		"6 foreground 35", "7 foreground 0", "8 shot a.png", "8 dump", "9 quit" };
	// This has to stop the test on a mismatch, as the loop below indexes lines by event.
	ASSERT_EQ( r.events.size(), sizeof( lines ) / sizeof( lines[0] ) );
	EXPECT_EQ( r.events[0].location, Vec2( 180.0f, 321.0f ) );
	EXPECT_EQ( r.events[5].seconds, 35 );
	std::string written;
	for ( size_t i = 0; i < r.events.size(); ++i ) {
		EXPECT_EQ( ReplayLine( r.events[i] ), lines[i] );
		written += ReplayLine( r.events[i] ) + "\n";
	}
	const ReplayParseResult again = ParseReplay( written );
	ASSERT_TRUE( again.ok ) << again.error;
	for ( size_t i = 0; i < r.events.size(); ++i ) {
		EXPECT_EQ( again.events[i].kind, r.events[i].kind ) << i;
		EXPECT_EQ( again.events[i].location, r.events[i].location ) << i;
		EXPECT_EQ( again.events[i].seconds, r.events[i].seconds ) << i;
	}
	const struct {
		float value;
		float grid;
		const char *text;
	} grid[] = { { 0.03f, 0.0f, "0" }, { 0.04f, 0.0625f, "0.0625" }, { 179.97f, 180.0f, "180" },
		{ -3.07f, -3.0625f, "-3.0625" }, { 359.99f, 360.0f, "360" }, { 12.34f, 12.3125f, "12.3125" } };
	// For example 0.04 * 16 = 0.64 rounds to 1, which is 0.0625, while 0.03 * 16 = 0.48 rounds to
	// 0. Sixteenths are exact in a float and need at most four decimals, so both the value and the
	// text can be compared exactly.
	for ( const auto &g : grid ) {
		EXPECT_EQ( OnTouchGrid( Vec2( g.value, g.value ) ).x, g.grid ) << g.value;
		EXPECT_EQ( TouchGridText( g.grid ), g.text ) << g.value;
	}
}

TEST( Replay, MissingFileIsAnError ) {
	const ReplayParseResult r = LoadReplay( "/nonexistent/replay.txt" );
	EXPECT_FALSE( r.ok );
}

TEST( Clock, TheSeededClockStaysAtItsLastSecondRatherThanWrap ) {
	// The seed and the seconds away are checked where they come in; past
	// that the clock holds at its largest second (no overflow to the past).
	eng::UseSeededClock( LONG_MAX - 5 );
	for ( int i = 0; i < 120; ++i ) {
		eng::AdvanceClockTick();
	}
	EXPECT_EQ( eng::CurrentTime(), static_cast<time_t>( LONG_MAX - 3 ) );
	eng::SkipClockSeconds( 100 );
	EXPECT_EQ( eng::CurrentTime(), static_cast<time_t>( LONG_MAX ) );
	struct timeval tv {};
	eng::CurrentTimeOfDay( &tv );
	EXPECT_EQ( tv.tv_sec, static_cast<time_t>( LONG_MAX ) );
	eng::UseWallClock();
}
