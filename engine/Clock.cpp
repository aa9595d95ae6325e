#include "engine/Clock.h"

#include <climits>

namespace eng {

namespace {

bool g_seeded = false;
long g_seed = 0;
long g_ticks = 0;

// The seed and the seconds skipped come from outside (a flag, a record,
// checked there); the sum stays at the largest second rather than wrap.
long SaturatingAdd( long a, long b ) {
	long sum = 0;
	if ( __builtin_add_overflow( a, b, &sum ) ) {
		return b > 0 ? LONG_MAX : LONG_MIN;
	}
	return sum;
}

long SeededSeconds() {
	return SaturatingAdd( g_seed, g_ticks / 60 );
}

} // namespace

time_t CurrentTime() {
	if ( g_seeded ) {
		return static_cast<time_t>( SeededSeconds() );
	}
	return time( nullptr );
}

void CurrentTimeOfDay( struct timeval *tv ) {
	if ( tv == nullptr ) {
		return;
	}
	if ( g_seeded ) {
		tv->tv_sec = static_cast<time_t>( SeededSeconds() );
		tv->tv_usec = static_cast<suseconds_t>( ( g_ticks % 60 ) * 1000000 / 60 );
		return;
	}
	gettimeofday( tv, nullptr );
}

void UseSeededClock( long seed ) {
	g_seeded = true;
	g_seed = seed;
	g_ticks = 0;
}

void UseWallClock() {
	g_seeded = false;
}

bool IsSeededClock() {
	return g_seeded;
}

void AdvanceClockTick() {
	++g_ticks;
}

void SkipClockSeconds( long seconds ) {
	g_seed = SaturatingAdd( g_seed, seconds );
}

long ClockTicks() {
	return g_ticks;
}

long ClockSeed() {
	return g_seed;
}

void UseSeededClockAt( long seed, long ticks ) {
	g_seeded = true;
	g_seed = seed;
	g_ticks = ticks;
}

} // namespace eng
