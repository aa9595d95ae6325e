/*
 * Plays a text notice that shrinks into place, shakes amid star bursts and fades out, with
 * sparkles along the way. Init starts the zoom, and Update then drives everything from
 * m_BanishState and the text's running action count. The end of the zoom starts the shake and the
 * stars. kNoticeFinished is reached once the notice is acknowledged and the text has no action
 * left.
 */
#include "game/AllTipBanishControl.h"

#include "audio/SoundControl.h"
#include "board/StarEffect.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "ui/DesignSpace.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr float kFrameWidth = 160.0f;
constexpr float kFrameHeight = 48.0f;
constexpr int kFrames = 8;
constexpr int kFrameSteps = 3;
constexpr int kSparkleEvery = 5;

// Frames run down the sheet five to a column: frame 7 is column 1, row 2, so its corner is (160,
// 96).
eng::Rect SheetFrame( int frame ) {
	return eng::Rect( kFrameWidth * ( frame / 5 ), kFrameHeight * ( frame % 5 ), kFrameWidth, kFrameHeight );
}

} // namespace

AllTipBanishControl::AllTipBanishControl() : m_Sparkles( kSparkleSlots, "textures/effect/kirakira2.png", 200 ) {}

bool AllTipBanishControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_Text = eng::Sprite::Create( hud::TextPicture( "text/alltipbanishtext.png" ), SheetFrame( 0 ) );
	m_Text->SetPosition( hud::DesignPoint( 190.0f, 330.0f ) );
	hud::SetDesignScale( m_Text, 4.0f, 5.0f );
	AddChild( m_Text, 20 );
	m_Text->RunAction( new eng::ScaleTo( 0.5f, hud::WidthMag(), hud::HeightMag() ) );
	SoundControl::PlaySE( SoundControl::kSeAllClearZoom );
	m_SparkleWait = kSparkleEvery;
	m_Sparkles.Clear();
	m_Frame = 0;
	m_FrameWait = 0;
	m_BanishState = kNoticeRunning;
	ScheduleUpdate();
	return true;
}

void AllTipBanishControl::ShowFrame() {
	m_Text->SetTextureRect( SheetFrame( m_Frame ) );
}

// The six moves take 0.5 s in all and end on the rest height, 330; the two fades bring the
// sequence to 1.5 s.
void AllTipBanishControl::StartShake() {
	SoundControl::PlaySE( SoundControl::kSeAllClearShine );
	const float shake[6] = { 337.0f, 323.0f, 335.5f, 324.5f, 333.0f, 330.0f };
	const float times[6] = { 0.05f, 0.05f, 0.1f, 0.1f, 0.1f, 0.1f };
	std::vector<eng::Action *> steps;
	for ( int i = 0; i < 6; ++i ) {
		steps.push_back( new eng::MoveTo( times[i], hud::DesignPoint( 190.0f, shake[i] ) ) );
	}
	steps.push_back( new eng::FadeTo( 0.5f, 255 ) );
	steps.push_back( new eng::FadeTo( 0.5f, 0 ) );
	m_Text->RunAction( new eng::Sequence( steps ) );
}

void AllTipBanishControl::CreateStars() {
	// Offsets from the text's rest position, in the order the bursts are made.
	const eng::Vec2 offsets[kStarBursts] = { eng::Vec2( 130.0f, -10.0f ), eng::Vec2( -60.0f, 50.0f ),
		eng::Vec2( 10.0f, 10.0f ), eng::Vec2( 60.0f, 50.0f ), eng::Vec2( -140.0f, -20.0f ) };
	for ( int i = 0; i < kStarBursts; ++i ) {
		StarEffect *stars = new StarEffect();
		stars->setEffectCenterPos( hud::DesignPoint( 190.0f + offsets[i].x, 330.0f + offsets[i].y ) );
		stars->setEffectColorType( static_cast<int>( lrand48() % 7 ) );
		stars->CreateFlag( true );
		// A burst that fails to start is deleted here, since no parent has taken it yet; the
		// others still play.
		if ( !stars->Init() ) {
			delete stars;
			continue;
		}
		AddChild( stars, 19 );
		m_Stars[i] = stars;
	}
}

void AllTipBanishControl::RemoveStars() {
	// By reference, so that clearing the pointer reaches the array and a second call skips it.
	for ( StarEffect *&stars : m_Stars ) {
		if ( stars != nullptr ) {
			RemoveChild( stars, true );
			stars = nullptr;
		}
	}
}

void AllTipBanishControl::Update( float dt ) {
	(void)dt;
	ShowFrame();
	if ( m_BanishState == kNoticeRunning && m_Text->NumberOfRunningActions() == 0 ) {
		StartShake();
		CreateStars();
		m_BanishState = kNoticeReady;
	}
	if ( m_BanishState == kNoticeReady || m_BanishState == kNoticeAcknowledged ) {
		// Counted in updates, not time: eight frames of three updates loop every 24.
		if ( ++m_FrameWait >= kFrameSteps ) {
			m_FrameWait = 0;
			m_Frame = ( m_Frame + 1 ) % kFrames;
		}
		// The test reads the count before lowering it: 5, 4, 3, 2, 1, 0, so a sparkle comes on
		// every sixth update.
		if ( m_SparkleWait-- < 1 ) {
			m_Sparkles.Add( this, m_Text->GetPositionY() );
			m_SparkleWait = kSparkleEvery;
		}
	}
	m_Sparkles.ReleaseFinished( this );
	// An early acknowledgement waits here for the fade-out to end.
	if ( m_BanishState == kNoticeAcknowledged && m_Text->NumberOfRunningActions() == 0 ) {
		RemoveStars();
		m_BanishState = kNoticeFinished;
	}
}
