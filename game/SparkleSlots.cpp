/*
 * Keeps a limited number of short-lived sparkle sprites, with one bit of m_Mask for each slot in
 * use. Add takes a free slot and starts the animation; ReleaseFinished has to be called regularly,
 * or the slots fill up and Add does nothing. Opacity links the two: it is 254 while the sparkle
 * runs and 255 when it is done.
 */
#include "game/SparkleSlots.h"

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "ui/DesignSpace.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kSpreadY = 80;
constexpr int kSparkleZ = 21;
} // namespace

// Capped so that no slot index passes the end of m_Sprites.
SparkleSlots::SparkleSlots( int slots, const char *picture, int spreadX )
	: m_Slots( std::min( slots, kMaxSlots ) ), m_Picture( picture ), m_SpreadX( spreadX ) {}

// Only forgets the pointers; sprites already on a parent are not removed from it.
void SparkleSlots::Clear() {
	for ( eng::Sprite *&sprite : m_Sprites ) {
		sprite = nullptr;
	}
	m_Mask = 0;
}

void SparkleSlots::Add( eng::Node *parent, float textY ) {
	int slot = 0;
	while ( slot < m_Slots && ( m_Mask & ( 1 << slot ) ) != 0 ) {
		++slot;
	}
	if ( slot >= m_Slots ) {
		return;
	}
	const long a = lrand48();
	const long b = lrand48();
	const long c = lrand48();
	// A spread of 300 gives -149 to 150.
	const float dx = static_cast<float>( m_SpreadX / 2 - a % m_SpreadX );
	const float dy = static_cast<float>( kSpreadY / 2 - b % kSpreadY );
	eng::Sprite *sprite = eng::Sprite::Create( m_Picture );
	// textY is already in screen units, so only the offset is scaled.
	sprite->SetPosition( hud::DesignPoint( 180.0f + dx, 0.0f ).x, textY + dy * hud::HeightMag() );
	sprite->SetScale( 0.0f );
	sprite->SetRotationX( static_cast<float>( c % 360 ) );
	sprite->SetOpacity( 254 );
	// The closing zero-length fade to 255 marks the sparkle finished.
	sprite->RunAction( new eng::Sequence( { new eng::Spawn( { new eng::ScaleTo( 0.3f, hud::WidthMag(), hud::HeightMag() ), new eng::RotateBy( 0.3f, 120.0f ) } ),
		new eng::Spawn( { new eng::ScaleTo( 0.5f, 0.0f ), new eng::RotateBy( 0.5f, 200.0f ) } ),
		new eng::FadeTo( 0.0f, 255 ) } ) );
	parent->AddChild( sprite, kSparkleZ );
	m_Sprites[slot] = sprite;
	m_Mask |= 1 << slot;
}

void SparkleSlots::ReleaseFinished( eng::Node *parent ) {
	for ( int slot = 0; slot < m_Slots; ++slot ) {
		if ( m_Sprites[slot] != nullptr && m_Sprites[slot]->GetOpacity() == 255 ) {
			hud::RemoveChild( parent, m_Sprites[slot] );
			m_Mask &= ~( 1 << slot );
		}
	}
}
