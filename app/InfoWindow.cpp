/*
 * Runs one question from unfolding to removal, with GameData carrying the question in and the
 * answer out. InfoWindowOpen builds the missing sprites and unfolds them, and a press and release
 * on the same button posts the answer. Update then fades that button, applies the answer's effects
 * and asks GameData for the close. InfoWindowClose folds everything, and once the dimmer has faded
 * out Update removes the sprites and clears the answer. Whoever waits for the answer must read it
 * before that removal.
 */
#include "app/InfoWindow.h"

#include "audio/SoundControl.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "state/Localize.h"
#include "ui/DesignSpace.h"

#include <cstdio>

static const float kOpenSeconds = 0.2f;
static const int kDimOpenOpacity = 120;
// Divides 255 evenly, so the fading button lands exactly on opacity 0 and never goes below it.
static const int kFadeStepPerUpdate = 5;
static const int kDigitZ = 21;

// A pressed state lasts while its button fades. The handled states keep the effects from being
// applied again on later updates, until opening or removal returns to waiting.
enum {
	kAnswerWaiting = 0,
	kAnswerYesPressed = 1,
	kAnswerNoPressed = 2,
	kAnswerYesHandled = 3,
	kAnswerNoHandled = 4,
};

enum { kTouchNone = 0,
	kTouchYes = 1,
	kTouchNo = 2 };

static eng::Vec2 Centre() {
	const eng::Size visible = eng::Director::Get()->GetVisibleSize();
	return eng::Vec2( visible.width / 2.0f, visible.height / 2.0f );
}

static std::string DigitPicture( int digit ) {
	return hud::DigitPicture( "textures/suji/wl%d.png", digit );
}

bool InfoWindow::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_DimOpacity = 0.0f;
	m_Closing = false;
	m_FadeAlpha = 255;
	m_TouchType = kTouchNone;
	m_AnswerState = kAnswerWaiting;
	m_TextNumber = 0;
	if ( GameData::GetInfoTextNumber() == GameData::kAskSave ) {
		GameData::SetSaveDifficult( GameData::GetDifficult() != GameData::kEasy );
	}
	SetTouchEnabled( true, 0 );
	ScheduleUpdate();
	return true;
}

// A sprite at the visible centre, set apart by its anchor, folded to zero height.
static eng::Sprite *AddFolded( eng::Layer *layer, const std::string &path, float ax, float ay, float sx, int z ) {
	eng::Sprite *sprite = eng::Sprite::Create( path );
	sprite->SetPosition( Centre() );
	sprite->SetAnchorPoint( eng::Vec2( ax, ay ) );
	sprite->SetScale( sx, 0.0f );
	layer->AddChild( sprite, z );
	return sprite;
}

void InfoWindow::CreateSprites( int number ) {
	const float w = hud::WidthMag();
	const float h = hud::HeightMag();
	// Each sprite is made only if its pointer is null, so opening an already open window adds no
	// duplicates, and stage digits kept from an earlier question are used again.
	if ( m_DimSprite == nullptr ) {
		m_DimSprite = eng::Sprite::Create( "textures/fade/fade.png" );
		m_DimSprite->SetPosition( Centre() );
		m_DimSprite->SetScale( wiWIDTH_SIZE * w, wiHEIGHT_SIZE * h );
		m_DimSprite->SetOpacity( static_cast<int>( m_DimOpacity ) );
		AddChild( m_DimSprite, 0 );
	}
	if ( m_WindowSprite == nullptr ) {
		m_WindowSprite = AddFolded( this, "textures/info/infoWindow.png", 0.5f, 0.5f, 0.8f * w, 0 );
	}
	if ( m_TextSprite == nullptr ) {
		m_TextNumber = number;
		char path[64];
		snprintf( path, sizeof( path ), "textures/info/infoText%02d.png", number );
		// The quit question shows no stage or score, so its text sits nearer the middle: 0.05 of
		// its height above the centre instead of 0.2.
		const float anchorY = number == GameData::kAskQuit ? 0.45f : 0.3f;
		m_TextSprite = AddFolded( this, Localize::Path( path ), 0.5f, anchorY, 0.8f * w, 0 );
	}
	if ( m_CautionSprite == nullptr && GameData::GetInfoTextNumber() == GameData::kAskContinue ) {
		m_CautionSprite = AddFolded( this, Localize::Path( "textures/info/caution.png" ), 0.5f, 1.3f, 0.8f * w, 0 );
	}
	if ( m_YesButton == nullptr ) {
		m_YesButton = AddFolded( this, Localize::Path( "textures/button/menu_yes.png" ), 1.3f, 3.0f, 0.8f * w, 0 );
	}
	if ( m_NoButton == nullptr ) {
		m_NoButton = AddFolded( this, Localize::Path( "textures/button/menu_no.png" ), -0.2f, 3.0f, 0.8f * w, 0 );
	}
	// Tests the number stored with the text sprite, as GatherScaled does, so both agree on which
	// sprites must exist.
	if ( m_TextNumber == GameData::kAskQuit ) {
		return;
	}
	if ( m_StageLabel == nullptr ) {
		m_StageLabel = AddFolded( this, Localize::Path( "textures/info/clearstagetext.png" ), 0.6f, -1.4f, 0.8f * w, 0 );
	}
	if ( m_ScoreLabel == nullptr ) {
		m_ScoreLabel = AddFolded( this, Localize::Path( "textures/info/clearscoretext.png" ), 0.6f, -0.4f, 0.8f * w, 0 );
	}
	if ( m_DifficultyLabel == nullptr ) {
		m_DifficultyLabel = AddFolded( this, Localize::Path( "textures/info/difficulttext.png" ), 0.6f, 0.6f, 0.8f * w, 0 );
	}
	if ( m_DifficultySprite == nullptr ) {
		// The save question shows the difficulty being played, the others the saved one.
		const bool hard = GameData::GetInfoTextNumber() != GameData::kAskSave ? GameData::GetSaveDifficult()
																			  : GameData::GetDifficult() != GameData::kEasy;
		const char *path = hard ? "textures/info/hardtext.png" : "textures/info/easytext.png";
		m_DifficultySprite = AddFolded( this, Localize::Path( path ), 0.45f, 0.6f, 0.8f * w, 0 );
	}
	for ( int i = 0; i < kScoreDigits; i++ ) {
		if ( m_ScoreDigits[i] == nullptr ) {
			// Index 0 is the units digit, furthest right at anchor -3.5; each higher digit stands
			// 0.6 of a width further left.
			m_ScoreDigits[i] = AddFolded( this, DigitPicture( 0 ), 0.6f * i - 3.5f, -0.4f, 0.6f * w, kDigitZ );
			m_ScoreDigits[i]->SetScale( 0.6f * w, 0.8f * h );
		}
	}
	for ( int j = 0; j < kStageDigits; j++ ) {
		if ( m_StageDigits[j] == nullptr ) {
			m_StageDigits[j] = AddFolded( this, DigitPicture( 0 ), 0.6f * j - 3.5f, -1.4f, 0.6f * w, kDigitZ );
			m_StageDigits[j]->SetScale( 0.6f * w, 0.8f * h );
		}
	}
}

// Units first; leading zeros are hidden, and 0 shows a single 0.
void InfoWindow::ShowDigits( eng::Sprite *const *digits, int count, int value ) {
	for ( int i = 0; i < count; i++ ) {
		digits[i]->SetTexture( DigitPicture( value % 10 ) );
		// The test comes before the division, so zeros inside a number stay visible: 1205 shows 5,
		// 0, 2, 1 and hides the rest. Digits beyond count are dropped.
		digits[i]->SetVisible( value > 0 || i == 0 );
		value /= 10;
	}
}

// Needs CreateSprites to have run, because apart from the caution the pointers are not checked for
// null.
int InfoWindow::GatherScaled( eng::Sprite **out ) const {
	int n = 0;
	out[n++] = m_WindowSprite;
	out[n++] = m_TextSprite;
	out[n++] = m_YesButton;
	out[n++] = m_NoButton;
	if ( m_TextNumber == GameData::kAskQuit ) {
		return n;
	}
	out[n++] = m_StageLabel;
	out[n++] = m_ScoreLabel;
	out[n++] = m_DifficultyLabel;
	out[n++] = m_DifficultySprite;
	if ( m_CautionSprite != nullptr ) {
		out[n++] = m_CautionSprite;
	}
	for ( int i = 0; i < kScoreDigits; i++ ) {
		out[n++] = m_ScoreDigits[i];
	}
	for ( int j = 0; j < kStageDigits; j++ ) {
		out[n++] = m_StageDigits[j];
	}
	return n;
}

// Must hold everything GatherScaled can write: 4 common sprites, 4 labels, the caution, 10 score
// digits and 2 stage digits make 21.
static const int kMaxScaled = 32;

void InfoWindow::InfoWindowOpen( int number ) {
	if ( m_Closing ) {
		// Asked again before the last close finished: finish it now, so the
		// new question gets its own text and captions.
		RemoveSprites();
	}
	CreateSprites( number );
	if ( m_TextNumber != GameData::kAskQuit ) {
		int score = GameData::GetScore();
		if ( score > kMaxScoreShown ) {
			score = kMaxScoreShown;
		}
		// A loaded save already holds the next level.
		const int stage = GameData::GetInfoTextNumber() == GameData::kAskSave ? GameData::GetLevel() + 1 : GameData::GetLevel();
		ShowDigits( m_ScoreDigits, kScoreDigits, score );
		ShowDigits( m_StageDigits, kStageDigits, stage );
	}
	const float w = hud::WidthMag();
	const float h = hud::HeightMag();
	m_DimSprite->RunAction( new eng::FadeTo( kOpenSeconds, kDimOpenOpacity ) );
	eng::Sprite *scaled[kMaxScaled];
	const int count = GatherScaled( scaled );
	for ( int i = 0; i < count; i++ ) {
		const float sy = scaled[i] == m_WindowSprite ? 1.0f * h : 0.8f * h;
		scaled[i]->RunAction( new eng::ScaleTo( kOpenSeconds, 0.8f * w, sy ) );
	}
	// A fresh opening forgets any earlier press and restores the full alpha that FadePressed
	// counts down from.
	m_TouchType = kTouchNone;
	m_AnswerState = kAnswerWaiting;
	m_FadeAlpha = 255;
}

void InfoWindow::InfoWindowClose() {
	if ( m_DimSprite == nullptr ) {
		return; // nothing is open
	}
	const float w = hud::WidthMag();
	// The dimmer fades over the same time as the sprites fold, which lets Update use its opacity
	// as the sign that closing is done.
	m_DimSprite->RunAction( new eng::FadeTo( kOpenSeconds, 0 ) );
	eng::Sprite *scaled[kMaxScaled];
	const int count = GatherScaled( scaled );
	for ( int i = 0; i < count; i++ ) {
		scaled[i]->RunAction( new eng::ScaleTo( kOpenSeconds, 0.8f * w, 0.0f ) );
	}
	m_Closing = true;
}

// One step of the pressed button's fade; true once it has finished.
bool InfoWindow::FadePressed( eng::Sprite *button ) {
	bool finished = false;
	// From 255 in steps of 5, 51 calls reach 0 and the 52nd reports the end. Both buttons can
	// share m_FadeAlpha because only one answer state is active at a time.
	if ( m_FadeAlpha > 0 ) {
		m_FadeAlpha -= kFadeStepPerUpdate;
	} else {
		m_FadeAlpha = 0;
		finished = true;
	}
	button->SetOpacity( m_FadeAlpha );
	return finished;
}

void InfoWindow::Update( float dt ) {
	(void)dt;
	// The state is tested first, so FadePressed advances only for the button that was pressed.
	if ( m_AnswerState == kAnswerYesPressed && FadePressed( m_YesButton ) ) {
		// The question is read again here; the scene passes the same number to the opening.
		const int question = GameData::GetInfoTextNumber();
		// The quit question needs no branch here, since its answer was already posted on release.
		if ( question == GameData::kAskSave ) {
			GameData::SaveSetSaveData();
			GameData::SetStartGameFlag( GameData::kSaveToWipe );
		} else if ( question == GameData::kAskContinue ) {
			GameData::SetDifficult( GameData::GetSaveDifficult() );
			GameData::SetInfoAnser( GameData::kAnswerYes );
		}
		GameData::InfoWindowClose();
		m_AnswerState = kAnswerYesHandled;
	} else if ( m_AnswerState == kAnswerNoPressed && FadePressed( m_NoButton ) ) {
		GameData::InfoWindowClose();
		GameData::SetInfoAnser( GameData::kAnswerNo );
		m_AnswerState = kAnswerNoHandled;
	}
	// A newly made dimmer has opacity 0 too, so m_Closing is needed to tell the end of a close
	// from the start of an opening.
	if ( m_DimSprite != nullptr && m_DimSprite->GetOpacity() == 0 && m_Closing ) {
		RemoveSprites();
	}
}

// Everything but the stage digits, which stay folded and are reused.
void InfoWindow::RemoveSprites() {
	// Holds the addresses of the members so that the loop can null each one; CreateSprites relies
	// on null to build it again.
	eng::Sprite **owned[] = { &m_WindowSprite, &m_TextSprite, &m_DimSprite, &m_CautionSprite, &m_YesButton, &m_NoButton,
		&m_StageLabel, &m_ScoreLabel, &m_DifficultyLabel, &m_DifficultySprite };
	for ( eng::Sprite **sprite : owned ) {
		if ( *sprite != nullptr ) {
			RemoveChild( *sprite, true );
			*sprite = nullptr;
		}
	}
	for ( int i = 0; i < kScoreDigits; i++ ) {
		if ( m_ScoreDigits[i] != nullptr ) {
			RemoveChild( m_ScoreDigits[i], true );
			m_ScoreDigits[i] = nullptr;
		}
	}
	m_Closing = false;
	GameData::SetInfoAnser( GameData::kAnswerNone );
	m_AnswerState = kAnswerWaiting;
}

static bool Hits( const eng::Layer *layer, const eng::Sprite *button, const eng::Touch &touch ) {
	// The touch is converted to the layer's space, the one in which the bounding box of its child
	// is given.
	return button != nullptr && button->BoundingBox().ContainsPoint( layer->ConvertToNodeSpace( touch.location ) );
}

bool InfoWindow::TouchBegan( const eng::Touch &touch ) {
	// With no question up, the touch is declined and left to the layers below.
	if ( !GameData::CheckInfoWindow() ) {
		return false;
	}
	if ( m_WindowSprite == nullptr || m_AnswerState != kAnswerWaiting ) {
		return true; // claimed so that nothing below reacts, but ignored
	}
	if ( Hits( this, m_YesButton, touch ) ) {
		m_TouchType = kTouchYes;
	}
	if ( Hits( this, m_NoButton, touch ) ) {
		m_TouchType = kTouchNo;
	}
	return true;
}

void InfoWindow::TouchEnded( const eng::Touch &touch ) {
	if ( GameData::CheckInfoWindow() && m_WindowSprite != nullptr ) {
		const float h = hud::HeightMag();
		// An answer counts only if press and release hit the same button. TouchBegan sets
		// m_TouchType only while waiting, so a press made after the answer cannot give a second
		// one.
		if ( m_TouchType == kTouchYes && Hits( this, m_YesButton, touch ) ) {
			SoundControl::PlaySE( SoundControl::kSePush );
			m_AnswerState = kAnswerYesPressed;
			// Ends the unfolding if it is still running, so that only the hop moves the button
			// from here on.
			m_YesButton->StopAllActions();
			m_YesButton->RunAction( new eng::JumpTo( 0.5f, Centre(), 20.0f * h, 1 ) );
			// Posted at once, before the button has faded; the effects in Update follow only after
			// the fade.
			GameData::SetInfoAnser( GameData::kAnswerYes );
		} else if ( m_TouchType == kTouchNo && Hits( this, m_NoButton, touch ) ) {
			SoundControl::PlaySE( SoundControl::kSeCancel );
			m_AnswerState = kAnswerNoPressed;
			m_NoButton->StopAllActions();
			m_NoButton->RunAction( new eng::JumpTo( 0.5f, Centre(), 20.0f * h, 1 ) );
			GameData::SetInfoAnser( GameData::kAnswerNo );
		}
	}
	// Cleared on every release, so a press that slid off its button does not carry over to the
	// next touch.
	m_TouchType = kTouchNone;
}
