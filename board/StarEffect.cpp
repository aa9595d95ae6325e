#include "board/StarEffect.h"

#include "board/Burst.h"
#include "engine/Sprite.h"
#include "ui/DesignSpace.h"

#include <cstdlib>

namespace {

const char *const kStarPicture = "textures/effect/star.png";
const float kPi = 3.14159265358979f;

// Per ring: the picture divisors, the radius of the start circle in design
// units, the scale the stars grow to, and whether the ring is shown.
const float kDivisorX[StarEffect::kRingNum] = { 5.0f, 5.0f, 7.0f, 9.0f, 11.0f };
const float kDivisorY[StarEffect::kRingNum] = { 6.0f, 6.0f, 8.0f, 10.0f, 12.0f };
const float kRadius[StarEffect::kRingNum] = { 3.5f, 3.5f, 8.0f, 15.5f, 25.0f };
const float kTargetScale[StarEffect::kRingNum] = { 0.05f, 0.05f, 0.1f, 0.2f, 0.3f };
const bool kShown[StarEffect::kRingNum] = { true, false, true, false, true };
const float kSpinDecay = 0.9f;

// Every channel from a random place of the tint table.
eng::Color3 RandomTint() {
	int channel[3];
	for ( int &c : channel ) {
		const int row = static_cast<int>( lrand48() % 7 );
		c = Burst::Channel( row, static_cast<int>( lrand48() % Burst::kChannelNum ) );
	}
	return eng::Color3( channel[0], channel[1], channel[2] );
}

} // namespace

bool StarEffect::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	if ( !m_CreateFlag ) {
		return true;
	}
	for ( int i = 0; i < kRingNum; ++i ) {
		for ( int j = 0; j < kStarNum; ++j ) {
			Burst::Place( m_Center, kRadius[i], j * kPi / 3.0f, i * 0.5f, m_StarPos[i][j], m_StarVel[i][j] );
			if ( !kShown[i] ) {
				continue;
			}
			eng::Sprite *star = Burst::CreatePiece( kStarPicture, m_StarPos[i][j], kDivisorX[i], kDivisorY[i], kTargetScale[i] );
			star->SetColor( RandomTint() );
			AddChild( star );
			m_Star[i][j] = star;
		}
	}
	ScheduleUpdate();
	return true;
}

// The stars fly straight out; the spin slows by a tenth every frame.
void StarEffect::Update( float dt ) {
	(void)dt;
	if ( !m_CreateFlag ) {
		return;
	}
	const float wmag = hud::WidthMag();
	const float hmag = hud::HeightMag();
	m_SpinAngle += m_Spin;
	m_Spin *= kSpinDecay;
	m_Moved = true;
	for ( int i = 0; i < kRingNum; ++i ) {
		for ( int j = 0; j < kStarNum; ++j ) {
			eng::Vec2 &p = m_StarPos[i][j];
			p.x += m_StarVel[i][j].x * wmag;
			p.y += m_StarVel[i][j].y * hmag;
			eng::Sprite *star = m_Star[i][j];
			if ( star != nullptr ) {
				star->SetPosition( p );
			}
		}
	}
}

// As the board's sparks do: the turn is worked out for a drawn frame only,
// just before the stars (this layer's children) are drawn.
void StarEffect::Draw( eng::RenderList &list, const eng::Affine &nodeToWorld ) const {
	eng::Layer::Draw( list, nodeToWorld );
	if ( !m_Moved ) {
		return;
	}
	for ( int i = 0; i < kRingNum; ++i ) {
		for ( int j = 0; j < kStarNum; ++j ) {
			if ( m_Star[i][j] != nullptr ) {
				m_Star[i][j]->SetRotation( m_SpinAngle - Burst::AwayAngle( m_StarPos[i][j], m_Center ) );
			}
		}
	}
}
