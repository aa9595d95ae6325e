/*
 * Shows a score as ten digit sprites with commas and hands the score on to GameData in each
 * update. Init loads the score from GameData first, so the first Update does not overwrite it with
 * zero. setScore skips pictures that are already right, which works only while m_ShownScore and
 * m_ShownDigit match the screen.
 */
#include "game/ScoreControl.h"

#include "engine/Sprite.h"
#include "state/GameData.h"
#include "ui/DesignSpace.h"

#include <algorithm>

namespace {
const char *const kScoreDigitPicture = "textures/suji/ss%d.png";
}

bool ScoreControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_Board = hud::AddSprite( this, hud::TextPicture( "ui/bord.png" ), 230.0f, 600.0f, 1.0f, 1.0f, 20 );
	for ( int i = 0; i < kDigits; ++i ) {
		// Index 0 is the units digit at the right; digit 3 sits at 320 - 39 - 8 = 273.
		const float x = 320.0f - 13.0f * i - 8.0f * ( i / 3 );
		m_ScoreDigits[i] = hud::AddSprite( this, hud::DigitPicture( kScoreDigitPicture, 0 ), x, 592.0f, 1.0f, 1.0f, 21 );
		m_ShownDigit[i] = 0;
	}
	for ( int k = 1; k <= kCommas; ++k ) {
		m_Commas[k - 1] = hud::AddSprite( this, "textures/suji/ssc.png", 330.0f - 47.0f * k, 592.0f, 0.7f, 0.9f, 21 );
	}
	m_Score = GameData::GetScore();
	// No clamped score equals -1, so the call below draws even a score of 0.
	m_ShownScore = -1;
	setScore( m_Score );
	ScheduleUpdate();
	return true;
}

void ScoreControl::Update( float dt ) {
	(void)dt;
	GameData::SetScore( m_Score );
}

void ScoreControl::setScore( int score ) {
	// The unclamped value is kept, and Update passes that one on.
	m_Score = score;
	const int shown = std::clamp( score, 0, GameData::kMaxScore );
	if ( shown == m_ShownScore ) {
		return;
	}
	int rest = shown;
	long long power = 1;
	for ( int i = 0; i < kDigits; ++i ) {
		const int digit = rest % 10;
		rest /= 10;
		if ( digit != m_ShownDigit[i] ) {
			m_ScoreDigits[i]->SetTexture( hud::DigitPicture( kScoreDigitPicture, digit ) );
			m_ShownDigit[i] = digit;
		}
		// Leading zeros are hidden, but the units digit stays so that 0 can be seen.
		m_ScoreDigits[i]->SetVisible( i == 0 || shown >= power );
		power *= 10;
	}
	long long thousands = 1000;
	for ( int k = 0; k < kCommas; ++k ) {
		m_Commas[k]->SetVisible( shown >= thousands );
		thousands *= 1000;
	}
	m_ShownScore = shown;
}
