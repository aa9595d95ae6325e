/*
 * Runs the title screen: a logo, five buttons and an intro that plays when GameData's start-title
 * flag is not yet set. Opacity doubles as the intro's clock: action sequences set marker values,
 * and Update reads them to start the smoke, the flash with its stars and the bob, while
 * m_EffectTime keeps each from starting twice. Once the start button's opacity is 255 touches
 * reach the buttons; before that, lifting a touch skips the intro. A push on start, credit or
 * option sets m_PushIndex, which Update passes to menu::StepPushFade to carry it on to the final
 * index.
 */
#include "screens/HomeMenu.h"

#include "audio/SoundControl.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "host/HostActivity.h"
#include "state/GameData.h"
#include "state/Localize.h"
#include "ui/DesignSpace.h"
#include "ui/MenuHelpers.h"

#include <cmath>
#include <cstdlib>

namespace {

struct ButtonPlace {
	const char *picture;
	float restX, restY;
	float startX; // off-screen start of the slide-in
};

// Indexed by HomeMenu::Button; slot 0 is unused.
const ButtonPlace kButtons[HomeMenu::kButtonCount] = {
	{ "", 0.0f, 0.0f, 0.0f },
	{ "textures/button/menu_hajimeru.png", 240.0f, 230.0f, -100.0f },
	{ "textures/button/menu_shotdown.png", 265.0f, 115.0f, 500.0f },
	{ "textures/button/menu_credit.png", 240.0f, 170.0f, -100.0f },
	{ "textures/option/menu_option.png", 265.0f, 300.0f, -100.0f },
	{ "textures/button/menu_help.png", 265.0f, 350.0f, -100.0f },
};

const float kLogoX = 180.0f;
const float kLogoY = 520.0f;
const float kLogoScale = 0.8f;

// The logo's opacity marks the intro's phase: the per-frame step starts the
// next effect when it sees one of these values.
const int kLogoResting = 250;
// The markers lie next to each other near full opacity, so stepping through them hardly changes
// how the logo looks.
const int kLogoFirstLanding = 251;
const int kLogoSecondLanding = 252;
const int kLogoThirdLanding = 253;
const int kLogoPause = 254;
const int kLogoDone = 255;

const int kReady = 255; // the start button's opacity once the menu takes touches

const eng::Color3 kGrey( 150, 150, 150 );
const eng::Color3 kSecondSmog( 240, 240, 240 );
const eng::Color3 kStarColours[7] = {
	eng::Color3( 250, 150, 150 ),
	eng::Color3( 150, 150, 250 ),
	eng::Color3( 250, 250, 150 ),
	eng::Color3( 150, 250, 250 ),
	eng::Color3( 250, 150, 250 ),
	eng::Color3( 250, 200, 150 ),
	eng::Color3( 250, 150, 200 ),
};

} // namespace

bool HomeMenu::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_TouchType = kNone;
	m_PushIndex = kPushIdle;
	m_FadeAlpha = 255;
	m_LogoSettled = false;

	// Has to run before the flag is set further down: menuSetOn reads the same flag, and would
	// otherwise put the buttons at rest during the first intro.
	menuSetOn( 0 );

	m_TitleLogo = hud::AddSprite( this, Localize::Path( "textures/logo/titlelogo.png" ), kLogoX, kLogoY,
		kLogoScale, kLogoScale, 0 );
	m_TitleLogo->SetOpacity( kLogoResting );
	m_MakerLogo = hud::AddSprite( this, "textures/logo/corplation.png", 180.0f, 70.0f, kLogoScale, kLogoScale, 0 );
	m_MakerLogo->SetOpacity( 255 );

	// Without the intro the logo stays at opacity 250, which matches none of the markers Update
	// looks for, so no effect starts.
	if ( GameData::GetStartTitleFlag() ) {
		StartBob();
		m_LogoSettled = true;
	} else {
		const float h = hud::HeightMag();
		m_TitleLogo->SetPosition( hud::DesignPoint( kLogoX, -30.0f ) );
		// The zero-length fades set a marker between two moves: landings come at 0.7, 1.4 and 2.4
		// s. The logo is then squashed and restored in 0.4 s, and the fade from 253 to 254 serves
		// as a wait of 1.5 s, so kLogoDone comes at about 4.3 s.
		m_TitleLogo->RunAction( new eng::Sequence( {
			new eng::JumpTo( 0.7f, hud::DesignPoint( 100.0f, 220.0f ), 160.0f * h, 1 ),
			new eng::FadeTo( 0.0f, kLogoFirstLanding ),
			new eng::JumpTo( 0.7f, hud::DesignPoint( 300.0f, 420.0f ), 160.0f * h, 1 ),
			new eng::FadeTo( 0.0f, kLogoSecondLanding ),
			new eng::JumpTo( 1.0f, hud::DesignPoint( kLogoX, kLogoY ), 210.0f * h, 1 ),
			new eng::FadeTo( 0.0f, kLogoThirdLanding ),
			new eng::Spawn( {
				new eng::ScaleTo( 0.2f, 1.2f * hud::WidthMag(), 0.5f * h ),
				new eng::MoveTo( 0.2f, hud::DesignPoint( kLogoX, 500.0f ) ),
			} ),
			new eng::Spawn( {
				new eng::ScaleTo( 0.2f, kLogoScale * hud::WidthMag(), kLogoScale * h ),
				new eng::MoveTo( 0.2f, hud::DesignPoint( kLogoX, kLogoY ) ),
			} ),
			new eng::FadeTo( 1.5f, kLogoPause ),
			new eng::FadeTo( 0.0f, kLogoDone ),
		} ) );
		GameData::SetStartTitleFlag( true );
	}

	// Null marks a free slot; RemoveFadedEffects and LiveEffectCount rely on it.
	for ( eng::Sprite *&smog : m_Smog ) {
		smog = nullptr;
	}
	m_Flash = nullptr;
	for ( eng::Sprite *&star : m_Star ) {
		star = nullptr;
	}
	m_EffectTime = 0;

	SetTouchEnabled( true, 1 );
	ScheduleUpdate();
	return true;
}

// Creates the five buttons, either at rest and ready at once, or grey and off-screen with a
// slide-in queued.
void HomeMenu::menuSetOn( int unused ) {
	(void)unused;
	// The intro has been seen exactly when the logo will not play it again.
	const bool settled = GameData::GetStartTitleFlag();
	eng::Sprite **slots[kButtonCount] = { nullptr, &m_StartButton, &m_QuitButton, &m_CreditButton, &m_OptionButton,
		&m_HelpButton };
	for ( int b = kStart; b < kButtonCount; ++b ) {
		const ButtonPlace &place = kButtons[b];
		eng::Sprite *button = hud::AddSprite( this, Localize::Path( place.picture ), place.restX, place.restY,
			1.0f, 1.0f, 0 );
		*slots[b] = button;
		if ( settled ) {
			button->SetOpacity( 255 );
			continue;
		}
		// Quit comes in from the right, the others from the left.
		const float approach = b == kQuit ? 20.0f : -20.0f;
		// 254 is one below kReady, so PlaceButtons and the touch handlers leave the buttons alone
		// while they slide. The first fade, from 254 to 254, is a wait of 4.2 s. Quit then goes
		// from x 500 to 285 in 0.5 s and eases the last 20 units to 265. Start has the longest
		// tint, 0.5 s against 0.3 s, so it turns 255 last, at about 5.2 s, when the others are
		// already in place.
		button->SetOpacity( 254 );
		button->SetColor( kGrey );
		button->SetPosition( hud::DesignPoint( place.startX, place.restY ) );
		button->RunAction( new eng::Sequence( {
			new eng::FadeTo( 4.2f, 254 ),
			new eng::MoveTo( 0.5f, hud::DesignPoint( place.restX + approach, place.restY ) ),
			new eng::Spawn( {
				new eng::MoveTo( 0.3f, hud::DesignPoint( place.restX, place.restY ) ),
				new eng::TintTo( b == kStart ? 0.5f : 0.3f, eng::kWhite ),
			} ),
			new eng::FadeTo( 0.0f, 255 ),
		} ) );
	}
}

eng::Sprite *HomeMenu::GetButton( int button ) const {
	switch ( button ) {
		case kStart: return m_StartButton;
		case kQuit: return m_QuitButton;
		case kCredit: return m_CreditButton;
		case kOption: return m_OptionButton;
		case kHelp: return m_HelpButton;
		default: return nullptr;
	}
}

int HomeMenu::LiveEffectCount() const {
	int live = m_Flash != nullptr ? 1 : 0;
	for ( const eng::Sprite *smog : m_Smog ) {
		live += smog != nullptr ? 1 : 0;
	}
	for ( const eng::Sprite *star : m_Star ) {
		live += star != nullptr ? 1 : 0;
	}
	return live;
}

// The logo starts midway, at 520, so the first leg of 3.5 s covers 10 units up and the later ones
// 20, between 510 and 530. The action never ends by itself.
void HomeMenu::StartBob() {
	m_TitleLogo->SetPosition( hud::DesignPoint( kLogoX, kLogoY ) );
	m_TitleLogo->RunAction( new eng::RepeatForever( new eng::Sequence( {
		new eng::EaseOut( new eng::MoveTo( 3.5f, hud::DesignPoint( kLogoX, kLogoY + 10.0f ) ), 2.0f ),
		new eng::EaseOut( new eng::MoveTo( 3.5f, hud::DesignPoint( kLogoX, kLogoY - 10.0f ) ), 2.0f ),
	} ) ) );
}

void HomeMenu::Update( float dt ) {
	(void)dt;
	const int logo = m_TitleLogo->GetOpacity();
	// The opacity stays at kLogoDone from here on, so m_LogoSettled is what keeps the bob from
	// being started again in the next step.
	if ( !m_LogoSettled && logo == kLogoDone ) {
		StartBob();
		m_EffectTime = 4;
		m_LogoSettled = true;
	}
	// A marker stays on the logo for the whole of the next move, many steps long; m_EffectTime
	// lets the burst run in the first of them only. It also keeps the order, as each effect waits
	// for the number the one before it left.
	if ( logo == kLogoFirstLanding && m_EffectTime == 0 ) {
		SmogBurst( 100.0f, 220.0f, 0, false );
		m_EffectTime = 1;
	}
	if ( logo == kLogoSecondLanding && m_EffectTime == 1 ) {
		SmogBurst( 300.0f, 420.0f, 5, true );
		m_EffectTime = 2;
	}
	if ( logo == kLogoThirdLanding && m_EffectTime == 2 ) {
		FlashAndStars();
		m_EffectTime = 3;
	}
	RemoveFadedEffects();
	// During the slide-in PlaceButtons would overwrite the positions the actions set.
	if ( m_StartButton->GetOpacity() == kReady ) {
		PlaceButtons();
	}

	// Each row holds a fading index, the button that fades and the index that follows: 1 to 3 for
	// start, 5 to 6 for credit, 7 to 8 for option. Quit and help have no row, as they do not fade.
	menu::StepPushFade( m_PushIndex, m_FadeAlpha, {
													  { kPushStartFading, m_StartButton, kPushSelect },
													  { kPushCreditFading, m_CreditButton, kPushStaffRoll },
													  { kPushOptionFading, m_OptionButton, kPushOption },
												  } );
}

void HomeMenu::PlaceButtons() {
	for ( int b = kStart; b < kButtonCount; ++b ) {
		// While a button is held only that one is placed; with none held all return to rest.
		// Start, resting at (240, 230), is drawn at (241, 228) while held.
		if ( m_TouchType == kNone || m_TouchType == b ) {
			// The pressed look: one unit right and two down.
			const bool pressed = m_TouchType == b;
			GetButton( b )->SetPosition( hud::DesignPoint( kButtons[b].restX + ( pressed ? 1.0f : 0.0f ),
				kButtons[b].restY - ( pressed ? 2.0f : 0.0f ) ) );
		}
	}
}

// Fills five slots from firstSlot, 0 for the first landing and 5 for the second, so the second
// burst does not cut off the first. firstSlot + 4 has to stay below kSmogCount.
void HomeMenu::SmogBurst( float x, float y, int firstSlot, bool tinted ) {
	const float h = hud::HeightMag();
	for ( int k = 0; k < 5; ++k ) {
		const float spread = -10.0f + 5.0f * static_cast<float>( k );
		eng::Sprite *&slot = m_Smog[firstSlot + k];
		if ( slot != nullptr ) {
			RemoveChild( slot, true );
			slot = nullptr;
		}
		eng::Sprite *puff = eng::Sprite::Create( "textures/effect/smog.png" );
		puff->SetPosition( hud::DesignPoint( x, y ) );
		puff->SetScale( 0.0f );
		if ( tinted ) {
			puff->SetColor( kSecondSmog );
		}
		// Drawn into variables one by one, which fixes the order of the random numbers; inside the
		// nested calls below, C++ would leave the order of arguments open.
		const long a = lrand48() % 10;
		const long b = lrand48() % 40;
		const long c = lrand48() % 10;
		const long d = lrand48() % 10;
		AddChild( puff, 0 );
		// Spread runs from -10 to 10 over the five puffs: with a = 9 the first lands at x + 80 and
		// the last at x - 100. The scale is 0.5 to 1.4. Fade and jump both take 1 s, so a puff is
		// removed as it lands.
		puff->RunAction( new eng::Spawn( {
			new eng::FadeTo( 1.0f, 0 ),
			new eng::ScaleTo( 0.5f, static_cast<float>( c + 5 ) * 0.1f * hud::WidthMag(),
				static_cast<float>( d + 5 ) * 0.1f * h ),
			new eng::JumpTo( 1.0f,
				hud::DesignPoint( x - 10.0f - spread * static_cast<float>( a ), y + 20.0f - static_cast<float>( b ) ),
				-10.0f * h, 1 ),
		} ) );
		slot = puff;
	}
}

void HomeMenu::FlashAndStars() {
	const eng::Size visible = eng::Director::Get()->GetVisibleSize();
	if ( m_Flash != nullptr ) {
		RemoveChild( m_Flash, true );
	}
	m_Flash = eng::Sprite::Create( "textures/fade/whitefade.png" );
	m_Flash->SetPosition( hud::DesignPoint( 180.0f, 320.0f ) );
	m_Flash->SetScale( visible.width, visible.height );
	// Starts at 1, not 0: Update calls RemoveFadedEffects right after this in the same step, and
	// an opacity of 0 would remove the flash before it was seen.
	m_Flash->SetOpacity( 1 );
	AddChild( m_Flash, 0 );
	m_Flash->RunAction( new eng::Sequence( { new eng::FadeTo( 0.5f, 255 ), new eng::FadeTo( 0.7f, 0 ) } ) );

	for ( int i = 0; i < kStarCount; ++i ) {
		if ( m_Star[i] != nullptr ) {
			RemoveChild( m_Star[i], true );
		}
		eng::Sprite *star = eng::Sprite::Create( "textures/effect/star.png" );
		star->SetPosition( hud::DesignPoint( kLogoX, kLogoY ) );
		star->SetScale( 0.0f );
		star->SetOpacity( 255 );
		star->SetColor( kStarColours[lrand48() % 7] );
		AddChild( star, 0 );
		// Sixty stars at 0.1 radian apart reach 5.9, a little short of a full turn (6.28). The
		// targets lie on an ellipse of 540 by 1000 units around the logo: star 0 flies to (720,
		// 520).
		const float angle = 0.1f * static_cast<float>( i );
		const eng::Vec2 target = hud::DesignPoint( kLogoX + 540.0f * std::cos( angle ), kLogoY - 1000.0f * std::sin( angle ) );
		const float rate = static_cast<float>( lrand48() % 10 ) * 0.5f + 2.0f;
		// The spawn lasts as long as its longest part, the turn of 2.5 s, so a star rests at its
		// target for 0.5 s. The instant fade to 0 then marks it for RemoveFadedEffects.
		star->RunAction( new eng::Sequence( {
			new eng::Spawn( {
				new eng::ScaleTo( 0.3f, hud::WidthMag(), hud::HeightMag() ),
				new eng::EaseIn( new eng::MoveTo( 2.0f, target ), rate ),
				new eng::RotateBy( 2.5f, 360.0f ),
			} ),
			new eng::FadeTo( 0.0f, 0 ),
		} ) );
		m_Star[i] = star;
	}
}

// An opacity of 0 is the sign that an effect has finished. The slot is taken by reference and
// cleared along with the removal, so later steps do not touch a removed sprite.
void HomeMenu::RemoveFadedEffects() {
	auto removeIfFaded = [this]( eng::Sprite *&sprite ) {
		if ( sprite != nullptr && sprite->GetOpacity() == 0 ) {
			RemoveChild( sprite, true );
			sprite = nullptr;
		}
	};
	for ( eng::Sprite *&smog : m_Smog ) {
		removeIfFaded( smog );
	}
	removeIfFaded( m_Flash );
	for ( eng::Sprite *&star : m_Star ) {
		removeIfFaded( star );
	}
}

// Returns true even where no button can be chosen, since the lift of a touch during the intro is
// what skips it.
bool HomeMenu::TouchBegan( const eng::Touch &touch ) {
	if ( m_StartButton->GetOpacity() != kReady || m_PushIndex != kPushIdle ) {
		return true;
	}
	// A later box wins where boxes overlap.
	for ( int b = kStart; b < kButtonCount; ++b ) {
		if ( GetButton( b )->BoundingBox().ContainsPoint( touch.GetLocation() ) ) {
			m_TouchType = b;
		}
	}
	return true;
}

// A push counts on the lift, and only inside the box of the button the touch began on; sliding off
// before lifting cancels it. In a browser tab the lift's step runs inside the input handler, which
// lets the help page open.
void HomeMenu::TouchEnded( const eng::Touch &touch ) {
	if ( m_StartButton->GetOpacity() != kReady ) {
		SkipIntro();
		m_TouchType = kNone;
		return;
	}
	for ( int b = kStart; b < kButtonCount; ++b ) {
		eng::Sprite *button = GetButton( b );
		if ( b != m_TouchType || !button->BoundingBox().ContainsPoint( touch.GetLocation() ) ) {
			continue;
		}
		SoundControl::PlaySE( SoundControl::kSePush );
		switch ( b ) {
			case kStart: m_PushIndex = kPushStartFading; break;
			case kCredit: m_PushIndex = kPushCreditFading; break;
			case kOption: m_PushIndex = kPushOptionFading; break;
			// Quit leaves m_PushIndex alone and only asks; the scene sets kPushQuit after a yes.
			case kQuit:
				GameData::SetInfoTextNumbert( GameData::kAskQuit );
				GameData::InfoWindowOpen();
				break;
			case kHelp: OpenBrowserURL(); break;
			default: break;
		}
		if ( b == kStart || b == kCredit || b == kOption ) {
			menu::RunPressScale( button );
		}
	}
	m_TouchType = kNone;
}

void HomeMenu::SkipIntro() {
	// The running actions have to stop first, or they would go on to overwrite the position, scale
	// and opacity set below.
	m_TitleLogo->StopAllActions();
	m_TitleLogo->SetPosition( hud::DesignPoint( kLogoX, kLogoY ) );
	// The skip may come in the middle of the squash, so the scale is restored as well.
	hud::SetDesignScale( m_TitleLogo, kLogoScale, kLogoScale );
	m_TitleLogo->SetOpacity( kLogoDone );
	StartBob();
	for ( int b = kStart; b < kButtonCount; ++b ) {
		eng::Sprite *button = GetButton( b );
		button->StopAllActions();
		button->SetPosition( hud::DesignPoint( kButtons[b].restX, kButtons[b].restY ) );
		button->SetColor( eng::kWhite );
		// Makes the buttons ready for the next touch; the one that skipped the intro pushes
		// nothing, as TouchEnded returns right after.
		button->SetOpacity( 255 );
	}
	SoundControl::PlayBGM( SoundControl::kBgmTitle, true );
	// Update waits for 0, 1 or 2 before an effect, so 4 rules out those not yet started. Smoke or
	// stars already in flight finish and are removed as usual.
	m_EffectTime = 4;
	m_LogoSettled = true;
}

void HomeMenu::OpenBrowserURL() {
	HostActivity::LaunchUrl( HostActivity::HelpPageUrl() );
}
