#pragma once
// The time of day as the game sees it. By default the wall clock. With a
// fixed seed the clock reads seed + ticks / 60, where ticks counts the main
// loop's iterations, so a run is reproducible and still sees time pass.

#include <ctime>
#include <sys/time.h>

namespace eng {

time_t CurrentTime();
void CurrentTimeOfDay( struct timeval *tv );

void UseSeededClock( long seed );
void UseWallClock();
bool IsSeededClock();
void AdvanceClockTick();
// The seeded clock skips `seconds` (the time a run spent in the background).
void SkipClockSeconds( long seconds );
long ClockTicks();
// The seeded clock's seconds before its ticks, and the whole seeded clock set
// at once (a run taken up again where it stood).
long ClockSeed();
void UseSeededClockAt( long seed, long ticks );

} // namespace eng
