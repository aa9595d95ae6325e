#include "board/TipHeartEffect.h"

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "ui/DesignSpace.h"

#include <cstdlib>

namespace {

const char *const kHeartPicture = "textures/effect/stopheart.png";
const float kSpread = 15.0f;
const float kFirstSize = 0.3f;
const float kLaterSize = 0.5f;

// lrand48() % 10, negated half of the time.
int SignedDivisor() {
	const int d = lrand48() % 10;
	return lrand48() % 2 == 1 ? -d : d;
}

} // namespace

bool TipHeartEffect::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	for ( int i = 0; i < kHeartNum; ++i ) {
		m_Heart[i] = eng::Sprite::Create( kHeartPicture );
		AddChild( m_Heart[i], 0 );
		RollHeart( i, kFirstSize );
	}
	// Not scheduled: the board runs the step once a frame while it moves the
	// centre with the frozen tip.
	return true;
}

void TipHeartEffect::Update( float dt ) {
	(void)dt;
	for ( int i = 0; i < kHeartNum; ++i ) {
		if ( m_Heart[i]->GetOpacity() == 0 ) {
			RollHeart( i, kLaterSize );
		}
	}
}

// Places heart i near the centre and lets it rise and fade. A divisor of 0
// would put it infinitely far or make it infinitely large: such a heart
// stays hidden (at opacity 0) and is rolled again on the next step.
void TipHeartEffect::RollHeart( int i, float size ) {
	eng::Sprite *heart = m_Heart[i];
	const int p = SignedDivisor();
	const int q = SignedDivisor();
	const int s = lrand48() % 10;
	heart->StopAllActions();
	if ( p == 0 || q == 0 || s == 0 ) {
		heart->SetVisible( false );
		heart->SetOpacity( 0 );
		return;
	}
	const float wmag = hud::WidthMag();
	const float hmag = hud::HeightMag();
	const eng::Vec2 start( m_Center.x + kSpread / p * wmag, m_Center.y + kSpread / q * hmag );
	heart->SetVisible( true );
	heart->SetPosition( start );
	heart->SetOpacity( 1 );
	heart->SetScale( size / s * wmag, size / s * hmag );
	heart->RunAction( new eng::Sequence( {
		new eng::FadeTo( 0.3f, 255 ),
		new eng::MoveTo( 0.5f, eng::Vec2( start.x, m_Center.y + kSpread * hmag ) ),
		new eng::FadeTo( 0.3f, 0 ),
	} ) );
}
