/*
 * Shows the last digit of the credit count and animates each change with two overlapping sprites.
 * Init settles the stored count before reading it; Update then polls GameData and, on a
 * difference, gives the old value to one sprite and the new value to the other.
 */
#include "game/CreditControl.h"

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "ui/DesignSpace.h"

namespace {

const char *const kDigitPicture = "textures/suji/bigsuji%02d.png";

// The count can fall below 0 on paper; the digit shows 0 then.
int CreditDigit( int credit ) {
	// There is one digit only, so a count of 12 shows 2.
	return credit > 0 ? credit % 10 : 0;
}

} // namespace

bool CreditControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	if ( GameData::GetGameClear() != GameData::kGameCleared ) {
		GameData::SetCredit( GameData::kStartCredits );
	}
	m_ShownCredit = GameData::GetCredit();
	m_Icon = hud::AddSprite( this, "textures/timer/credit.png", 30.0f, 610.0f, 0.3f, 0.3f, 20 );
	m_Times = hud::AddSprite( this, "textures/timer/cross.png", 60.0f, 615.0f, 0.3f, 0.3f, 20 );
	m_Digit = hud::AddSprite( this, hud::DigitPicture( kDigitPicture, CreditDigit( m_ShownCredit ) ),
		90.0f, 608.0f, 0.6f, 0.9f, 20 );
	// Stays transparent behind the live digit until the first change.
	m_OldDigit = hud::AddSprite( this, hud::DigitPicture( kDigitPicture, CreditDigit( m_ShownCredit ) ),
		90.0f, 608.0f, 0.6f, 0.9f, 19, 0 );
	ScheduleUpdate();
	return true;
}

void CreditControl::Update( float dt ) {
	(void)dt;
	const int credit = GameData::GetCredit();
	if ( credit == m_ShownCredit ) {
		return;
	}
	// The old digit drops out below while the new one drops in from above.
	m_OldDigit->StopAllActions();
	// The shown count still holds the previous value here, which is why it is updated last. Both
	// sprites are stopped and put back at their start points, so a change during a slide begins a
	// fresh one.
	m_OldDigit->SetTexture( hud::DigitPicture( kDigitPicture, CreditDigit( m_ShownCredit ) ) );
	m_OldDigit->SetVisible( true );
	m_OldDigit->SetPosition( hud::DesignPoint( 90.0f, 608.0f ) );
	m_OldDigit->SetOpacity( 255 );
	m_OldDigit->RunAction( new eng::Sequence( { new eng::FadeTo( 0.2f, 255 ),
		new eng::Spawn( { new eng::MoveTo( 0.3f, hud::DesignPoint( 90.0f, 558.0f ) ), new eng::FadeTo( 0.3f, 0 ) } ) } ) );

	m_Digit->StopAllActions();
	m_Digit->SetTexture( hud::DigitPicture( kDigitPicture, CreditDigit( credit ) ) );
	m_Digit->SetVisible( true );
	m_Digit->SetPosition( hud::DesignPoint( 90.0f, 648.0f ) );
	m_Digit->SetOpacity( 0 );
	m_Digit->RunAction( new eng::Spawn( { new eng::MoveTo( 0.3f, hud::DesignPoint( 90.0f, 608.0f ) ), new eng::FadeTo( 0.3f, 255 ) } ) );
	m_ShownCredit = credit;
}
