/*
 * Turns a colour type, a ring and an angle into the tints, start points, velocities and sprites of
 * a burst's pieces. The functions keep no state between calls; the colours come from one constant
 * table, in which an unknown type reads as row 0. Place yields a start point that can be handed to
 * CreatePiece, whose actions only scale and fade, so applying the velocity is left to the caller.
 */
#include "board/Burst.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "ui/CirclePosition.h"
#include "ui/DesignSpace.h"

#include <cmath>

namespace {

const eng::Color3 kTint[Burst::kTypeNum][3] = {
	{ { 100, 200, 100 }, { 255, 255, 100 }, { 255, 255, 255 } },
	{ { 224, 194, 175 }, { 255, 255, 122 }, { 255, 255, 255 } },
	{ { 20, 210, 250 }, { 255, 255, 255 }, { 175, 170, 67 } },
	{ { 10, 20, 255 }, { 10, 255, 255 }, { 255, 255, 255 } },
	{ { 205, 0, 255 }, { 143, 203, 223 }, { 255, 255, 255 } },
	{ { 213, 70, 70 }, { 255, 255, 119 }, { 255, 255, 255 } },
	{ { 250, 100, 0 }, { 250, 250, 0 }, { 255, 255, 200 } },
	{ { 255, 255, 0 }, { 255, 255, 100 }, { 255, 255, 255 } },
};
const float kPiecePixels = 64.0f;
const float kPi = 3.14159265358979f;

int Row( int type ) {
	return type >= 0 && type < Burst::kTypeNum ? type : 0;
}

} // namespace

eng::Color3 Burst::Ring( int type, int ring ) {
	const int row = Row( type );
	if ( ring == 4 ) {
		return kTint[row][0];
	}
	return ring >= 2 ? kTint[row][1] : kTint[row][2];
}

int Burst::Channel( int type, int entry ) {
	const int e = entry >= 0 && entry < kChannelNum ? entry : 0;
	// Entry 5 of type 0 gives colour 5 / 3 = 1 and channel 5 % 3 = 2, the blue of { 255, 255, 100
	// }, so 100.
	const eng::Color3 &c = kTint[Row( type )][e / 3];
	const int channel = e % 3;
	return channel == 0 ? c.r : ( channel == 1 ? c.g : c.b );
}

void Burst::Place( const eng::Vec2 &centre, float radius, float angle, float speed, eng::Vec2 &start, eng::Vec2 &velocity ) {
	const eng::Vec2 offset = hud::CirclePosition( eng::Vec2(), radius, angle );
	start = eng::Vec2( centre.x + offset.x * hud::WidthMag(), centre.y + offset.y * hud::HeightMag() );
	// The length comes from the unscaled offset, so the speed does not depend on the screen's
	// proportions; a zero length is caught before the division.
	const float length = std::sqrt( offset.x * offset.x + offset.y * offset.y );
	velocity = length > 0.0f ? offset * ( speed / length ) : eng::Vec2();
}

eng::Sprite *Burst::CreatePiece( const char *picture, const eng::Vec2 &start, float divisorX, float divisorY, float scale ) {
	const eng::Size visible = eng::Director::Get()->GetVisibleSize();
	eng::Sprite *piece = eng::Sprite::Create( picture );
	piece->SetPosition( start );
	piece->SetOpacity( 255 );
	piece->SetScale( visible.width / kPiecePixels / divisorX, visible.height / kPiecePixels / divisorY );
	// Growth outlasts the first fade by 0.2 seconds, so the piece holds at 150 before it shrinks;
	// the whole run takes 0.8 + 1.6 = 2.4 seconds.
	piece->RunAction( new eng::Sequence( {
		new eng::Spawn( { new eng::ScaleTo( 0.8f, scale ), new eng::FadeTo( 0.6f, 150 ) } ),
		new eng::Spawn( { new eng::ScaleTo( 1.6f, scale * 0.5f ), new eng::FadeTo( 1.4f, 0 ) } ),
	} ) );
	return piece;
}

float Burst::AwayAngle( const eng::Vec2 &p, const eng::Vec2 &centre ) {
	// A piece straight below the centre gets 0 degrees, one to the right -90 and one straight
	// above -180.
	const eng::Vec2 d = p - centre;
	return -std::atan2( d.x, -d.y ) * 180.0f / kPi;
}
