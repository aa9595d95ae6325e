/*
 * Shows the current combo count as a word and up to two digits that hop once, then fade or cycle
 * through colours. Init picks pictures, tint and sound from the count; Update starts the outro
 * when the hop ends and reports ready. It then waits for the acknowledged state to be set from
 * outside, and reports finished once the outro has ended too.
 */
#include "game/ComboBanishControl.h"

#include "audio/SoundControl.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "ui/DesignSpace.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kMaxShown = 99;
constexpr int kRainbowFrom = 6;

struct ComboLook {
	eng::Color3 tint;
	int sound;
	bool tintTens;
};
// Combos of 2 to 5; 6 and more stay white and go through the rainbow.
const ComboLook kLooks[4] = {
	{ { 250, 150, 100 }, SoundControl::kSeCombo2, false },
	{ { 250, 180, 100 }, SoundControl::kSeCombo3, false },
	{ { 250, 210, 100 }, SoundControl::kSeCombo4, false },
	{ { 250, 250, 100 }, SoundControl::kSeCombo5, true },
};

const eng::Color3 kRainbow[7] = {
	{ 250, 150, 150 },
	{ 250, 200, 150 },
	{ 250, 250, 150 },
	{ 150, 250, 250 },
	{ 150, 150, 250 },
	{ 250, 150, 250 },
	{ 250, 150, 200 },
};

eng::Action *Hop( const eng::Vec2 &at ) {
	return new eng::JumpTo( 0.5f, at, 30.0f * hud::HeightMag(), 1 );
}

// A new action is built per call because each sprite runs its own; the shared start keeps them in
// step. With start 5 the tints run 6, 0, 1, 2, 3, 4, 5, then the sprite fades out.
eng::Action *Outro( int combo, int start ) {
	if ( combo < kRainbowFrom ) {
		return new eng::Sequence( { new eng::FadeTo( 0.5f, 255 ), new eng::FadeTo( 0.5f, 0 ) } );
	}
	std::vector<eng::Action *> steps;
	for ( int k = 1; k <= 7; ++k ) {
		steps.push_back( new eng::TintTo( 0.1f, kRainbow[( start + k ) % 7] ) );
	}
	steps.push_back( new eng::FadeTo( 0.5f, 0 ) );
	return new eng::Sequence( steps );
}

} // namespace

bool ComboBanishControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	// Only two digits exist, so a combo of 120 shows as 99.
	m_Combo = std::clamp( GameData::GetComboBanish(), 0, kMaxShown );
	m_ComboText = hud::AddSprite( this, hud::TextPicture( "text/combo.png" ), 180.0f, 280.0f, 0.7f, 0.7f, 20 );
	m_ComboText->SetAnchorPoint( eng::Vec2( 0.4f, 0.5f ) );
	const int digits[2] = { m_Combo % 10, m_Combo / 10 };
	for ( int i = 0; i < 2; ++i ) {
		m_ComboDigits[i] = hud::AddSprite( this, hud::DigitPicture( "textures/suji/greysuji%02d.png", digits[i] ),
			180.0f, 280.0f, 0.7f, 1.2f, 20 );
		// Both digits share one position and are spread by anchor: the tens at 3.5 stand left of
		// the ones at 2.3.
		m_ComboDigits[i]->SetAnchorPoint( eng::Vec2( 2.3f + 1.2f * i, 0.5f ) );
	}
	m_ComboDigits[1]->SetVisible( m_Combo >= 10 );
	m_ComboText->RunAction( Hop( m_ComboText->GetPosition() ) );
	for ( eng::Sprite *digit : m_ComboDigits ) {
		digit->RunAction( Hop( digit->GetPosition() ) );
	}
	// A count of 0 or 1 gets neither tint nor sound. A combo of 5 reads entry 3, the last look.
	if ( m_Combo >= 2 && m_Combo < kRainbowFrom ) {
		const ComboLook &look = kLooks[m_Combo - 2];
		m_ComboText->SetColor( look.tint );
		m_ComboDigits[0]->SetColor( look.tint );
		if ( look.tintTens ) {
			m_ComboDigits[1]->SetColor( look.tint );
		}
		SoundControl::PlaySE( look.sound );
	} else if ( m_Combo >= kRainbowFrom ) {
		SoundControl::PlaySE( SoundControl::kSeCombo5 );
	}
	m_BanishState = kNoticeRunning;
	ScheduleUpdate();
	return true;
}

void ComboBanishControl::Update( float dt ) {
	(void)dt;
	if ( m_BanishState == kNoticeRunning && m_ComboText->NumberOfRunningActions() == 0 ) {
		const int start = static_cast<int>( lrand48() % 7 );
		m_ComboText->RunAction( Outro( m_Combo, start ) );
		for ( eng::Sprite *digit : m_ComboDigits ) {
			digit->RunAction( Outro( m_Combo, start ) );
		}
		m_BanishState = kNoticeReady;
	}
	if ( m_BanishState == kNoticeAcknowledged && m_ComboText->NumberOfRunningActions() == 0 ) {
		m_BanishState = kNoticeFinished;
	}
}
