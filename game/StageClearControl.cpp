/*
 * Picks the clear text for the level just won, drops it in with flips and keeps sparkles coming on
 * every later update. Ready is set at the end of Init, without waiting for the text to land.
 */
#include "game/StageClearControl.h"

#include "audio/SoundControl.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "state/StageRules.h"
#include "ui/DesignSpace.h"

namespace {

constexpr int kSparkleEvery = 10;

// Squashes the height to 0 and changes the flip there, where it can't be seen. Four of these take
// 2.4 seconds and end upright.
eng::Action *Flip( bool flipped ) {
	return new eng::Sequence( { new eng::ScaleTo( 0.3f, hud::WidthMag(), 0.0f ),
		new eng::Spawn( { new eng::FlipY( flipped ), new eng::ScaleTo( 0.3f, hud::WidthMag(), hud::HeightMag() ) } ) } );
}

} // namespace

bool StageClearControl::IsFinalLevel() {
	return StageRules::PastFreeModeTop( GameData::GetLevel(), GameData::GetDifficult() != GameData::kEasy );
}

StageClearControl::StageClearControl() : m_Sparkles( kSparkleSlots, "textures/effect/kirakira.png", 300 ) {}

bool StageClearControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	SoundControl::PlayBGM( SoundControl::kBgmJingleClear, false );
	const bool finalCleared = IsFinalLevel();
	if ( !GameData::GetEndlessModeFlag() && finalCleared && GameData::GetStartGameFlag() == GameData::kSaveToWipe ) {
		GameData::ResetSetSaveData();
	}
	std::string picture = "text/GameClear.png";
	// The final level is tested first, so its picture wins when both tests hold.
	if ( finalCleared ) {
		picture = "text/AllClear.png";
	} else if ( StageRules::IsLastLevel( GameData::GetLevel() ) ) {
		picture = "text/GameClear_02.png";
	}
	m_Text = hud::AddSprite( this, hud::TextPicture( picture ), 180.0f, 1000.0f, 1.0f, 1.0f, 20, 0 );
	m_Text->RunAction( new eng::Spawn( { new eng::EaseOut( new eng::MoveTo( 2.0f, hud::DesignPoint( 180.0f, 230.0f ) ), 3.0f ),
		new eng::Sequence( { Flip( true ), Flip( false ), Flip( true ), Flip( false ) } ),
		new eng::FadeTo( 1.0f, 255 ) } ) );
	m_Sparkles.Clear();
	m_SparkleWait = kSparkleEvery;
	m_Ready = true;
	ScheduleUpdate();
	return true;
}

void StageClearControl::Update( float dt ) {
	(void)dt;
	// The test reads the count before lowering it: 10 down to 1 pass, and 0 adds a sparkle, one in
	// 11 updates.
	if ( m_SparkleWait-- < 1 ) {
		m_Sparkles.Add( this, m_Text->GetPositionY() );
		m_SparkleWait = kSparkleEvery;
	}
	m_Sparkles.ReleaseFinished( this );
}
