/*
 * Keeps the cover's opacity as a float that the owner moves with the two Check calls, while Update
 * copies it to the sprite. A finished fade can therefore be reported before the sprite shows its
 * final opacity. The timed tint runs beside this and changes the colour alone.
 */
#include "app/FadeControl.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

static const char *const kCoverPicture = "textures/fade/whitefade.png";
static const float kOpaque = 255.0f;

bool FadeControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_FadeValue = kOpaque;
	m_FadeOutEnd = false;
	m_FadeInEnd = false;
	m_ActionCount = 0;
	m_ActionFlag = false;

	const eng::Size visible = eng::Director::Get()->GetVisibleSize();
	m_FadeSprite = eng::Sprite::Create( kCoverPicture );
	m_FadeSprite->SetPosition( visible.width / 2.0f, visible.height / 2.0f );
	// The picture counts as one unit square.
	m_FadeSprite->SetScale( visible.width, visible.height );
	m_FadeSprite->SetOpacity( 255 );
	m_FadeSprite->SetColor( eng::Color3( 0, 0, 0 ) );
	AddChild( m_FadeSprite );
	ScheduleUpdate();
	return true;
}

void FadeControl::Update( float dt ) {
	(void)dt;
	m_FadeSprite->SetOpacity( static_cast<int>( m_FadeValue ) );
	// A count of 0 means no tint was started. From 1, 59 updates bring it to 60 and the 60th
	// raises the flag, whatever the tint's own length in seconds.
	if ( m_ActionCount >= 1 && m_ActionCount < kActionUpdates ) {
		m_ActionCount++;
	} else if ( m_ActionCount == kActionUpdates ) {
		m_ActionFlag = true;
	}
}

bool FadeControl::CheckFadeInSet( float step ) {
	m_FadeInEnd = false;
	m_FadeValue -= step;
	// Landing exactly on 0 is not yet the end: with a step of 5, 51 calls reach 0 and the 52nd
	// returns true.
	if ( m_FadeValue < 0.0f ) {
		m_FadeValue = 0.0f;
		m_FadeInEnd = true;
	}
	return m_FadeInEnd;
}

bool FadeControl::CheckFadeOutSet( float step ) {
	m_FadeOutEnd = false;
	m_FadeValue += step;
	if ( m_FadeValue > kOpaque ) {
		m_FadeValue = kOpaque;
		m_FadeOutEnd = true;
	}
	return m_FadeOutEnd;
}

void FadeControl::SetFadeColor( int colour ) {
	if ( colour != kWhite && colour != kBlack ) {
		return;
	}
	m_FadeSprite->SetTexture( kCoverPicture );
	const int level = colour == kWhite ? 255 : 0;
	m_FadeSprite->SetColor( eng::Color3( level, level, level ) );
}

void FadeControl::SetActionFadeColor( int colour, float seconds ) {
	if ( colour == kWhite ) {
		m_FadeSprite->RunAction( new eng::TintTo( seconds, 255, 255, 255 ) );
	} else if ( colour == kBlack ) {
		m_FadeSprite->RunAction( new eng::TintTo( seconds, 0, 0, 0 ) );
	}
	// The flag is lowered again so that an earlier tint's result is not taken for this one's.
	m_ActionFlag = false;
	m_ActionCount = 1;
}
