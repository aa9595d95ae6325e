/*
 * Runs three timed sequences side by side, a shade and two texts, and uses the texts' opacities as
 * timing signals. Init starts the sequences and schedules Update, which each frame compares those
 * opacities with 255 and 0 to play the sound and raise the start flag.
 */
#include "board/ShuffleControl.h"

#include "audio/SoundControl.h"
#include "board/PazzleConst.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "ui/DesignSpace.h"

namespace {

const float kShadeScale = cwPAZZLE_BACK_X_SIZE / 64.0f;

} // namespace

bool ShuffleControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	const float wmag = hud::WidthMag();
	const float hmag = hud::HeightMag();

	m_Shade = hud::AddSprite( this, "textures/bg/background.png", 180.0f, 224.0f, kShadeScale, kShadeScale, 19, 0 );
	m_Shade->RunAction( new eng::Sequence( {
		new eng::FadeTo( 0.3f, 180 ),
		new eng::FadeTo( 1.0f, 180 ),
		new eng::FadeTo( 0.3f, 0 ),
	} ) );

	m_NoneText = hud::AddSprite( this, hud::TextPicture( "text/NoneBanish.png" ), 180.0f, 230.0f, 1.0f, 0.0f, 20, 254 );
	m_NoneText->RunAction( new eng::Sequence( {
		new eng::ScaleTo( 0.3f, wmag, hmag ),
		new eng::FadeTo( 1.5f, 255 ),
		new eng::Spawn( { new eng::ScaleTo( 0.7f, 0.0f ), new eng::FadeTo( 0.5f, 0 ) } ),
	} ) );

	m_ShuffleText = hud::AddSprite( this, hud::TextPicture( "text/Shuffle.png" ), 180.0f, 230.0f, 1.0f, 0.0f, 20, 254 );
	// Opacity 254 looks solid but is not yet the signal: after 0.3 + 0.8 = 1.1 seconds the
	// zero-length fade to 255 marks the start of the spin.
	m_ShuffleText->RunAction( new eng::Sequence( {
		new eng::ScaleTo( 0.3f, wmag, hmag ),
		new eng::FadeTo( 0.8f, 254 ),
		new eng::FadeTo( 0.0f, 255 ),
		new eng::RotateBy( 0.7f, 360.0f ),
		new eng::Spawn( { new eng::ScaleTo( 0.7f, 1.2f * wmag, 1.2f * hmag ), new eng::FadeTo( 0.5f, 0 ) } ),
	} ) );

	ScheduleUpdate();
	return true;
}

void ShuffleControl::Update( float dt ) {
	(void)dt;
	// The opacity stays 255 throughout the spin, so the flag limits the sound to one play.
	if ( m_ShuffleText->GetOpacity() == 255 && !m_GoFlag ) {
		SoundControl::PlaySE( SoundControl::kSeShuffle );
		m_GoFlag = true;
	}
	if ( m_NoneText->GetOpacity() == 0 ) {
		m_StartFlag = true;
	}
}
