/*
 * Plays the game-over jingle, wipes the save of a non-endless game where that is due, and drops
 * the text onto a floor line. Init sets the starting height and the floor, and Update moves the
 * text by a fixed amount of gravity per frame, whatever dt is. The shade darkens on its own
 * through its action.
 */
#include "game/TimeUpControl.h"

#include "audio/SoundControl.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "game/BoardShade.h"
#include "state/GameData.h"
#include "ui/DesignSpace.h"

namespace {

constexpr float kGravity = 0.6f; // points per frame per frame
constexpr float kBounce = -0.5f;

} // namespace

bool TimeUpControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	SoundControl::PlayBGM( SoundControl::kBgmJingleOver, false );
	if ( !GameData::GetEndlessModeFlag() && GameData::GetStartGameFlag() == GameData::kSaveToWipe ) {
		GameData::ResetSetSaveData();
	}
	m_Text = hud::AddSprite( this, hud::TextPicture( "text/TimeUp.png" ), 180.0f, 1000.0f, 1.0f, 1.0f, 20 );
	m_Shade = hud::AddBoardShade( this );
	m_Shade->RunAction( new eng::Sequence( { new eng::FadeTo( 1.2f, 0 ), new eng::FadeTo( 0.3f, 180 ) } ) );
	m_Speed = 0.0f;
	m_Y = m_Text->GetPositionY();
	m_Floor = hud::DesignPoint( 180.0f, 230.0f ).y;
	ScheduleUpdate();
	return true;
}

void TimeUpControl::Update( float dt ) {
	(void)dt;
	m_Speed -= kGravity;
	m_Y += m_Speed;
	// The step is undone before the speed turns round, so the text stays above the floor: landing
	// at -12 it leaves at 6.
	if ( m_Y <= m_Floor ) {
		m_Y -= m_Speed;
		m_Speed *= kBounce;
	}
	m_Text->SetPosition( m_Text->GetPositionX(), m_Y );
}
