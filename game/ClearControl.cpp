/*
 * Two action chains start together in Init, one on the text and one on the shade, and nothing
 * steers them afterwards. Update only compares the text's height with the end of its last hop and
 * then raises the out flag.
 */
#include "game/ClearControl.h"

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "game/BoardShade.h"
#include "ui/DesignSpace.h"

bool ClearControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_Text = hud::AddSprite( this, hud::TextPicture( "text/stageclear.png" ), 180.0f, 230.0f, 1.0f, 0.0f, 20 );
	// The hop heights are in points, as the announcement was laid out.
	m_Text->RunAction( new eng::Sequence( { new eng::ScaleTo( 0.3f, hud::WidthMag(), hud::HeightMag() ),
		new eng::FadeTo( 1.0f, 255 ),
		new eng::JumpTo( 0.5f, hud::DesignPoint( 180.0f, 170.0f ), 100.0f, 1 ),
		new eng::Spawn( { new eng::JumpTo( 0.5f, hud::DesignPoint( 180.0f, 90.0f ), 60.0f, 1 ), new eng::FadeTo( 0.5f, 0 ) } ),
		new eng::JumpTo( 0.5f, hud::DesignPoint( 180.0f, -60.0f ), 100.0f, 1 ) } ) );
	m_Shade = hud::AddBoardShade( this );
	// The middle fade keeps 180 and so acts as a wait; the shade is gone after 1.8 seconds, as the
	// text begins its second hop.
	m_Shade->RunAction( new eng::Sequence( { new eng::FadeTo( 0.3f, 180 ), new eng::FadeTo( 1.2f, 180 ), new eng::FadeTo( 0.3f, 0 ) } ) );
	m_OutFlag = false;
	ScheduleUpdate();
	return true;
}

void ClearControl::Update( float dt ) {
	(void)dt;
	if ( m_Text->GetPositionY() == hud::DesignPoint( 180.0f, -60.0f ).y ) {
		m_OutFlag = true;
	}
}
