/*
 * Runs the logo layer as a chain of gates checked once per frame. Init builds the sprites and the
 * fade; Update holds back until the fade's checks pass, counts the wait down, starts the hop and
 * then watches the logo's opacity for the signal to hand over. A touch can start the hop early,
 * but both ways in check m_Animated, so it runs once. The opacities of m_LogoSprite and
 * m_WaitCover double as state: changing either for looks alters the timing.
 */
#include "app/LogoMode.h"

#include "app/AllScene.h"
#include "app/FadeControl.h"
#include "audio/SoundControl.h"
#include "engine/Action.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/StateDump.h"
#include "state/GameData.h"
#include "ui/DesignSpace.h"

int LogoMode::sm_HandOvers = 0;

void LogoMode::RegisterDump() {
	eng::StateDump::RegisterInt( "LogoMode::sm_HandOvers", &sm_HandOvers );
}

static const char *const kWhitePicture = "textures/fade/whitefade.png";
static const float kTransitionSeconds = 1.0f;
static const float kCoverSeconds = 3.0f;
static const float kWhiteFadeStep = 3.0f;
// 254 while the hop runs; a last zero-length fade to 255 signals its end.
static const int kHoldOpacity = 254;

eng::Scene *LogoMode::scene() {
	eng::Scene *scene = new eng::Scene();
	scene->Init();
	LogoMode *layer = create();
	// If the layer fails, the caller still gets a scene, only an empty one.
	if ( layer != nullptr ) {
		scene->AddChild( layer, 0 );
	}
	return scene;
}

LogoMode *LogoMode::create() {
	LogoMode *layer = new LogoMode();
	if ( !layer->Init() ) {
		delete layer;
		return nullptr;
	}
	return layer;
}

static eng::Sprite *AddSprite( eng::Layer *layer, const char *path, const eng::Vec2 &pos, float sx, float sy, int opacity ) {
	eng::Sprite *sprite = eng::Sprite::Create( path );
	sprite->SetPosition( pos );
	sprite->SetScale( sx, sy );
	sprite->SetOpacity( opacity );
	layer->AddChild( sprite, 0 );
	return sprite;
}

bool LogoMode::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_Animated = false;
	m_EndFlag = false;
	m_WaitCount = kWaitFrames;

	const eng::Size visible = eng::Director::Get()->GetVisibleSize();
	const float w = hud::WidthMag();
	const float h = hud::HeightMag();
	const eng::Vec2 centre( visible.width / 2.0f, visible.height / 2.0f );

	m_WaitCover = AddSprite( this, kWhitePicture, centre, w, h, 0 );
	// This sprite is a three-second clock: TouchEnded reads opacity 255 as time up.
	m_WaitCover->RunAction( new eng::FadeTo( kCoverSeconds, 255 ) );
	m_WhiteBack = AddSprite( this, kWhitePicture, centre, visible.width, visible.height, 255 );
	m_LogoSprite = AddSprite( this, "textures/logo/logo_ouji.png", eng::Vec2( centre.x, centre.y + 0.82f * h * 120.0f ),
		0.78f * w, 0.82f * h, kHoldOpacity );
	m_LogoText = AddSprite( this, "textures/logo/logo_text.png", eng::Vec2( centre.x, centre.y + 0.82f * h * 20.0f ),
		0.78f * w, 0.82f * h, kHoldOpacity );

	m_Fade = hud::InitAndAdd( this, new FadeControl(), 10 );
	// Update uses m_Fade without a null check, so a missing fade has to fail Init.
	if ( m_Fade == nullptr ) {
		return false;
	}
	m_Fade->SetActionFadeColor( FadeControl::kWhite, 1.0f );

	SetTouchEnabled( true, 0 );
	ScheduleUpdate();

	eng::AudioEngine &audio = eng::Audio();
	audio.PreloadEffect( SoundControl::LoadSoundFile( SoundControl::kKindEffect, SoundControl::kSeLogo ) );
	audio.PreloadEffect( SoundControl::LoadSoundFile( SoundControl::kKindEffect, SoundControl::kSeTitleJump ) );
	// The stored volumes apply before the first sound plays.
	GameData::LoadSetOptionData();
	audio.SetMusicVolume( GameData::GetBGMVolume() );
	audio.SetEffectsVolume( GameData::GetSEVolume() );
	return true;
}

void LogoMode::Update( float dt ) {
	(void)dt;
	if ( !m_Fade->GetActionFlag() ) {
		return; // the black cover is still turning white
	}
	if ( !m_Fade->CheckFadeInSet( kWhiteFadeStep ) ) {
		return;
	}
	m_WaitCount--;
	// Once the hop has begun the count is pinned: a touch at 60 gives 59, then 0, on the next
	// frame.
	if ( m_Animated ) {
		m_WaitCount = 0;
	} else if ( m_WaitCount <= 0 ) {
		StartHop();
	}
	// The logo starts at 254, so 255 can only come from the end of the hop's sequence.
	if ( !m_EndFlag && m_LogoSprite->GetOpacity() == 255 ) {
		HandOver();
	}
}

bool LogoMode::TouchBegan( const eng::Touch &touch ) {
	(void)touch;
	return true;
}

void LogoMode::TouchEnded( const eng::Touch &touch ) {
	(void)touch;
	// Only once the three-second cover is up and 50 of the waiting frames have passed.
	if ( m_WaitCover->GetOpacity() == 255 && m_WaitCount <= kTouchWaitFrames && !m_Animated ) {
		SoundControl::LoadSound();
		StartHop();
	}
}

void LogoMode::StartHop() {
	const float w = hud::WidthMag();
	const float h = hud::HeightMag();

	SoundControl::PlaySE( SoundControl::kSeLogo );
	m_LogoSprite->RunAction( new eng::Sequence( {
		new eng::EaseOut( new eng::ScaleTo( 0.2f, 1.0f * w, 0.52f * h ), 2.0f ),
		new eng::Spawn( {
			new eng::EaseIn( new eng::ScaleTo( 0.3f, 0.52f * w, 1.22f * h ), 2.0f ),
			new eng::JumpTo( 0.3f, m_LogoSprite->GetPosition(), 30.0f * h, 1 ),
		} ),
		new eng::ScaleTo( 0.05f, 0.82f * w, 0.68f * h ),
		new eng::ScaleTo( 0.05f, 0.78f * w, 0.82f * h ),
		new eng::FadeTo( 1.0f, kHoldOpacity ),
		new eng::FadeTo( 0.0f, 255 ),
	} ) );
	m_LogoText->RunAction( new eng::Sequence( {
		new eng::ScaleTo( 0.2f, 0.82f * w, 0.68f * h ),
		new eng::ScaleTo( 0.2f, 0.78f * w, 0.82f * h ),
	} ) );
	m_Animated = true;
}

void LogoMode::HandOver() {
	SoundControl::LoadSound();
	eng::Director *director = eng::Director::Get();
	AllScene *next = new AllScene();
	next->Init();
	director->ReplaceSceneWithFade( next, kTransitionSeconds, eng::Color3( 255, 255, 255 ) );
	// The logo stays at 255, so without this flag a later Update would build another AllScene.
	m_EndFlag = true;
	sm_HandOvers++;
}
