/*
 * Moves one tinted flake down the screen, changing its course slightly in each update. Init places
 * the flake and gives it a look; Update then steps it along the current drift and, once it leaves
 * by the bottom or a side, sends it back to the top with a new look. The drift is kept across such
 * restarts, so a new fall begins on the old course.
 */
#include "game/PeperStorm.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "ui/CirclePosition.h"
#include "ui/DesignSpace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const eng::Color3 kPepperTints[7] = {
	{ 250, 100, 100 },
	{ 100, 100, 250 },
	{ 250, 250, 100 },
	{ 100, 250, 250 },
	{ 250, 100, 250 },
	{ 250, 180, 100 },
	{ 250, 100, 180 },
};
const float kDriftSteps[6] = { 0.1f, -0.1f, 0.05f, -0.05f, 0.2f, -0.2f };
constexpr float kMaxDrift = 1.5f;

// Gives 0.5 to 0.9 in steps of 0.1.
float RandomScale() {
	return 0.5f + 0.1f * static_cast<float>( lrand48() % 5 );
}

// The flake enters from above the centre of the screen.
eng::Vec2 TopStart( float dx ) {
	const eng::Size visible = eng::Director::Get()->GetVisibleSize();
	return eng::Vec2( visible.width * 0.5f + dx * hud::WidthMag(), visible.height * 0.5f + 300.0f * hud::HeightMag() );
}

} // namespace

bool PeperStorm::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_Flake = eng::Sprite::Create( "textures/effect/peper.png" );
	m_Flake->SetPosition( TopStart( 0.0f ) );
	NewLook();
	m_Drift = 0.0f;
	AddChild( m_Flake );
	ScheduleUpdate();
	return true;
}

void PeperStorm::NewLook() {
	m_Flake->SetColor( kPepperTints[lrand48() % 7] );
	// Width and height are drawn separately, so the flake changes shape as well as size.
	const float sx = RandomScale();
	const float sy = RandomScale();
	m_Flake->SetScale( sx * hud::WidthMag(), sy * hud::HeightMag() );
	m_SpinX = static_cast<float>( lrand48() % 10 );
	m_SpinY = static_cast<float>( lrand48() % 10 );
}

void PeperStorm::Update( float dt ) {
	(void)dt;
	m_Drift = std::clamp( m_Drift + kDriftSteps[lrand48() % 6], -kMaxDrift, kMaxDrift );
	// The angle stays between 0 and 3 radians, where the sine is not negative, so the flake never
	// rises; a drift of 0 gives 1.5, almost straight down.
	const eng::Vec2 step = CirclePosition( eng::Vec2( 0.0f, 0.0f ), hud::WidthMag() * hud::HeightMag(), m_Drift + kMaxDrift );
	eng::Vec2 pos = m_Flake->GetPosition() + step;
	const float width = eng::Director::Get()->GetVisibleSize().width;
	if ( pos.y <= 0.0f || pos.x <= 0.0f || pos.x >= width ) {
		// The offset runs from -119 to 120 design units around the centre.
		pos = TopStart( static_cast<float>( 120 - lrand48() % 240 ) );
		NewLook();
	}
	m_Flake->SetPosition( pos );
	m_Flake->SetRotationX( m_Flake->GetRotationX() + m_SpinX );
	m_Flake->SetRotationY( m_Flake->GetRotationY() + m_SpinY );
}

void PeperStorm::SetPeperPos( const eng::Vec2 &pos ) {
	m_Flake->SetPosition( pos );
}

eng::Vec2 PeperStorm::CirclePosition( const eng::Vec2 &centre, float radius, float angle ) {
	return hud::CirclePosition( centre, radius, angle );
}
