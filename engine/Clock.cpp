#include "engine/Clock.h"

namespace eng {

namespace {

bool g_seeded = false;
long g_seed = 0;
long g_ticks = 0;

} // namespace

time_t CurrentTime() {
	if ( g_seeded ) {
		return static_cast<time_t>( g_seed + g_ticks / 60 );
	}
	return time( nullptr );
}

void CurrentTimeOfDay( struct timeval *tv ) {
	if ( tv == nullptr ) {
		return;
	}
	if ( g_seeded ) {
		tv->tv_sec = static_cast<time_t>( g_seed + g_ticks / 60 );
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
	g_seed += seconds;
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
