/*
 * Plays the credits with the page sprite's opacity as the clock for turning pages. Init starts the
 * first page's action; Update then watches that opacity, swapping the title block when it first
 * reaches 255 and calling NextPage whenever it reaches 0. NextPage reuses the same sprite with the
 * next picture and a new action, until the last page, whose action never comes back to 0. The
 * update countdown and the skip flag run beside this chain and do no more than raise the end flag.
 */
#include "app/EndingMode.h"

#include "audio/SoundControl.h"
#include "engine/Action.h"
#include "engine/AudioEngine.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "state/Localize.h"
#include "ui/DesignSpace.h"
#include "ui/MenuHelpers.h"

#include <string>

namespace {

// The roll opens with picture 6 and then runs from 0 to 5, because m_PageCount starts at 0 and
// names the picture to load next.
const int kFirstPagePicture = 6;
const int kSpriteZ = 2;
const float kSpriteScale = 0.8f;

// Heights from the centre, in design units.
const float kTitleDY = 27.0f;
const float kTitle2DY = -87.0f;
const float kTitle3DY = -197.0f;
const float kPageDY = -147.0f;
const float kLastPageDY = -35.0f;
const float kCompanyDY = -280.0f;
// Falls end below y = 0: 320 - 400 gives -80 for pages and titles, and 320 - 550 gives -230 for
// the company picture.
const float kFallDY = -400.0f;
const float kCompanyFallDY = -550.0f;

std::string TitlePicture( int number ) {
	return Localize::Path( hud::DigitPicture( "textures/staffroll/stafftitle%02d.png", number ) );
}

std::string PagePicture( int number ) {
	const std::string path = hud::DigitPicture( "textures/staffroll/staff%02d.png", number );
	// The last page has one picture for every language.
	return number == EndingMode::kLastPage ? path : Localize::Path( path );
}

// Fades in while hopping once onto its own place.
eng::Action *HopIn( const eng::Vec2 &place, float h ) {
	return new eng::Spawn( { new eng::FadeTo( 1.0f, 255 ), new eng::JumpTo( 1.0f, place, 37.0f * h, 1 ) } );
}

// Waits, fades in, holds, then bounces off the bottom while fading away.
eng::Action *PageSequence( float hold, const eng::Vec2 &fallTo, float h ) {
	// The first FadeTo serves as a one-second wait, since its sprite is already at opacity 0 or 1.
	// The fall fades for 1.8 s but jumps for 2.0 s, so opacity 0 comes before the jump is over;
	// with a hold of 5 s that is about 1 + 1 + 5 + 1.8 = 8.8 s after the start.
	return new eng::Sequence( {
		new eng::FadeTo( 1.0f, 1 ),
		new eng::FadeTo( 1.0f, 255 ),
		new eng::FadeTo( hold, 255 ),
		new eng::Spawn( { new eng::JumpTo( 2.0f, fallTo, 25.0f * h, 5 ), new eng::FadeTo( 1.8f, 0 ) } ),
	} );
}

// Holds, waits, hops like the logo, and ends at opacity 255 for good.
eng::Action *LastPageSequence( const eng::Vec2 &place, float w, float h ) {
	// Opacity must not touch 0 anywhere in this sequence, because Update would take that as the
	// signal to turn the page again.
	return new eng::Sequence( {
		new eng::FadeTo( 1.0f, 1 ),
		new eng::FadeTo( 1.0f, 255 ),
		new eng::FadeTo( 13.0f, 254 ),
		new eng::EaseOut( new eng::ScaleTo( 0.2f, 1.0f * w, 0.52f * h ), 2.0f ),
		new eng::Spawn( {
			new eng::EaseIn( new eng::ScaleTo( 0.3f, 0.52f * w, 1.22f * h ), 2.0f ),
			new eng::JumpTo( 0.3f, place, 30.0f * h, 1 ),
		} ),
		new eng::ScaleTo( 0.1f, 0.82f * w, 0.68f * h ),
		new eng::ScaleTo( 0.1f, 0.78f * w, 0.82f * h ),
		new eng::FadeTo( 1.0f, 254 ),
		new eng::FadeTo( 0.0f, 255 ),
	} );
}

// Holds, then bounces off the bottom while fading away.
eng::Action *FallAway( float hold, float fall, const eng::Vec2 &to, float h ) {
	return new eng::Sequence( {
		new eng::FadeTo( hold, 255 ),
		new eng::Spawn( { new eng::JumpTo( fall, to, 15.0f * h, 5 ), new eng::FadeTo( fall, 0 ) } ),
	} );
}

} // namespace

eng::Vec2 EndingMode::FromCentre( float dy ) const {
	return hud::DesignPoint( 180.0f, 320.0f + dy );
}

bool EndingMode::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	// Silence until the roll's own music starts.
	SoundControl::PlayBGM( SoundControl::kBgmSilence, false );
	eng::Audio().StopMusic();
	m_Skip = false;
	m_EndFlag = false;
	m_EndCount = kEndUpdates;
	m_PageCount = 0;
	m_TitleSwapped = false;

	const float h = hud::HeightMag();
	auto addSprite = [this]( const std::string &path, float dy, float scale, int z ) {
		return hud::AddSprite( this, path, 180.0f, 320.0f + dy, scale, scale, z );
	};
	m_Background = addSprite( "textures/bg/endingback.png", 0.0f, 1.0f, 0 );
	m_Title = addSprite( TitlePicture( 1 ), kTitleDY, kSpriteScale, kSpriteZ );
	m_Title2 = addSprite( TitlePicture( 2 ), kTitle2DY, kSpriteScale, kSpriteZ );
	m_Title3 = addSprite( TitlePicture( 3 ), kTitle3DY, kSpriteScale, kSpriteZ );
	for ( eng::Sprite *title : { m_Title, m_Title2, m_Title3 } ) {
		title->SetOpacity( 0 );
		title->RunAction( HopIn( title->GetPosition(), h ) );
	}
	m_Page = addSprite( PagePicture( kFirstPagePicture ), kPageDY, kSpriteScale, kSpriteZ );
	// Starts at 1, not 0: an opacity of 0 would make the next Update turn the page at once.
	m_Page->SetOpacity( 1 );
	m_Page->RunAction( PageSequence( 2.0f, FromCentre( kFallDY ), h ) );
	m_Company = addSprite( "textures/logo/corplation.png", kCompanyDY, kSpriteScale, kSpriteZ );
	m_Company->SetOpacity( 0 );

	SetTouchEnabled( true, 1 );
	ScheduleUpdate();
	return true;
}

void EndingMode::SwapTitle() {
	const float h = hud::HeightMag();
	SoundControl::PlayBGM( SoundControl::kBgmStaffRoll, false );
	// A copy takes over the visible title and falls away, which leaves m_Title free to vanish,
	// change its picture and wait in place. Its 4 s wait ends while the copy is still falling, as
	// that takes 2 + 3.2 = 5.2 s.
	m_TitleDrop = hud::AddSprite( this, TitlePicture( 1 ), 180.0f, 320.0f + kTitleDY, kSpriteScale, kSpriteScale,
		kSpriteZ );
	m_TitleDrop->SetOpacity( 255 );
	m_TitleDrop->RunAction( FallAway( 2.0f, 3.2f, FromCentre( kFallDY ), h ) );

	m_Title->SetOpacity( 0 );
	m_Title->SetTexture( TitlePicture( 0 ) );
	m_Title->RunAction( new eng::Sequence( { new eng::FadeTo( 4.0f, 0 ), HopIn( m_Title->GetPosition(), h ) } ) );
	m_Title2->RunAction( FallAway( 2.0f, 2.5f, FromCentre( kFallDY ), h ) );
	m_Title3->RunAction( FallAway( 2.0f, 2.0f, FromCentre( kFallDY ), h ) );
	m_TitleSwapped = true;
}

void EndingMode::NextPage() {
	const float h = hud::HeightMag();
	if ( m_PageCount == kLastPage ) {
		// The negative height makes the title dip downwards as it fades out.
		m_Title->RunAction( new eng::Spawn( {
			new eng::FadeTo( 1.0f, 0 ),
			new eng::JumpTo( 1.0f, m_Title->GetPosition(), -37.0f * h, 1 ),
		} ) );
		GameData::SetStaffTitleSequence( GameData::kStaffTitleLastPage );
	}
	// The old jump still has about 0.2 s to run when the fade reaches 0; left alone, it would drag
	// the sprite away from its new place.
	m_Page->StopAllActions();
	m_Page->SetTexture( PagePicture( m_PageCount ) );
	m_Page->SetPosition( FromCentre( m_PageCount == kLastPage ? kLastPageDY : kPageDY ) );
	m_Page->SetOpacity( 1 );
	// The company picture gets the same timing as the last page but one, so both appear and fall
	// together.
	if ( m_PageCount == kLastPage - 1 ) {
		m_Company->RunAction( PageSequence( 5.0f, FromCentre( kCompanyFallDY ), h ) );
	}
	if ( m_PageCount == kLastPage ) {
		m_Page->RunAction( LastPageSequence( m_Page->GetPosition(), hud::WidthMag(), h ) );
	} else {
		m_Page->RunAction( PageSequence( 5.0f, FromCentre( kFallDY ), h ) );
		// The count stops at kLastPage, so it never names a picture beyond the last.
		++m_PageCount;
	}
}

void EndingMode::Update( float dt ) {
	(void)dt;
	--m_EndCount;
	// The page stays at 255 for its whole hold, so m_TitleSwapped is needed to let the swap happen
	// just once.
	if ( m_Page->GetOpacity() == 255 && m_PageCount == 0 && !m_TitleSwapped ) {
		SwapTitle();
	}
	if ( m_Page->GetOpacity() == 0 ) {
		NextPage();
	}
	if ( m_Skip ) {
		m_EndCount = 0;
	}
	if ( m_EndCount == 0 ) {
		m_EndFlag = true;
	}
}

bool EndingMode::TouchBegan( const eng::Touch &touch ) {
	(void)touch;
	return true;
}

void EndingMode::TouchEnded( const eng::Touch &touch ) {
	(void)touch;
	// Only noted here; the next Update zeroes the countdown and raises the end flag.
	m_Skip = true;
}
