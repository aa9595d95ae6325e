/*
 * Shows the figures of a finished run and turns touches into a push index that other code can
 * read. Init builds the sprites through menuSetOn, and their own timed actions then animate them
 * with no help from Update. The title button's opacity gates input: until it reaches 255, about 3
 * s in, touches are ignored and Update leaves the buttons where they were built. From then on
 * TouchBegan notes the pressed button in m_TouchType, Update moves it to its pressed place, and
 * TouchEnded sets m_PushIndex, which Update carries on to a final value or back to idle.
 */
#include "screens/ResultMenu.h"

#include "audio/SoundControl.h"
#include "engine/Action.h"
#include "engine/Clock.h"
#include "engine/Sprite.h"
#include "host/HostActivity.h"
#include "state/GameData.h"
#include "state/Localize.h"
#include "state/StageRules.h"
#include "ui/DesignSpace.h"
#include "ui/MenuHelpers.h"
#include "ui/PostText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The caps keep values within their digit rows: 9999 fills the four count digits, and the score
// stops at eight digits although ten sprites are built. kBarCap limits only a bar's length, so a
// count of 700 draws the bar of 500 but still reads 700.
const int kScoreCap = 99999999;
const int kCountCap = 9999;
const int kBarCap = 500;

// Places are in design units, 360 x 640, with y growing upwards. A title button on its own sits in
// the middle at 180; beside the continue button it moves right to 230.
const float kButtonY = 90.0f;
const float kContinueX = 110.0f;
const float kTitleBesideX = 230.0f;
const float kTitleAloneX = 180.0f;
const float kSaveX = 180.0f;
const float kTweetX = 320.0f;
const float kTweetScale = 0.2f;

// Everything but the figures waits this long and then fades in over 0.5 s.
const float kRevealWait = 2.5f;
const float kRevealTime = 0.5f;

// 722 is above the 640-unit top of the design space, so the big figures wait out of sight before
// they drop.
const float kDropStartY = 722.0f;
const float kScoreRowY = 582.0f;
const float kStageRowY = 532.0f;
const float kBoxRowY = 402.0f;

// One colour's row in the table. `unitsX` is where its units digit comes to rest, and `delay` is
// the time in seconds before its icon drops.
struct ColourRow {
	float iconX, barX, unitsX, y;
	eng::Color3 bar;
	float delay;
};

// Row i belongs to colour i, the same index GetTipBanishNum and GetTipFileName take, so the order
// must not change on its own. The delays grow by 0.1 s down each column, and the right column runs
// 0.1 s behind the left.
const ColourRow kRows[ResultMenu::kColours] = {
	{ 40.0f, 65.0f, 155.0f, 340.0f, eng::Color3( 225, 0, 0 ), 1.1f },
	{ 40.0f, 65.0f, 155.0f, 280.0f, eng::Color3( 0, 0, 225 ), 1.2f },
	{ 40.0f, 65.0f, 155.0f, 220.0f, eng::Color3( 0, 225, 0 ), 1.3f },
	{ 40.0f, 65.0f, 155.0f, 160.0f, eng::Color3( 235, 235, 0 ), 1.4f },
	{ 210.0f, 235.0f, 330.0f, 340.0f, eng::Color3( 185, 0, 235 ), 1.2f },
	{ 210.0f, 235.0f, 330.0f, 280.0f, eng::Color3( 225, 185, 0 ), 1.3f },
	{ 210.0f, 235.0f, 330.0f, 220.0f, eng::Color3( 235, 100, 175 ), 1.4f },
	{ 210.0f, 235.0f, 330.0f, 160.0f, eng::Color3( 85, 55, 55 ), 1.5f },
};

// BackgroundIndex picks by position: 0 to 11 are the first span's pool, 12 and 13 the second's,
// and 14, 15 and 16 have one span each. A change in length must also reach the 17 in
// BackgroundIndex and in GetBackFileName.
const char *const kGallery[17] = {
	"textures/gallery/grinnezu.png",
	"textures/gallery/debunezu.png",
	"textures/gallery/armornezu.png",
	"textures/gallery/robonezu.png",
	"textures/gallery/robonezu_02.png",
	"textures/gallery/robonezu_03.png",
	"textures/gallery/nezu_00.png",
	"textures/gallery/nezu_01.png",
	"textures/gallery/nezu_02.png",
	"textures/gallery/nezu_03.png",
	"textures/gallery/nezu_04.png",
	"textures/gallery/nezu_05.png",
	"textures/gallery/zakonezu.png",
	"textures/gallery/erugar.png",
	"textures/gallery/miria.png",
	"textures/gallery/miria2.png",
	"textures/gallery/oujiback.png",
};

// The results' gallery picture by the span of checkpoints the level is in:
// a random one of the first twelve up to the first checkpoint, one of two
// up to the second, then one each, and any of them past the fifth.
int BackgroundIndex( int level ) {
	// A negative level counts as 0. lrand48 never returns a negative number, so each remainder is
	// a valid index into kGallery.
	switch ( std::max( level, 0 ) / StageRules::kCheckpointPeriod ) {
		case 0: return static_cast<int>( lrand48() % 12 );
		case 1: return 12 + static_cast<int>( lrand48() % 2 );
		case 2: return 14;
		case 3: return 15;
		case 4: return 16;
		default: return static_cast<int>( lrand48() % 17 );
	}
}

// Waits, then fades in with the rest of the screen's furniture.
void RunReveal( eng::Sprite *sprite ) {
	// The first FadeTo works as a wait only because the sprite is already at opacity 0. Callers
	// must set that first, or the sprite would be seen fading out for 2.5 s.
	sprite->RunAction( new eng::Sequence( {
		new eng::FadeTo( kRevealWait, 0 ),
		new eng::FadeTo( kRevealTime, 255 ),
	} ) );
}

// Waits, drops to its row and bounces once.
void RunDrop( eng::Sprite *sprite, float wait, float x, float y, float bounce ) {
	// MoveTo starts from wherever the sprite is, so the caller places it above the screen
	// beforehand. The fall and bounce take 1.0 s after the wait: with a wait of 0.5 the sprite is
	// at rest at 1.5 s.
	sprite->RunAction( new eng::Sequence( {
		new eng::DelayTime( wait ),
		new eng::MoveTo( 0.8f, hud::DesignPoint( x, y ) ),
		new eng::MoveTo( 0.1f, hud::DesignPoint( x, y + bounce ) ),
		new eng::MoveTo( 0.1f, hud::DesignPoint( x, y ) ),
	} ) );
}

// Two big digits dropping to `y`, tens `spacing` to the left of the units.
void BuildPair( eng::Node *parent, eng::Sprite **digits, float unitsX, float spacing, float y, int value ) {
	// Index 0 is the units digit and index 1 the tens, the order ShowDigits is given. With
	// `unitsX` 320 and `spacing` 20 they land at 320 and 300.
	for ( int k = 0; k < 2; ++k ) {
		const float x = unitsX - spacing * static_cast<float>( k );
		digits[k] = hud::AddSprite( parent, "textures/suji/bigsuji00.png", x, kDropStartY, 0.6f, 0.8f, 21 );
		RunDrop( digits[k], 0.5f, x, y, 10.0f );
	}
	menu::ShowDigits( digits, 2, value, "textures/suji/bigsuji%02d.png" );
}

} // namespace

std::string ResultMenu::GetBackFileName( int index ) {
	if ( index < 0 || index >= 17 ) {
		return std::string();
	}
	return kGallery[index];
}

void ResultMenu::TwitterWrite( const char *text ) {
	HostActivity::TwitterPost( text );
}

bool ResultMenu::ContinueOffered() {
	// The run must be over, cleared or not, and its level must be one the stage rules let the
	// player continue from.
	return GameData::GetGameClear() != GameData::kGameOn && StageRules::MayContinue( GameData::GetLevel() );
}

std::string ResultMenu::FormatPostText() {
	return hud::FormatPostText();
}

bool ResultMenu::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	SoundControl::PlayBGM( GameData::GetGameClear() == GameData::kGameCleared ? SoundControl::kBgmStageClear : SoundControl::kBgmGameOver, true );
	// The seed must come before menuSetOn, because BackgroundIndex draws from lrand48 while the
	// background is being built.
	srand48( eng::CurrentTime() );
	m_FadeAlpha = 255;
	m_TouchType = kNone;
	m_PushIndex = kPushIdle;
	menuSetOn( 0 );
	SetTouchEnabled( true, 1 );
	// Update uses the title button without a null check, so it is scheduled only after menuSetOn
	// has made the sprites.
	ScheduleUpdate();
	return true;
}

void ResultMenu::menuSetOn( int unused ) {
	(void)unused;
	const int level = GameData::GetLevel();
	BuildBackground( level );
	BuildButtons();
	BuildCaptions();
	BuildColourTable();
	BuildBigNumbers( level );
	BuildFrame();
}

void ResultMenu::BuildBackground( int level ) {
	m_Background = hud::AddSprite( this, GetBackFileName( BackgroundIndex( level ) ), 180.0f, 320.0f, 1.0f, 1.0f, 0 );
	m_Shade = hud::AddSprite( this, "textures/fade/fade.png", 180.0f, 320.0f, wiWIDTH_SIZE, wiHEIGHT_SIZE, 0 );
	// The shade starts clear and stops at 180 out of 255, so the gallery picture still shows
	// through it.
	m_Shade->SetOpacity( 0 );
	m_Shade->RunAction( new eng::Sequence( {
		new eng::FadeTo( kRevealWait, 0 ),
		new eng::FadeTo( kRevealTime, 180 ),
	} ) );
}

void ResultMenu::BuildButtons() {
	// The answer is kept for the life of the screen: layout, reveal and hit test all use this
	// copy, so they agree even if the game data changes later.
	m_ContinueOffered = ContinueOffered();
	m_ContinueButton = hud::AddSprite( this, Localize::Path( "textures/button/menu_tudukeru.png" ), kContinueX,
		kButtonY, 1.0f, 1.0f, 0 );
	m_TitleButton = hud::AddSprite( this, Localize::Path( "textures/button/menu_title.png" ),
		m_ContinueOffered ? kTitleBesideX : kTitleAloneX, kButtonY, 1.0f, 1.0f, 0 );
	m_SaveButton = hud::AddSprite( this, Localize::Path( "textures/button/menu_save.png" ), kSaveX, kButtonY,
		1.0f, 1.0f, 0 );
	m_TweetButton = hud::AddSprite( this, "textures/button/icon_twitter.png", kTweetX, kButtonY, kTweetScale,
		kTweetScale, 0 );
	// All four start invisible. The save button, and a continue button that is not offered, get no
	// reveal below and stay so, but they must still exist because PlaceButtons moves all four
	// without a null check.
	for ( eng::Sprite *button : { m_ContinueButton, m_TitleButton, m_SaveButton, m_TweetButton } ) {
		button->SetOpacity( 0 );
	}
	RunReveal( m_TitleButton );
	RunReveal( m_TweetButton );
	if ( m_ContinueOffered ) {
		RunReveal( m_ContinueButton );
	}
}

void ResultMenu::BuildCaptions() {
	struct Caption {
		eng::Sprite **slot;
		const char *picture;
		float x, y;
	};
	const Caption captions[5] = {
		{ &m_ScoreLabel, "textures/text/pointtext.png", 105.0f, 583.0f },
		{ &m_StageLabel, "textures/text/stagetext.png", 105.0f, 530.0f },
		{ &m_ComboLabel, "textures/text/combotext.png", 105.0f, 460.0f },
		{ &m_LinkLabel, "textures/text/linktext.png", 215.0f, 460.0f },
		{ &m_AllClearLabel, "textures/text/banishalltext.png", 325.0f, 460.0f },
	};
	// Each caption is stored in its member through `slot`. The captions start at 870 and wait 0.3
	// s, so they come to rest 0.2 s before the big figures.
	for ( const Caption &c : captions ) {
		*c.slot = hud::AddSprite( this, Localize::Path( c.picture ), c.x, 870.0f, 0.6f, 0.6f, 0 );
		RunDrop( *c.slot, 0.3f, c.x, c.y, 10.0f );
	}
}

void ResultMenu::BuildColourTable() {
	// MoveBy and ScaleTo take raw values here, not design units, so the bar's shift and scale are
	// multiplied by these factors by hand.
	const float w = hud::WidthMag();
	const float h = hud::HeightMag();
	for ( int i = 0; i < kColours; ++i ) {
		const ColourRow &row = kRows[i];
		const int barValue = std::min( GameData::GetTipBanishNum( i ), kBarCap );
		const float n = static_cast<float>( std::max( barValue, 0 ) );
		// The bar starts with no width. Its first MoveTo leads to where it already stands and so
		// is a wait, ending as the row's icon comes to rest: 2.1 s for the first row. A count of
		// 500 then gives scale 20, 100 units wide, with the centre 50 to the right and the left
		// end still at `barX`.
		eng::Sprite *bar = hud::AddSprite( this, "textures/timer/tipmeter.png", row.barX, row.y, 0.0f, 1.0f, 0 );
		bar->SetColor( row.bar );
		bar->SetOpacity( 160 );
		// The bar picture is 5 units wide: scaling it to 0.04 n while moving its
		// centre by 0.1 n grows it rightwards from its start to 0.2 n units.
		bar->RunAction( new eng::Sequence( {
			new eng::MoveTo( row.delay + 1.0f, hud::DesignPoint( row.barX, row.y ) ),
			new eng::Spawn( {
				new eng::MoveBy( 0.8f, eng::Vec2( 0.1f * n * w, 0.0f ) ),
				new eng::ScaleTo( 0.8f, 0.04f * n * w, h ),
			} ),
		} ) );
		m_ColourBar[i] = bar;
	}
	for ( int i = 0; i < kColours; ++i ) {
		const ColourRow &row = kRows[i];
		// Starting 600 units up puts even the lowest row, at 160, at 760 and so above the screen.
		m_TipIcon[i] = hud::AddSprite( this, GameData::GetTipFileName( i ), row.iconX, row.y + 600.0f, 0.4f, 0.4f, 0 );
		RunDrop( m_TipIcon[i], row.delay, row.iconX, row.y, 10.0f );
	}
	for ( int i = 0; i < kColours; ++i ) {
		const ColourRow &row = kRows[i];
		// During the wait, still above the screen, the digits slide together onto `unitsX`. They
		// fall and bounce as one stack and then fan out to the left, 25 units apart: for `unitsX`
		// 155 they rest at 155, 130, 105 and 80.
		for ( int k = 0; k < kCountDigits; ++k ) {
			const float kf = static_cast<float>( k );
			eng::Sprite *digit = hud::AddSprite( this, "textures/suji/wl0.png", row.unitsX - 30.0f * kf,
				row.y + 600.0f, 1.0f, 1.2f, 0 );
			// Digits fall spread apart and close up once they have landed.
			digit->RunAction( new eng::Sequence( {
				new eng::MoveTo( row.delay, hud::DesignPoint( row.unitsX, row.y + 600.0f ) ),
				new eng::MoveTo( 0.8f, hud::DesignPoint( row.unitsX, row.y ) ),
				new eng::MoveTo( 0.1f, hud::DesignPoint( row.unitsX, row.y + 15.0f ) ),
				new eng::MoveTo( 0.1f, hud::DesignPoint( row.unitsX, row.y ) ),
				new eng::MoveTo( 0.3f, hud::DesignPoint( row.unitsX - 25.0f * kf, row.y ) ),
			} ) );
			m_CountDigit[i][k] = digit;
		}
		menu::ShowDigits( m_CountDigit[i], kCountDigits, std::min( GameData::GetTipBanishNum( i ), kCountCap ),
			"textures/suji/wl%d.png" );
	}
}

void ResultMenu::BuildBigNumbers( int level ) {
	for ( int k = 0; k < kScoreDigits; ++k ) {
		// Every third digit adds a gap of 10 for a comma, so a group of three takes 70 units.
		// Digit 2 stands at 280 and digit 3 at 250.
		const float x = 320.0f - 20.0f * static_cast<float>( k ) - 10.0f * static_cast<float>( k / 3 );
		m_ScoreDigit[k] = hud::AddSprite( this, "textures/suji/bigsuji00.png", x, kDropStartY, 0.6f, 0.8f, 21 );
		RunDrop( m_ScoreDigit[k], 0.5f, x, kScoreRowY, 10.0f );
	}
	for ( int j = 1; j <= kScoreCommas; ++j ) {
		// The first comma lands at 265, midway between digits 2 and 3; the others follow at steps
		// of one group, 195 and 125.
		const float x = 335.0f - 70.0f * static_cast<float>( j );
		m_ScoreComma[j - 1] = hud::AddSprite( this, "textures/suji/bigcomna.png", x, kDropStartY, 0.7f, 0.9f, 21 );
		RunDrop( m_ScoreComma[j - 1], 0.5f, x, kScoreRowY, 10.0f );
	}
	menu::ShowDigits( m_ScoreDigit, kScoreDigits, std::min( GameData::GetScore(), kScoreCap ),
		"textures/suji/bigsuji%02d.png" );
	// A comma shows exactly when the digit to its left does.
	for ( int j = 1; j <= kScoreCommas; ++j ) {
		// This reads what ShowDigits has just set, so it must stay after that call. Comma 1
		// follows digit 3, comma 2 digit 6 and comma 3 digit 9.
		m_ScoreComma[j - 1]->SetVisible( m_ScoreDigit[3 * j]->IsVisible() );
	}

	// Levels count from 0 but are shown from 1.
	BuildPair( this, m_StageDigit, 320.0f, 20.0f, kStageRowY, level + 1 );
	BuildPair( this, m_ComboDigit, 85.0f, 30.0f, kBoxRowY, GameData::GetMaxComboNum() );
	BuildPair( this, m_LinkDigit, 195.0f, 30.0f, kBoxRowY, GameData::GetMaxConnectNum() );
	BuildPair( this, m_AllClearDigit, 310.0f, 30.0f, kBoxRowY, GameData::GetBanishAllNum() );
}

void ResultMenu::BuildFrame() {
	struct Piece {
		int bar; // sen_bar picture number
		float x, y, sx, sy;
	};
	// The list must hold exactly kFrameLines entries: a missing one would be filled with zeros and
	// become a sprite of scale 0. Edges are placed by their centre, so the first box, with corners
	// at x 18 and 118, has its top edge at 68.
	const Piece pieces[kFrameLines] = {
		// Rules under the score and stage rows.
		{ 0, 180.0f, 610.0f, 22.0f, 1.0f },
		{ 0, 180.0f, 560.0f, 19.0f, 1.0f },
		{ 0, 180.0f, 507.0f, 19.0f, 1.0f },
		// Corners of the chain, bunch and all-clear boxes.
		{ 2, 18.0f, 495.0f, 1.0f, 1.0f },
		{ 3, 18.0f, 385.0f, 1.0f, 1.0f },
		{ 4, 118.0f, 495.0f, 1.0f, 1.0f },
		{ 5, 118.0f, 385.0f, 1.0f, 1.0f },
		{ 2, 128.0f, 495.0f, 1.0f, 1.0f },
		{ 3, 128.0f, 385.0f, 1.0f, 1.0f },
		{ 4, 228.0f, 495.0f, 1.0f, 1.0f },
		{ 5, 228.0f, 385.0f, 1.0f, 1.0f },
		{ 2, 238.0f, 495.0f, 1.0f, 1.0f },
		{ 3, 238.0f, 385.0f, 1.0f, 1.0f },
		{ 4, 337.0f, 495.0f, 1.0f, 1.0f },
		{ 5, 337.0f, 385.0f, 1.0f, 1.0f },
		// Their top and bottom edges.
		{ 0, 68.0f, 495.0f, 5.3f, 1.0f },
		{ 0, 178.0f, 495.0f, 5.3f, 1.0f },
		{ 0, 287.0f, 495.0f, 5.3f, 1.0f },
		{ 0, 68.0f, 385.0f, 5.3f, 1.0f },
		{ 0, 178.0f, 385.0f, 5.3f, 1.0f },
		{ 0, 287.0f, 385.0f, 5.3f, 1.0f },
		// Their sides.
		{ 1, 18.0f, 439.0f, 1.0f, 6.0f },
		{ 1, 118.0f, 439.0f, 1.0f, 6.0f },
		{ 1, 128.0f, 439.0f, 1.0f, 6.0f },
		{ 1, 228.0f, 439.0f, 1.0f, 6.0f },
		{ 1, 238.0f, 439.0f, 1.0f, 6.0f },
		{ 1, 337.0f, 439.0f, 1.0f, 6.0f },
		// The box around the colour table.
		{ 0, 86.0f, 375.0f, 10.2f, 1.0f },
		{ 0, 269.0f, 375.0f, 10.9f, 1.0f },
		{ 0, 86.0f, 125.0f, 10.2f, 1.0f },
		{ 0, 269.0f, 125.0f, 10.9f, 1.0f },
		// Its joints and middle divider.
		{ 6, 175.0f, 375.0f, 1.0f, 1.0f },
		{ 7, 175.0f, 125.0f, 1.0f, 1.0f },
		{ 1, 175.0f, 250.0f, 1.0f, 15.0f },
	};
	for ( int i = 0; i < kFrameLines; ++i ) {
		const Piece &p = pieces[i];
		m_FrameLine[i] = hud::AddSprite( this, hud::DigitPicture( "textures/frame/sen_bar%02d.png", p.bar ), p.x, p.y,
			p.sx, p.sy, 21 );
		m_FrameLine[i]->SetOpacity( 0 );
		RunReveal( m_FrameLine[i] );
	}
}

eng::Sprite *ResultMenu::GetButton( int button ) const {
	switch ( button ) {
		case kContinue: return m_ContinueButton;
		case kTitle: return m_TitleButton;
		case kSave: return m_SaveButton;
		case kTweet: return m_TweetButton;
		default: return nullptr;
	}
}

void ResultMenu::PlaceButtons() {
	// These rest places must match the ones in BuildButtons, or a button would jump when Update
	// first calls this.
	const struct {
		int button;
		float restX;
	} rests[] = {
		{ kContinue, kContinueX },
		{ kTitle, m_ContinueOffered ? kTitleBesideX : kTitleAloneX },
		{ kSave, kSaveX },
		{ kTweet, kTweetX },
	};
	for ( const auto &r : rests ) {
		// With nothing pressed all buttons go back to rest, which also undoes the pressed look
		// after a release. While one is pressed only that one is moved.
		if ( m_TouchType == kNone ) {
			GetButton( r.button )->SetPosition( hud::DesignPoint( r.restX, kButtonY ) );
		} else if ( m_TouchType == r.button ) {
			// The pressed look: one unit right and two down.
			GetButton( r.button )->SetPosition( hud::DesignPoint( r.restX + 1.0f, kButtonY - 2.0f ) );
		}
	}
}

void ResultMenu::Update( float dt ) {
	(void)dt;
	if ( m_TitleButton->GetOpacity() == 255 ) {
		PlaceButtons();
	}
	// Each entry names the index during the fade, the button that fades and the index left for the
	// scene to read afterwards.
	menu::StepPushFade( m_PushIndex, m_FadeAlpha, {
													  { kPushContinueFading, m_ContinueButton, kPushContinue },
													  { kPushTitleFading, m_TitleButton, kPushTitle },
												  } );
	// The save question needs no fade, so its index lasts only from the release until this step.
	if ( m_PushIndex == kPushSaveAsked ) {
		m_PushIndex = kPushIdle;
	}
	if ( m_PushIndex == kPushTweet ) {
		// The text is made at the moment of posting and held in a local, which keeps the c_str()
		// pointer valid during the call. Going back to idle lets the button be used again.
		const std::string text = FormatPostText();
		TwitterWrite( text.c_str() );
		m_PushIndex = kPushIdle;
	}
}

bool ResultMenu::TouchBegan( const eng::Touch &touch ) {
	// A touch that comes too early or during a push is still answered with true, but m_TouchType
	// is left alone. At kNone, GetButton gives TouchEnded a null and nothing happens.
	if ( m_TitleButton->GetOpacity() != 255 || m_PushIndex != kPushIdle ) {
		return true;
	}
	const eng::Vec2 &at = touch.GetLocation();
	// The save button is not tested: saving is not offered here.
	if ( m_ContinueOffered && m_ContinueButton->BoundingBox().ContainsPoint( at ) ) {
		m_TouchType = kContinue;
	}
	// The tests are not exclusive: where boxes overlap, the later one wins.
	if ( m_TitleButton->BoundingBox().ContainsPoint( at ) ) {
		m_TouchType = kTitle;
	}
	if ( m_TweetButton->BoundingBox().ContainsPoint( at ) ) {
		m_TouchType = kTweet;
	}
	return true;
}

void ResultMenu::TouchEnded( const eng::Touch &touch ) {
	if ( m_TitleButton->GetOpacity() == 255 ) {
		// A push counts only if the finger lifts over the button it went down on; sliding off
		// cancels it.
		eng::Sprite *button = GetButton( m_TouchType );
		if ( button != nullptr && button->BoundingBox().ContainsPoint( touch.GetLocation() ) ) {
			switch ( m_TouchType ) {
				case kContinue:
					SoundControl::PlaySE( SoundControl::kSePush );
					m_PushIndex = kPushContinueFading;
					menu::RunPressScale( button );
					break;
				case kTitle:
					SoundControl::PlaySE( SoundControl::kSeCancel );
					m_PushIndex = kPushTitleFading;
					menu::RunPressScale( button );
					break;
				case kSave:
					SoundControl::PlaySE( SoundControl::kSePush );
					m_PushIndex = kPushSaveAsked;
					GameData::SetInfoTextNumbert( GameData::kAskSave );
					GameData::InfoWindowOpen();
					break;
				case kTweet:
					SoundControl::PlaySE( SoundControl::kSePush );
					m_PushIndex = kPushTweet;
					break;
				default: break;
			}
		}
	}
	// This runs on every path, so the next Update can put the button back and no press carries
	// over to the next touch.
	m_TouchType = kNone;
}
