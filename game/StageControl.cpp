/*
 * Shows the stage title and its number, and raises m_OutFlag once the title is gone. Title and
 * digits are separate sprites that each run their own copy of the same motion, so they move as
 * one. Update watches only the title's opacity, which therefore stands for the whole group.
 */
#include "game/StageControl.h"

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "ui/DesignSpace.h"

namespace {

// Fades in while sliding down, holds, then slides on down and fades out.
eng::Action *TitleMotion() {
	// The middle fade goes from 255 to 255 and serves as a hold. The title is gone after 0.9 + 1.5
	// + 0.5 = 2.9 seconds, before the last slide ends.
	return new eng::Sequence( { new eng::Spawn( { new eng::FadeTo( 0.3f, 255 ), new eng::MoveTo( 0.9f, hud::DesignPoint( 180.0f, 230.0f ) ) } ),
		new eng::FadeTo( 1.5f, 255 ),
		new eng::Spawn( { new eng::MoveTo( 1.0f, hud::DesignPoint( 180.0f, 140.0f ) ), new eng::FadeTo( 0.5f, 0 ) } ) } );
}

} // namespace

bool StageControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	const bool endless = GameData::GetEndlessModeFlag();
	const std::string title = endless ? "text/endlesstext.png" : "text/stagetext.png";
	// Opacity starts at 1, not 0, because Update takes 0 as faded out and could raise the flag too
	// soon.
	m_Title = hud::AddSprite( this, hud::TextPicture( title ), 180.0f, 330.0f, 1.0f, 1.0f, 20, 1 );
	m_Title->RunAction( TitleMotion() );

	const int stage = GameData::GetLevel() + 1;
	const int digits[2] = { stage % 10, ( stage / 10 ) % 10 };
	for ( int i = 0; i < 2; ++i ) {
		m_TitleDigits[i] = hud::AddSprite( this, hud::DigitPicture( "textures/suji/bigsuji%02d.png", digits[i] ),
			180.0f, 330.0f, 1.0f, 1.2f, 20, 0 );
		// A negative anchor shifts the picture right: the units digit at -2.5 stands one width
		// beyond the tens digit at -1.5.
		m_TitleDigits[i]->SetAnchorPoint( eng::Vec2( i - 2.5f, 0.6f ) );
		m_TitleDigits[i]->RunAction( TitleMotion() );
	}
	m_TitleDigits[0]->SetVisible( !endless );
	m_TitleDigits[1]->SetVisible( !endless && stage >= 10 );
	m_OutFlag = false;
	ScheduleUpdate();
	return true;
}

void StageControl::Update( float dt ) {
	(void)dt;
	if ( m_Title->GetOpacity() == 0 ) {
		m_OutFlag = true;
	}
}
