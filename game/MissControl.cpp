/*
 * Moves the miss text by hand, one gravity step per update, while actions do its rotation and fade
 * and dim the board. Init tells MissFlow that the animation runs; Update reports its end once,
 * when the fade has brought the text to opacity 0.
 */
#include "game/MissControl.h"

#include "audio/SoundControl.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "game/BoardShade.h"
#include "state/GameData.h"
#include "state/MissFlow.h"
#include "ui/DesignSpace.h"

namespace {

constexpr float kGravity = 0.6f; // points per frame per frame
constexpr float kBounce = -0.2f;
constexpr int kKnockWait = 15;

} // namespace

bool MissControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	// The count already excludes the credit this miss took.
	const bool creditsLeft = GameData::GetCredit() > GameData::kNoCredits;
	m_Text = hud::AddSprite( this, hud::TextPicture( "text/Miss.png" ), 180.0f, creditsLeft ? 600.0f : 510.0f, 1.0f, 1.0f, 20 );
	m_Speed = 0.0f;
	m_Y = m_Text->GetPositionY();
	m_Floor = hud::DesignPoint( 180.0f, creditsLeft ? 150.0f : 90.0f ).y;
	m_MissState = kFalling;
	m_SoundWait = kKnockWait;
	m_Shade = hud::AddBoardShade( this );
	m_Shade->RunAction( new eng::Sequence( { new eng::FadeTo( 0.3f, 180 ), new eng::FadeTo( 1.0f, 180 ), new eng::FadeTo( 0.5f, 0 ) } ) );
	MissFlow::Animating();
	SoundControl::PlaySE( SoundControl::kSeMiss );
	ScheduleUpdate();
	return true;
}

void MissControl::Update( float dt ) {
	(void)dt;
	if ( m_MissState == kFalling || m_MissState == kBounced ) {
		m_Speed -= kGravity;
		m_Y += m_Speed;
		if ( m_MissState == kBounced && m_SoundWait >= 0 ) {
			--m_SoundWait;
			// The wait goes from 15 to 0 on the fifteenth update after the bounce, then to -1,
			// where counting stops, so the knock sounds at most once.
			if ( m_SoundWait == 0 && GameData::GetCredit() > GameData::kNoCredits ) {
				SoundControl::PlaySE( SoundControl::kSeMissKnock );
			}
		}
	}
	if ( m_Y <= m_Floor ) {
		if ( m_MissState == kFalling ) {
			// Undoes the step that crossed the floor, then turns a fifth of the speed upwards: -20
			// becomes 4. The second landing only stops the motion.
			m_Y -= m_Speed;
			m_Speed *= kBounce;
			m_Text->RunAction( new eng::Sequence( { new eng::RotateTo( 0.3f, 30.0f ), new eng::FadeTo( 0.3f, 255 ), new eng::FadeTo( 0.5f, 0 ) } ) );
			m_MissState = kBounced;
		} else if ( m_MissState == kBounced ) {
			m_MissState = kResting;
		}
	}
	if ( m_Text->GetOpacity() == 0 && m_MissState != kFinished ) {
		MissFlow::AnimationOver();
		m_MissState = kFinished;
	}
	m_Text->SetPosition( m_Text->GetPositionX(), m_Y );
}
