/*
 * Plays the text's whole animation as one action sequence and derives two flags from the text's
 * opacity alone. Update looks at that opacity on each call, so changing a fade in the sequence
 * also changes when the flags are set. Neither flag is cleared again here.
 */
#include "board/LetsgoControl.h"

#include "audio/SoundControl.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "ui/DesignSpace.h"

bool LetsgoControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	const float wmag = hud::WidthMag();
	const float hmag = hud::HeightMag();
	// The text waits at 254 so that reaching 255 marks the go beat.
	m_Text = hud::AddSprite( this, hud::TextPicture( "text/Letsgo.png" ), 180.0f, 230.0f, 0.0f, 0.0f, 20, 254 );
	// The steps add up to about 2.3 seconds. Scale targets carry the screen factors because they
	// replace the sprite's scale instead of multiplying it.
	m_Text->RunAction( new eng::Sequence( {
		new eng::ScaleTo( 0.1f, wmag, hmag ),
		new eng::FadeTo( 0.8f, 255 ),
		new eng::Animate( { hud::TextPicture( "text/Letsgo02.png" ) }, 0.0f ),
		new eng::FadeTo( 0.0f, 255 ),
		new eng::EaseIn( new eng::ScaleTo( 0.1f, 2.0f * wmag, 2.0f * hmag ), 3.0f ),
		new eng::ScaleTo( 0.3f, wmag, hmag ),
		new eng::FadeTo( 0.3f, 255 ),
		new eng::Spawn( {
			new eng::JumpTo( 0.7f, hud::DesignPoint( 180.0f, 80.0f ), 80.0f * hmag, 1 ),
			new eng::ScaleTo( 0.7f, 1.4f * wmag, 1.4f * hmag ),
			new eng::FadeTo( 0.7f, 0 ),
		} ),
	} ) );
	ScheduleUpdate();
	return true;
}

void LetsgoControl::Update( float dt ) {
	(void)dt;
	// The opacity rests at 255 through several steps, so the flag also keeps the sound from
	// playing again.
	if ( m_Text->GetOpacity() == 255 && !m_GoFlag ) {
		SoundControl::PlaySE( SoundControl::kSeLetsGo );
		m_GoFlag = true;
	}
	if ( m_Text->GetOpacity() == 0 ) {
		m_StartFlag = true;
	}
}
