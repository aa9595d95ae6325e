#include "board/PazzleTipEffect.h"

#include "board/Burst.h"
#include "engine/Sprite.h"
#include "ui/DesignSpace.h"

namespace {

const char *const kSparkPicture = "textures/effect/fire.png";
const float kPi = 3.14159265358979f;

// Per ring: the picture divisors, the radius of the start circle in design
// units and the scale the sparks grow to.
const float kDivisorX[PazzleTipEffect::kRingNum] = { 4.0f, 4.0f, 5.0f, 6.0f, 7.0f };
const float kDivisorY[PazzleTipEffect::kRingNum] = { 6.0f, 6.0f, 7.0f, 8.0f, 9.0f };
const float kRadius[PazzleTipEffect::kRingNum] = { 3.5f, 3.5f, 8.0f, 15.5f, 25.0f };
const float kTargetScale[PazzleTipEffect::kRingNum] = { 0.1f, 0.1f, 0.2f, 0.3f, 0.5f };
// The ring that is laid out but never shown.
const int kHiddenRing = 3;

} // namespace

bool PazzleTipEffect::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	if ( !m_CreateFlag ) {
		return true;
	}
	for ( int i = 0; i < kRingNum; ++i ) {
		for ( int j = 0; j < kSparkNum; ++j ) {
			const float speed = static_cast<float>( i ) / kRingNum;
			Burst::Place( m_Center, kRadius[i], j * kPi / 8.0f, speed, m_SparkPos[i][j], m_SparkVel[i][j] );
			if ( i == kHiddenRing ) {
				continue;
			}
			eng::Sprite *spark = Burst::CreatePiece( kSparkPicture, m_SparkPos[i][j], kDivisorX[i], kDivisorY[i], kTargetScale[i] );
			spark->SetColor( Burst::Ring( m_ColorType, i ) );
			AddChild( spark );
			m_Spark[i][j] = spark;
		}
	}
	ScheduleUpdate();
	return true;
}

// The sparks fly out and sink ever faster.
void PazzleTipEffect::Update( float dt ) {
	(void)dt;
	if ( !m_CreateFlag ) {
		return;
	}
	const float wmag = hud::WidthMag();
	const float hmag = hud::HeightMag();
	m_Fall += 0.01f * hmag;
	m_Moved = true;
	for ( int i = 0; i < kRingNum; ++i ) {
		for ( int j = 0; j < kSparkNum; ++j ) {
			eng::Vec2 &p = m_SparkPos[i][j];
			p.x += m_SparkVel[i][j].x * wmag;
			p.y += m_SparkVel[i][j].y * hmag - m_Fall;
			eng::Sprite *spark = m_Spark[i][j];
			if ( spark != nullptr ) {
				spark->SetPosition( p );
			}
		}
	}
}

// Each spark points away from the centre. Its direction changes as it sinks,
// but only a drawn frame shows it, so it is worked out here, just before the
// sparks (this layer's children) are drawn, from where the last update put
// them: a run that draws nothing (a headless hour) never pays for it.
void PazzleTipEffect::Draw( eng::RenderList &list, const eng::Affine &nodeToWorld ) const {
	eng::Layer::Draw( list, nodeToWorld );
	if ( !m_Moved ) {
		return;
	}
	for ( int i = 0; i < kRingNum; ++i ) {
		for ( int j = 0; j < kSparkNum; ++j ) {
			if ( m_Spark[i][j] != nullptr ) {
				m_Spark[i][j]->SetRotation( Burst::AwayAngle( m_SparkPos[i][j], m_Center ) );
			}
		}
	}
}
