/*
 * Runs the mode-select menu: touches pick a button or a difficulty, and Update turns those picks
 * into button positions, fades, tints and stored settings. Init builds the sprites from the game
 * data, and the presence of a save decides the layout. Start over and back fade out before their
 * final push index appears, while continue opens a question window whose answer Update polls. A
 * yes locks the menu, after which touches no longer select anything and the difficulty is no
 * longer written.
 */
#include "screens/SelectMenu.h"

#include "audio/SoundControl.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "state/Localize.h"
#include "ui/DesignSpace.h"
#include "ui/MenuHelpers.h"

namespace {

const eng::Vec2 kStartOverAlone( 180.0f, 410.0f );
const eng::Vec2 kStartOverBeside( 220.0f, 385.0f ); // when the continue button is there
const eng::Vec2 kFreePlayRest( 180.0f, 290.0f );
const eng::Vec2 kBackRest( 240.0f, 80.0f );
const eng::Vec2 kContinueRest( 140.0f, 425.0f );
const float kSmallButton = 0.6f;
const float kEasyX = 120.0f;
const float kHardX = 240.0f;
const float kDifficultyY = 175.0f;

const eng::Color3 kUnchosen( 150, 150, 150 );

const int kContinueQuestion = 1;

// `dx` and `dy` are design units added before scaling; PlaceButtons uses them for the pressed
// look.
void PlaceAt( eng::Sprite *sprite, const eng::Vec2 &design, float dx = 0.0f, float dy = 0.0f ) {
	sprite->SetPosition( hud::DesignPoint( design.x + dx, design.y + dy ) );
}

} // namespace

bool SelectMenu::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	SoundControl::PlayBGM( SoundControl::kBgmTitle, true );
	m_FadeAlpha = 255;
	m_TouchType = kNone;
	m_PushIndex = kPushIdle;
	m_Locked = false;
	// Starts equal to the stored difficulty, so the first Update sees no change and plays no
	// select sound.
	m_Difficulty = GameData::GetDifficult();
	menuSetOn( 0 );

	m_EasyButton = hud::AddSprite( this, Localize::Path( "textures/button/easybutton.png" ), kEasyX,
		kDifficultyY, 1.0f, 1.0f, 0 );
	m_HardButton = hud::AddSprite( this, Localize::Path( "textures/button/hardbutton.png" ), kHardX,
		kDifficultyY, 1.0f, 1.0f, 0 );
	// Needs both difficulty buttons to exist, so it comes after they are created.
	TintDifficulty();

	SetTouchEnabled( true, 1 );
	ScheduleUpdate();
	return true;
}

void SelectMenu::menuSetOn( int unused ) {
	(void)unused;
	m_NormalPanel = hud::AddSprite( this, Localize::Path( "textures/bg/modegroundnormal.png" ), 180.0f, 420.0f,
		1.0f, 1.0f, 0 );
	m_FreePanel = hud::AddSprite( this, Localize::Path( "textures/bg/modegroundendless.png" ), 180.0f, 300.0f,
		1.0f, 1.0f, 0 );
	m_StartOverButton = hud::AddSprite( this, Localize::Path( "textures/button/menu_hajimekara.png" ),
		kStartOverAlone.x, kStartOverAlone.y, kSmallButton, kSmallButton, 0 );
	m_FreePlayButton = hud::AddSprite( this, Localize::Path( "textures/button/menu_asobu.png" ), kFreePlayRest.x,
		kFreePlayRest.y, kSmallButton, kSmallButton, 0 );
	m_FreePlayButton->SetOpacity( 0 );
	m_BackButton = hud::AddSprite( this, Localize::Path( "textures/button/menu_modoru.png" ), kBackRest.x,
		kBackRest.y, 1.0f, 1.0f, 0 );
	// A null pointer here is the menu's record that there is no save; StartOverRest, PlaceButtons
	// and TouchBegan all depend on it.
	m_ContinueButton = nullptr;
	if ( GameData::GetSaveDataHit() ) {
		m_ContinueButton = hud::AddSprite( this, Localize::Path( "textures/button/menu_tudukikara.png" ),
			kContinueRest.x, kContinueRest.y, kSmallButton, kSmallButton, 0 );
		// Makes room for the continue button by moving start over from (180, 410) to (220, 385).
		PlaceAt( m_StartOverButton, kStartOverBeside );
	}
}

eng::Sprite *SelectMenu::GetButton( int button ) const {
	switch ( button ) {
		case kStartOver: return m_StartOverButton;
		case kFreePlay: return m_FreePlayButton;
		case kBack: return m_BackButton;
		case kContinue: return m_ContinueButton;
		default: return nullptr;
	}
}

eng::Vec2 SelectMenu::StartOverRest() const {
	return m_ContinueButton != nullptr ? kStartOverBeside : kStartOverAlone;
}

// Any value other than kEasy lights the hard button.
void SelectMenu::TintDifficulty() {
	m_EasyButton->SetColor( m_Difficulty == GameData::kEasy ? eng::kWhite : kUnchosen );
	m_HardButton->SetColor( m_Difficulty == GameData::kEasy ? kUnchosen : eng::kWhite );
}

// Works from fixed rest positions, so repeated steps cannot shift a button further. With nothing
// held all return to rest; otherwise only the held one moves.
void SelectMenu::PlaceButtons() {
	switch ( m_TouchType ) {
		case kNone:
			PlaceAt( m_StartOverButton, StartOverRest() );
			PlaceAt( m_FreePlayButton, kFreePlayRest );
			PlaceAt( m_BackButton, kBackRest );
			if ( m_ContinueButton != nullptr ) {
				PlaceAt( m_ContinueButton, kContinueRest );
			}
			break;
		case kStartOver: PlaceAt( m_StartOverButton, StartOverRest(), 0.0f, -2.0f ); break;
		case kFreePlay: PlaceAt( m_FreePlayButton, kFreePlayRest, 0.0f, -2.0f ); break;
		case kBack: PlaceAt( m_BackButton, kBackRest, 1.0f, -2.0f ); break;
		case kContinue:
			if ( m_ContinueButton != nullptr ) {
				PlaceAt( m_ContinueButton, kContinueRest, 0.0f, -2.0f );
			}
			break;
		default: break;
	}
}

void SelectMenu::Update( float dt ) {
	(void)dt;
	PlaceButtons();

	menu::StepPushFade( m_PushIndex, m_FadeAlpha, {
													  { kPushStartOverFading, m_StartOverButton, kPushStartOver },
													  { kPushFreePlayFading, m_FreePlayButton, kPushFreePlay },
													  { kPushBackFading, m_BackButton, kPushBack },
												  } );
	if ( m_PushIndex == kPushContinueAsked ) {
		m_PushIndex = kPushIdle;
	}
	// Nothing but Init clears the lock, so it outlasts the answer itself.
	if ( GameData::GetInfoAnser() == GameData::kAnswerYes ) {
		m_Locked = true;
	}
	// Once locked the menu stops writing its difficulty, so a continued game
	// keeps the saved one that the information window restored.
	if ( !m_Locked && GameData::GetDifficult() != m_Difficulty ) {
		// Reached once per change, because SetDifficult makes the two values equal again; tapping
		// the difficulty already chosen stays silent.
		TintDifficulty();
		SoundControl::PlaySE( SoundControl::kSeSelect );
		GameData::SetDifficult( m_Difficulty );
	}
}

bool SelectMenu::TouchBegan( const eng::Touch &touch ) {
	const eng::Vec2 &at = touch.GetLocation();
	if ( m_PushIndex == kPushIdle && !m_Locked ) {
		// The free play button is not tested: free play is not offered here.
		const int tested[3] = { kStartOver, kBack, kContinue };
		for ( const int b : tested ) {
			// Null for continue when there is no save, hence the test below.
			const eng::Sprite *button = GetButton( b );
			if ( button != nullptr && button->BoundingBox().ContainsPoint( at ) ) {
				m_TouchType = b;
			}
		}
	}
	// Checked apart from the push index, so the difficulty can still be switched while a pushed
	// button fades. Only m_Difficulty changes here; the tint, sound and stored value follow in
	// Update.
	if ( !m_Locked ) {
		if ( m_EasyButton->BoundingBox().ContainsPoint( at ) ) {
			m_Difficulty = GameData::kEasy;
		}
		if ( m_HardButton->BoundingBox().ContainsPoint( at ) ) {
			m_Difficulty = GameData::kHard;
		}
	}
	return true;
}

void SelectMenu::TouchEnded( const eng::Touch &touch ) {
	const eng::Vec2 &at = touch.GetLocation();
	// Null when no button was held. The release must also fall inside the same button, so sliding
	// off cancels the push.
	eng::Sprite *button = GetButton( m_TouchType );
	if ( button != nullptr && button->BoundingBox().ContainsPoint( at ) ) {
		switch ( m_TouchType ) {
			case kStartOver:
				SoundControl::PlaySE( SoundControl::kSePush );
				m_PushIndex = kPushStartOverFading;
				menu::RunPressScale( button );
				break;
			case kFreePlay:
				SoundControl::PlaySE( SoundControl::kSePush );
				m_PushIndex = kPushFreePlayFading;
				menu::RunPressScale( button );
				break;
			case kBack:
				SoundControl::PlaySE( SoundControl::kSeCancel );
				m_PushIndex = kPushBackFading;
				menu::RunPressScale( button );
				break;
			// Does not fade: the push index lasts one step, and the player's choice comes back
			// through GetInfoAnser.
			case kContinue:
				SoundControl::PlaySE( SoundControl::kSePush );
				m_PushIndex = kPushContinueAsked;
				GameData::SetInfoTextNumbert( kContinueQuestion );
				GameData::InfoWindowOpen();
				break;
			default: break;
		}
	}
	// Runs on every release so that the next Update returns the buttons to rest.
	m_TouchType = kNone;
}
