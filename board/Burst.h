#pragma once
// What the two bursts of the board share, the sparks of PazzleTipEffect and
// the stars of StarEffect: the tint table, the circle their pieces start
// on, and the grow-and-fade every piece runs.

#include "engine/Math.h"

namespace eng {
class Sprite;
}

namespace Burst {

// The tint table, one row per colour type 0 to 7: the outer ring, rings 2
// and 3, rings 0 and 1.
constexpr int kTypeNum = 8;
// The colours of one row read as nine channels: R, G, B of each in turn.
constexpr int kChannelNum = 9;

// The tint of ring 0..4 of a burst of colour type `type` (0 for an unknown type).
eng::Color3 Ring( int type, int ring );
// Channel `entry` (0..8) of row `type`.
int Channel( int type, int entry );

// A piece on a circle of `radius` design units around `centre` (in points)
// at `angle`: where it starts, and its velocity in design units per frame,
// `speed` straight away from the centre (none on a circle of radius 0).
void Place( const eng::Vec2 &centre, float radius, float angle, float speed, eng::Vec2 &start, eng::Vec2 &velocity );

// A piece of `picture` at `start`, opaque, `divisorX` and `divisorY` times
// smaller than a 64-pixel picture stretched over the screen, that grows to
// `scale` while it fades to 150, then shrinks to half of that and fades out.
eng::Sprite *CreatePiece( const char *picture, const eng::Vec2 &start, float divisorX, float divisorY, float scale );

// Rotation in degrees that points a piece at `p` away from `centre`.
float AwayAngle( const eng::Vec2 &p, const eng::Vec2 &centre );

} // namespace Burst
