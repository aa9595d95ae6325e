#pragma once
// A run's record stays short however long the play: once it has grown past
// a span (five minutes of frames, or a quarter of its size), it starts afresh
// at the next point where the game stands between two screens. There the
// live game is taken apart and built again from a snapshot of what carries
// over (the scene's snapshot, the clock, the random numbers, the settings),
// and the new record starts with that snapshot after its header:
//
//   #! span 36120 256 1766681834 36120 1a2b3c4d5e6f   frame, master state, clock
//                                                     seconds and ticks, random state
//   #! span-scene 1 0 0 3 0 1                        interstitial loaded, resumed from a
//                                                     save, cover colour, music, effect
//                                                     lock, logo hand-overs
//   #! span-value sm_Score 1234                       one per blackboard member
//
// A restore (or --replay) launches the game, builds it from the snapshot by
// the same code and plays only the span's frames: the live game and its
// restore go on from one state by construction, and a restore plays at most
// a span and one screen's stay.

#include "app/SceneSnapshot.h"
#include "engine/Replay.h"

#include <string>

namespace plat {

// Frames after which a record starts afresh at the next point between two
// screens: short runs and every test replay never reach it.
const long kSpanFrames = 5 * 60 * 60;
// Or once it holds a quarter of the bytes a record may hold.
const size_t kSpanShareOfBytes = 4;

struct RunSpan {
	long frame = 0; // frames run when the span began
	long clockSeed = 0; // the seeded clock there
	long clockTicks = 0;
	unsigned short random[3] = {}; // the random numbers' 48-bit state
	SceneSnapshot scene;
};

// Whether the live game stands where a span may begin (and its settings
// can be written into a record).
bool CanBeginSpan();
// The live game's span at `frame`: a finger still held is let go of first.
RunSpan TakeSpan( long frame );
// Builds the game as the span holds it: the scene, the clock, the random
// numbers. False when the scene could not be built.
bool EnterSpan( const RunSpan &span );
// A restored or replayed span's music, told to the audio engine that stood
// in for the launch (the live game's music plays on by itself).
void PlaySpanMusic( const RunSpan &span );
// The settings as the live store holds them now.
std::string LiveSettingsText();

// The span's notes, each line ending in a newline.
std::string SpanNotes( const RunSpan &span );
// Whether the note is one of a span's.
bool IsSpanNote( const eng::ReplayNote &note );
// Reads one of a span's notes into `span`; false, and why, when it is bad.
bool ReadSpanNote( const eng::ReplayNote &note, RunSpan &span, std::string &why );
// After the notes: whether they make one whole span the game can stand in.
bool CheckSpan( const RunSpan &span, bool sawSpan, bool sawScene, std::string &why );

} // namespace plat
