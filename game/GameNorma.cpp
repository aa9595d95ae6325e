/*
 * Shows the quota left for each colour, the connect number and the stage number, all polled from
 * GameData on every update. A stage runs through a state kept in GameData: intro, slide in, play,
 * slide out, with StageFlow told when the panel comes in and when it is out. The slides have no
 * timers; StageDrawStep reads sprite positions to learn that one has ended, so moving those
 * sprites from elsewhere would upset the cycle.
 */
#include "game/GameNorma.h"

#include "audio/SoundControl.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "state/StageFlow.h"
#include "ui/DesignSpace.h"

#include <algorithm>

namespace {

const char *const kBigDigit = "textures/suji/bigsuji%02d.png";
const char *const kQuotaDigit = "textures/suji/wl%d.png";
const char *const kGrayTip[GameNorma::kColours] = {
	"textures/tip/nezu_gray_tip00.png",
	"textures/tip/nezu_gray_tip01.png",
	"textures/tip/nezu_gray_tip02.png",
	"textures/tip/nezu_gray_tip03.png",
	"textures/tip/nezu_gray_tip04.png",
	"textures/tip/nezu_gray_tip05.png",
	"textures/tip/nezu_gray_tip09.png",
	"textures/tip/nezu_gray_tip07.png",
};
// All icons sit at one position and are spread only by these anchors, in columns of up to three:
// colours 0 to 2 share x 4.2, 3 to 5 share 1.5. One move target therefore carries the whole grid.
const eng::Vec2 kIconAnchor[GameNorma::kColours] = {
	{ 4.2f, 0.0f },
	{ 4.2f, 1.0f },
	{ 4.2f, 2.0f },
	{ 1.5f, 0.0f },
	{ 1.5f, 1.0f },
	{ 1.5f, 2.0f },
	{ -1.2f, 0.0f },
	{ -1.2f, 1.0f },
};
const eng::Vec2 kDigitAnchor[GameNorma::kColours] = {
	{ 3.7f, 0.0f },
	{ 3.7f, 1.1f },
	{ 3.7f, 2.2f },
	{ -0.8f, 0.0f },
	{ -0.8f, 1.1f },
	{ -0.8f, 2.2f },
	{ -5.3f, 0.0f },
	{ -5.3f, 1.1f },
};

constexpr float kSlide = 80.0f;

eng::Vec2 Above( const eng::Vec2 &p ) {
	return eng::Vec2( p.x, p.y + kSlide );
}

eng::Vec2 Below( const eng::Vec2 &p ) {
	return eng::Vec2( p.x, p.y - kSlide );
}

eng::Vec2 Point( const eng::Vec2 &design ) {
	return hud::DesignPoint( design.x, design.y );
}

eng::Sprite *AddAnchored( eng::Node *parent, const std::string &path, const eng::Vec2 &at, float sx, float sy,
	const eng::Vec2 &anchor, int z, int opacity ) {
	eng::Sprite *sprite = hud::AddSprite( parent, path, at.x, at.y, sx, sy, z, opacity );
	sprite->SetAnchorPoint( anchor );
	return sprite;
}

} // namespace

bool GameNorma::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	BuildFrame();
	BuildContent();
	// The display calls write textures into sprites, so both Build calls come first. Starting the
	// shown connect number and stage at -1 makes the first calls draw them.
	m_ShownConnect = -1;
	NormaBanishUpdate();
	m_ShownStage = -1;
	NormaStageUpdate();
	for ( int i = 0; i < kColours; ++i ) {
		// The digits were built as a lone 0, so a quota of 0 already matches what is shown.
		m_ShownNorma[i] = 0;
	}
	QuotaDisplay();
	BottomStageDisplay();
	StageFlow::PanelCreated();
	ScheduleUpdate();
	return true;
}

void GameNorma::BuildFrame() {
	m_Back = hud::AddSprite( this, "textures/fade/fade.png", 250.0f, 480.0f, 11.0f, 8.0f, 1, 120 );
	hud::AddSprite( this, "textures/frame/kakomi_bar02.png", 158.0f, 547.0f, 1.0f, 1.0f, 0 );
	hud::AddSprite( this, "textures/frame/kakomi_bar02.png", 342.0f, 547.0f, 1.0f, 1.0f, 0 )->SetFlipX( true );
	hud::AddSprite( this, "textures/frame/kakomi_bar00.png", 250.0f, 547.0f, 11.0f, 1.0f, 0 );
	hud::AddSprite( this, "textures/frame/kakomi_bar00.png", 250.0f, 410.0f, 11.0f, 1.0f, 2 );
	hud::AddSprite( this, "textures/frame/kakomi_bar01.png", 158.0f, 480.0f, 1.0f, 7.5f, 0 );
	hud::AddSprite( this, "textures/frame/kakomi_bar01.png", 342.0f, 480.0f, 1.0f, 7.5f, 0 );
	hud::AddSprite( this, "textures/frame/kakomi_bar03.png", 158.0f, 411.0f, 1.0f, 1.0f, 2 );
	hud::AddSprite( this, "textures/frame/kakomi_bar03.png", 342.0f, 411.0f, 1.0f, 1.0f, 2 )->SetFlipX( true );
}

void GameNorma::BuildContent() {
	// Every slid sprite starts 80 above its rest position, transparent.
	const eng::Vec2 normaStart = Above( m_NormaPos );
	const eng::Vec2 stageStart = Above( m_StagePos );
	m_NormaText = AddAnchored( this, hud::TextPicture( "text/normatext.png" ), normaStart, 0.6f, 0.6f, { 1.0f, -0.8f }, 2, 0 );
	m_NormaTitle = AddAnchored( this, hud::TextPicture( "text/norma00.png" ), normaStart, 0.5f, 0.5f, { 0.5f, 0.45f }, 2, 0 );
	m_ConnectDigit = AddAnchored( this, hud::DigitPicture( kBigDigit, 4 ), normaStart, 0.6f, 0.8f, { 4.0f, -0.9f }, 2, 0 );
	m_StageLabel = AddAnchored( this, hud::TextPicture( "text/stagetext.png" ), stageStart, 0.7f, 0.7f, { 0.5f, 0.5f }, 2, 0 );
	// The label and its digits stay hidden, yet their slide still times the intro: StageDrawStep
	// waits for this label to reach its exit.
	m_StageLabel->SetVisible( false );
	for ( int i = 0; i < 2; ++i ) {
		m_StageDigits[i] = AddAnchored( this, hud::DigitPicture( kBigDigit, 0 ), stageStart, 0.6f, 0.8f,
			{ 0.9f * i - 2.0f, 0.6f }, 2, 0 );
		m_StageDigits[i]->SetVisible( false );
	}
	for ( int c = 0; c < kColours; ++c ) {
		m_Icons[c] = AddAnchored( this, GameData::GetTipFileName( c ), normaStart, 0.16f, 0.16f, kIconAnchor[c], 2, 0 );
		m_GrayIcons[c] = AddAnchored( this, kGrayTip[c], normaStart, 0.16f, 0.16f, kIconAnchor[c], 2, 0 );
		for ( int j = 0; j < kQuotaDigits; ++j ) {
			// Place 0 is the ones. Each higher place adds 0.6 to the anchor, so for colour 0 they
			// run 3.7, 4.3 and so on.
			const eng::Vec2 anchor( kDigitAnchor[c].x + 0.6f * j, kDigitAnchor[c].y );
			m_NormaDigits[c][j] = AddAnchored( this, hud::DigitPicture( kQuotaDigit, 0 ), normaStart, 0.4f, 0.6f, anchor, 2, 0 );
			m_NormaDigits[c][j]->SetVisible( j == 0 );
		}
	}
	m_BottomStageLabel = hud::AddSprite( this, hud::TextPicture( "text/stagetext.png" ), 80.0f, 50.0f, 0.5f, 0.5f, 20 );
	for ( int j = 0; j < 2; ++j ) {
		m_BottomStageDigits[j] = AddAnchored( this, hud::DigitPicture( kBigDigit, 0 ), { 80.0f, 50.0f }, 0.5f, 0.6f,
			{ j - 1.8f, 0.6f }, 20, 255 );
	}
}

void GameNorma::Update( float dt ) {
	(void)dt;
	NormaBanishUpdate();
	NormaStageUpdate();
	StageDrawStep();
	QuotaDisplay();
	BottomStageDisplay();
}

// There is room for one digit, so numbers above 9 show as 9 and negative ones as 0. The unclamped
// number is what gets remembered and compared.
void GameNorma::NormaBanishUpdate() {
	const int connect = GameData::GetTipConnectNum();
	if ( connect != m_ShownConnect ) {
		m_ConnectDigit->SetTexture( hud::DigitPicture( kBigDigit, std::clamp( connect, 0, 9 ) ) );
		m_ShownConnect = connect;
	}
}

// Levels count from 0, stages from 1. Going from stage 11 to 12 gives only the ones digit a new
// texture; the first call, with nothing shown yet, sets both.
void GameNorma::NormaStageUpdate() {
	const int stage = GameData::GetLevel() + 1;
	if ( stage == m_ShownStage ) {
		return;
	}
	const int oldStage = std::max( m_ShownStage, 0 );
	const int newDigits[2] = { stage % 10, ( stage / 10 ) % 10 };
	const int oldDigits[2] = { oldStage % 10, ( oldStage / 10 ) % 10 };
	for ( int i = 0; i < 2; ++i ) {
		if ( m_ShownStage < 0 || newDigits[i] != oldDigits[i] ) {
			m_StageDigits[i]->SetTexture( hud::DigitPicture( kBigDigit, std::max( newDigits[i], 0 ) ) );
		}
	}
	m_ShownStage = stage;
}

// Takes 3.5 seconds: one to slide in, 1.5 at rest, and one to slide out below. The middle fade
// goes to the opacity already reached, so it serves as a pause.
void GameNorma::StartIntro() {
	eng::Sprite *const parts[3] = { m_StageLabel, m_StageDigits[0], m_StageDigits[1] };
	for ( eng::Sprite *part : parts ) {
		part->RunAction( new eng::Sequence( { new eng::Spawn( { new eng::MoveTo( 1.0f, Point( m_StagePos ) ), new eng::FadeTo( 1.0f, 255 ) } ),
			new eng::FadeTo( 1.5f, 255 ),
			new eng::Spawn( { new eng::MoveTo( 1.0f, Point( Below( m_StagePos ) ) ), new eng::FadeTo( 1.0f, 0 ) } ) } ) );
	}
}

// Every sprite moves for the same second and only the fades differ, so the arrival of m_NormaText
// can stand for the whole panel.
void GameNorma::SlideContent( bool in ) {
	const eng::Vec2 target = Point( in ? m_NormaPos : Below( m_NormaPos ) );
	const int opacity = in ? 255 : 0;
	auto slide = [&]( eng::Sprite *sprite, float fade ) {
		sprite->RunAction( new eng::Spawn( { new eng::MoveTo( 1.0f, target ), new eng::FadeTo( fade, opacity ) } ) );
	};
	// On the way out the icons and digits fade a little before the texts.
	const float iconFade = in ? 1.0f : 0.8f;
	slide( m_NormaText, 1.0f );
	slide( m_NormaTitle, 1.0f );
	slide( m_ConnectDigit, 1.0f );
	for ( int c = 0; c < kColours; ++c ) {
		slide( m_Icons[c], iconFade );
		slide( m_GrayIcons[c], iconFade );
		for ( eng::Sprite *digit : m_NormaDigits[c] ) {
			slide( digit, iconFade );
		}
	}
}

void GameNorma::ResetSlid( eng::Sprite *sprite, const eng::Vec2 &rest ) {
	sprite->SetPosition( Point( Above( rest ) ) );
}

void GameNorma::StageDrawStep() {
	switch ( GameData::GetStageDrawState() ) {
		case GameData::kStageIntro:
			StartIntro();
			GameData::SetStageDrawState( GameData::kStageSlideIn );
			break;
		case GameData::kStageSlideIn:
			if ( m_StageLabel->GetPositionY() > Point( Below( m_StagePos ) ).y ) {
				break;
			}
			ResetSlid( m_StageLabel, m_StagePos );
			ResetSlid( m_StageDigits[0], m_StagePos );
			ResetSlid( m_StageDigits[1], m_StagePos );
			SlideContent( true );
			StageFlow::PanelIn();
			// Play begins as the slide in starts, not when it ends, so the content is still moving
			// at first.
			GameData::SetStageDrawState( GameData::kStagePlay );
			break;
		case GameData::kStagePlay:
			if ( StageFlow::Won() ) {
				SlideContent( false );
				SoundControl::PlaySE( SoundControl::kSeQuotaMet );
				GameData::SetStageDrawState( GameData::kStageSlideOut );
			}
			break;
		case GameData::kStageSlideOut: {
			if ( m_NormaText->GetPositionY() > Point( Below( m_NormaPos ) ).y ) {
				break;
			}
			// Besides preparing the next slide in, this lifts m_NormaText above its exit again.
			// The test before it then fails on the next update, so PanelOut is not reported twice
			// even if the state is still slide out.
			ResetSlid( m_NormaText, m_NormaPos );
			ResetSlid( m_NormaTitle, m_NormaPos );
			ResetSlid( m_ConnectDigit, m_NormaPos );
			for ( int c = 0; c < kColours; ++c ) {
				ResetSlid( m_Icons[c], m_NormaPos );
				ResetSlid( m_GrayIcons[c], m_NormaPos );
				for ( eng::Sprite *digit : m_NormaDigits[c] ) {
					ResetSlid( digit, m_NormaPos );
				}
			}
			// The panel only reports that it is out; the stage's rules say what comes next.
			StageFlow::PanelOut();
			break;
		}
		default:
			break;
	}
}

// A quota of 42 puts 2 in the ones and 4 in the tens, which leaves 0, so any further place is
// hidden. A quota of 0 still shows its ones digit.
void GameNorma::ShowQuota( int colour, int quota ) {
	const int n = std::clamp( quota, 0, kMaxShownQuota );
	if ( n == m_ShownNorma[colour] ) {
		return;
	}
	int rest = n;
	for ( int j = 0; j < kQuotaDigits; ++j ) {
		m_NormaDigits[colour][j]->SetTexture( hud::DigitPicture( kQuotaDigit, rest % 10 ) );
		// No leading zeros: a place shows when it is the ones or something is left there.
		m_NormaDigits[colour][j]->SetVisible( j == 0 || rest > 0 );
		rest /= 10;
	}
	m_ShownNorma[colour] = n;
}

// Colours numbered from GetTipColorNum upwards are out of play and hidden entirely. ShowQuota
// skips an unchanged number and never stores one below 0, so the -1 stored here makes it redraw
// the hidden digits later.
void GameNorma::QuotaDisplay() {
	const int colours = GameData::GetTipColorNum();
	for ( int c = 0; c < kColours; ++c ) {
		const bool inPlay = c < colours;
		m_Icons[c]->SetVisible( inPlay );
		if ( !inPlay ) {
			m_GrayIcons[c]->SetVisible( false );
			for ( eng::Sprite *digit : m_NormaDigits[c] ) {
				digit->SetVisible( false );
			}
			// Shown again in full when the colour comes into play.
			m_ShownNorma[c] = -1;
			continue;
		}
		const int quota = GameData::GetTipNormaNum( c );
		// The grey copy shares the icon's place and size and marks a colour whose quota is exactly
		// 0.
		m_GrayIcons[c]->SetVisible( quota == 0 );
		ShowQuota( c, quota );
	}
}

void GameNorma::BottomStageDisplay() {
	const int stage = GameData::GetLevel() + 1;
	// Adding 10 keeps the picture number within 0 to 9 even for a negative stage: -3 gives 7.
	const int ones = ( ( stage % 10 ) + 10 ) % 10;
	const int tens = ( ( ( stage / 10 ) % 10 ) + 10 ) % 10;
	m_BottomStageDigits[0]->SetTexture( hud::DigitPicture( kBigDigit, ones ) );
	m_BottomStageDigits[1]->SetTexture( hud::DigitPicture( kBigDigit, tens ) );
	m_BottomStageDigits[1]->SetVisible( stage >= 10 );
}
