/*
 * Turns touches on two sliders and two buttons into volume changes and a push index. menuSetOn
 * notes the volumes at entry and builds the sprites; touches then record what was pressed in
 * m_TouchType and m_SliderTouch, and a release clears both. A drag goes through DragSlider, which
 * writes the game data and the audio engine together. A button counts only on release: it sets
 * m_PushIndex, which Update carries through the fade for the owner to read.
 */
#include "audio/OptionMenu.h"

#include "audio/SoundControl.h"
#include "engine/AudioEngine.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "state/Localize.h"
#include "ui/DesignSpace.h"
#include "ui/MenuHelpers.h"

#include <cstdlib>

namespace {

const float kCancelX = 240.0f;
const float kSettleX = 100.0f;
const float kButtonY = 80.0f;
// Offsets of the two rows from the centre of the screen.
const float kMusicRowDY = 120.0f;
const float kEffectsRowDY = 20.0f;
const float kTitleAboveRow = 40.0f;
const float kMaxLabelDX = 140.0f;
const float kMuteLabelDX = -110.0f;
const float kKnobScale = 0.3f;

// A touch grabs a slider within this many design units above or below its
// track; a drag once begun keeps going within the wider band.
const float kGrabBand = 30.0f;
const float kDragBand = 360.0f;

// A sprite placed relative to the centre of the screen, in design units.
eng::Sprite *AddCentred( eng::Node *parent, const std::string &path, float dx, float dy, float sx, float sy ) {
	// The centre is 180, 320 and y grows upwards: the music row lies at 320 + 120 = 440, its title
	// at 480.
	return hud::AddSprite( parent, path, 180.0f + dx, 320.0f + dy, sx, sy, 0 );
}

} // namespace

bool OptionMenu::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	SoundControl::PlayBGM( SoundControl::kBgmTitle, true );
	m_FadeAlpha = 255;
	m_TouchType = kNone;
	m_PushIndex = kPushIdle;
	m_SliderTouch = kNoSlider;
	menuSetOn( 0 );
	SetTouchEnabled( true, 1 );
	ScheduleUpdate();
	return true;
}

void OptionMenu::menuSetOn( int unused ) {
	(void)unused;
	m_StartBGMVolume = GameData::GetBGMVolume();
	m_StartSEVolume = GameData::GetSEVolume();

	m_Dim = AddCentred( this, "textures/fade/fade.png", 0.0f, 0.0f, wiWIDTH_SIZE, wiHEIGHT_SIZE );
	m_Dim->SetOpacity( 100 );
	m_CancelButton = hud::AddSprite( this, Localize::Path( "textures/option/menu_cancel.png" ), kCancelX,
		kButtonY, 1.0f, 1.0f, 0 );
	m_SettleButton = hud::AddSprite( this, Localize::Path( "textures/option/menu_settei.png" ), kSettleX,
		kButtonY, 1.0f, 1.0f, 0 );
	m_BGMBar = AddCentred( this, "textures/frame/sen_bar00.png", 0.0f, kMusicRowDY, 10.0f, 2.0f );
	m_SEBar = AddCentred( this, "textures/frame/sen_bar00.png", 0.0f, kEffectsRowDY, 10.0f, 2.0f );
	m_BGMKnob = AddCentred( this, "textures/timer/credit.png", 0.0f, kMusicRowDY, kKnobScale, kKnobScale );
	m_SEKnob = AddCentred( this, "textures/timer/credit.png", 0.0f, kEffectsRowDY, kKnobScale, kKnobScale );
	// Knobs are placed from the tracks' bounding boxes, so tracks and knobs must exist by now.
	PlaceKnob( kMusic, m_StartBGMVolume );
	PlaceKnob( kEffects, m_StartSEVolume );
	m_BGMTitle = AddCentred( this, "textures/option/menu_BGM.png", 0.0f, kMusicRowDY + kTitleAboveRow, 1.0f, 1.0f );
	m_SETitle = AddCentred( this, "textures/option/menu_SE.png", 0.0f, kEffectsRowDY + kTitleAboveRow, 1.0f, 1.0f );
	m_MaxLabel[0] = AddCentred( this, "textures/option/menu_max.png", kMaxLabelDX, kMusicRowDY, 1.0f, 1.0f );
	m_MaxLabel[1] = AddCentred( this, "textures/option/menu_max.png", kMaxLabelDX, kEffectsRowDY, 1.0f, 1.0f );
	m_MuteLabel[0] = AddCentred( this, "textures/option/menu_mute.png", kMuteLabelDX, kMusicRowDY, 1.0f, 1.0f );
	m_MuteLabel[1] = AddCentred( this, "textures/option/menu_mute.png", kMuteLabelDX, kEffectsRowDY, 1.0f, 1.0f );
}

// Reverses the sum in DragSlider: on a track from 80 to 280, volume 0.25 puts the knob at 80 +
// 0.25 * 200 = 130.
void OptionMenu::PlaceKnob( int slider, float volume ) {
	const eng::Rect track = GetTrack( slider )->BoundingBox();
	eng::Sprite *knob = GetKnob( slider );
	knob->SetPosition( track.MinX() + volume * track.size.width, knob->GetPositionY() );
}

bool OptionMenu::DragSlider( int slider, const eng::Vec2 &at, float band ) {
	const eng::Rect track = GetTrack( slider )->BoundingBox();
	const float reach = band * hud::HeightMag();
	const bool over = at.x >= track.MinX() && at.x <= track.MaxX() && at.y >= track.MinY() - reach && at.y <= track.MaxY() + reach;
	// A track without a picture has no width to measure a volume along.
	if ( !over || track.size.width <= 0.0f ) {
		return false;
	}
	// Both ends count as over the track, so the volume runs from 0 to 1 inclusive; x 130 on a
	// track from 80 to 280 gives 50 / 200 = 0.25.
	const float volume = ( at.x - track.MinX() ) / track.size.width;
	eng::Sprite *knob = GetKnob( slider );
	knob->SetPosition( at.x, knob->GetPositionY() );
	// Any slider but kMusic is taken as the effects one, here and in GetTrack and GetKnob, so
	// callers must rule out kNoSlider.
	if ( slider == kMusic ) {
		GameData::SetBGMVolume( volume );
		eng::Audio().SetMusicVolume( volume );
	} else {
		GameData::SetSEVolume( volume );
		eng::Audio().SetEffectsVolume( volume );
	}
	return true;
}

bool OptionMenu::TouchBegan( const eng::Touch &touch ) {
	const eng::Vec2 &at = touch.GetLocation();
	// After a push no new button press is taken, so the choice stays fixed during the fade.
	if ( m_PushIndex == kPushIdle ) {
		if ( m_CancelButton->BoundingBox().ContainsPoint( at ) ) {
			m_TouchType = kCancel;
		}
		if ( m_SettleButton->BoundingBox().ContainsPoint( at ) ) {
			m_TouchType = kSettle;
		}
	}
	// A mere press already moves the knob. The grab band is narrow because the rows are only 100
	// units apart; where both would match, music wins.
	if ( DragSlider( kMusic, at, kGrabBand ) ) {
		m_SliderTouch = kMusic;
	} else if ( DragSlider( kEffects, at, kGrabBand ) ) {
		m_SliderTouch = kEffects;
	} else {
		m_SliderTouch = kNoSlider;
	}
	return true;
}

void OptionMenu::TouchMoved( const eng::Touch &touch ) {
	// Outside the track's width the knob stays where it was.
	if ( m_SliderTouch != kNoSlider ) {
		// The wide band spans both rows, so the slider chosen at the press decides which volume
		// moves, not the finger's height.
		DragSlider( m_SliderTouch, touch.GetLocation(), kDragBand );
	}
}

void OptionMenu::TouchEnded( const eng::Touch &touch ) {
	const eng::Vec2 &at = touch.GetLocation();
	// Press and release must both hit the button; sliding off before letting go drops the choice.
	if ( m_TouchType == kCancel && m_CancelButton->BoundingBox().ContainsPoint( at ) ) {
		SoundControl::PlaySE( SoundControl::kSeCancel );
		m_PushIndex = kPushCancelFading;
		menu::RunPressScale( m_CancelButton );
		// Only the audio engine goes back; the game data keep the dragged
		// values and the store still holds the old ones.
		eng::Audio().SetMusicVolume( m_StartBGMVolume );
		eng::Audio().SetEffectsVolume( m_StartSEVolume );
	}
	if ( m_TouchType == kSettle && m_SettleButton->BoundingBox().ContainsPoint( at ) ) {
		SoundControl::PlaySE( SoundControl::kSePush );
		m_PushIndex = kPushSettleFading;
		menu::RunPressScale( m_SettleButton );
		GameData::SaveSetOptionData();
	}
	// The music is heard during the drag, but effects need a sound to judge by. lrand48 is never
	// negative, so the remainder 0 to 4 picks effects 14 to 18.
	if ( m_SliderTouch == kEffects ) {
		// A sample at the new volume.
		SoundControl::PlaySE( SoundControl::kSeSplash0 + static_cast<int>( lrand48() % SoundControl::kSplashCount ) );
	}
	m_SliderTouch = kNoSlider;
	m_TouchType = kNone;
}

void OptionMenu::Update( float dt ) {
	(void)dt;
	// The pressed look: one unit right and two down.
	const bool cancelPressed = m_TouchType == kCancel;
	const bool settlePressed = m_TouchType == kSettle;
	// Positions are worked out afresh from the constants, so the offset cannot add up: a pressed
	// cancel button sits at 241, 78 and returns to 240, 80.
	m_CancelButton->SetPosition( hud::DesignPoint( kCancelX + ( cancelPressed ? 1.0f : 0.0f ),
		kButtonY - ( cancelPressed ? 2.0f : 0.0f ) ) );
	m_SettleButton->SetPosition( hud::DesignPoint( kSettleX + ( settlePressed ? 1.0f : 0.0f ),
		kButtonY - ( settlePressed ? 2.0f : 0.0f ) ) );

	// Each row gives the fading index, its button and the index to end on: 1 leads to 4, 2 to 5.
	menu::StepPushFade( m_PushIndex, m_FadeAlpha, {
													  { kPushCancelFading, m_CancelButton, kPushCancel },
													  { kPushSettleFading, m_SettleButton, kPushSettle },
												  } );
}
