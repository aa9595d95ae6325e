#include "board/PazzleTipEffect.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "game/DesignSpace.h"
#include "game/PeperStorm.h"

#include <cmath>

namespace {

const char *const kSparkPicture = "textures/effect/fire.png";
const float kSparkPixels = 64.0f;
const float kPi = 3.14159265358979f;

// Per ring: the picture divisors, the radius of the start circle in design
// units and the scale the sparks grow to.
const float kDivisorX[PazzleTipEffect::kRingNum] = { 4.0f, 4.0f, 5.0f, 6.0f, 7.0f };
const float kDivisorY[PazzleTipEffect::kRingNum] = { 6.0f, 6.0f, 7.0f, 8.0f, 9.0f };
const float kRadius[PazzleTipEffect::kRingNum] = { 3.5f, 3.5f, 8.0f, 15.5f, 25.0f };
const float kTargetScale[PazzleTipEffect::kRingNum] = { 0.1f, 0.1f, 0.2f, 0.3f, 0.5f };
// The ring that is laid out but never shown.
const int kHiddenRing = 3;

// Tint per colour type: the outer ring, rings 2 and 3, rings 0 and 1.
const eng::Color3 kTint[8][3] = {
	{ { 100, 200, 100 }, { 255, 255, 100 }, { 255, 255, 255 } },
	{ { 224, 194, 175 }, { 255, 255, 122 }, { 255, 255, 255 } },
	{ { 20, 210, 250 }, { 255, 255, 255 }, { 175, 170, 67 } },
	{ { 10, 20, 255 }, { 10, 255, 255 }, { 255, 255, 255 } },
	{ { 205, 0, 255 }, { 143, 203, 223 }, { 255, 255, 255 } },
	{ { 213, 70, 70 }, { 255, 255, 119 }, { 255, 255, 255 } },
	{ { 250, 100, 0 }, { 250, 250, 0 }, { 255, 255, 200 } },
	{ { 255, 255, 0 }, { 255, 255, 100 }, { 255, 255, 255 } },
};

eng::Color3 RingTint( int type, int ring ) {
	const int row = type >= 0 && type < 8 ? type : 0;
	if ( ring == 4 ) {
		return kTint[row][0];
	}
	return ring >= 2 ? kTint[row][1] : kTint[row][2];
}

} // namespace

eng::Vec2 PazzleTipEffect::CirclePosition( const eng::Vec2 &centre, float radius, float angle ) {
	return PeperStorm::CirclePosition( centre, radius, angle );
}

bool PazzleTipEffect::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	if ( !m_CreateFlag ) {
		return true;
	}
	const eng::Size visible = eng::Director::Get()->GetVisibleSize();
	const float wmag = hud::WidthMag();
	const float hmag = hud::HeightMag();
	for ( int i = 0; i < kRingNum; ++i ) {
		for ( int j = 0; j < kSparkNum; ++j ) {
			const eng::Vec2 offset = CirclePosition( eng::Vec2(), kRadius[i], j * kPi / 8.0f );
			const eng::Vec2 start( m_Center.x + offset.x * wmag, m_Center.y + offset.y * hmag );
			const float length = std::sqrt( offset.x * offset.x + offset.y * offset.y );
			const float speed = static_cast<float>( i ) / kRingNum;
			m_SparkPos[i][j] = start;
			m_SparkVel[i][j] = length > 0.0f ? offset * ( speed / length ) : eng::Vec2();
			if ( i == kHiddenRing ) {
				continue;
			}
			eng::Sprite *spark = eng::Sprite::Create( kSparkPicture );
			spark->SetPosition( start );
			spark->SetOpacity( 255 );
			spark->SetScale( visible.width / kSparkPixels / kDivisorX[i], visible.height / kSparkPixels / kDivisorY[i] );
			spark->SetColor( RingTint( m_ColorType, i ) );
			spark->RunAction( new eng::Sequence( {
				new eng::Spawn( { new eng::ScaleTo( 0.8f, kTargetScale[i] ), new eng::FadeTo( 0.6f, 150 ) } ),
				new eng::Spawn( { new eng::ScaleTo( 1.6f, kTargetScale[i] * 0.5f ), new eng::FadeTo( 1.4f, 0 ) } ),
			} ) );
			AddChild( spark );
			m_Spark[i][j] = spark;
		}
	}
	ScheduleUpdate();
	return true;
}

void PazzleTipEffect::Update( float dt ) {
	(void)dt;
	if ( !m_CreateFlag ) {
		return;
	}
	const float wmag = hud::WidthMag();
	const float hmag = hud::HeightMag();
	m_Fall += 0.01f * hmag;
	for ( int i = 0; i < kRingNum; ++i ) {
		for ( int j = 0; j < kSparkNum; ++j ) {
			eng::Vec2 &p = m_SparkPos[i][j];
			p.x += m_SparkVel[i][j].x * wmag;
			p.y += m_SparkVel[i][j].y * hmag - m_Fall;
			eng::Sprite *spark = m_Spark[i][j];
			if ( spark == nullptr ) {
				continue;
			}
			const eng::Vec2 d = p - m_Center;
			spark->SetPosition( p );
			spark->SetRotation( -std::atan2( d.x, -d.y ) * 180.0f / kPi );
		}
	}
}
