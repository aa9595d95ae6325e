// Mode select: the save-dependent layout, the pushes, the difficulty switch
// and the continue question.
#include "ScreenFixture.h"

#include "screens/SelectMenu.h"
#include "screens/SelectMode.h"

namespace {

// These sizes feed the layout, and the tests tap the centre of a button's bounding box, so each
// button needs a real extent. The lowest one is 40 units high, which leaves room for the small
// shift a press causes.
const PictureSize kSelectPictures[] = {
	{ "bg/modegroundnormal.png", 300, 100 },
	{ "bg/modegroundendless.png", 300, 100 },
	{ "button/menu_hajimekara.png", 150, 60 },
	{ "button/menu_asobu.png", 150, 60 },
	{ "button/menu_modoru.png", 120, 40 },
	{ "button/menu_tudukikara.png", 150, 60 },
	{ "button/easybutton.png", 100, 50 },
	{ "button/hardbutton.png", 100, 50 },
};

// Tint expected on the difficulty button that is not chosen; the chosen one is white.
const eng::Color3 kGrey( 150, 150, 150 );

} // namespace

class Select : public ScreenTest {
protected:
	// The pictures are written after the base set-up because that step empties the asset folder.
	// Restart() reaches this override too, so every case of a table gets its pictures back.
	void SetUp() override {
		ScreenTest::SetUp();
		Pictures( kSelectPictures );
	}
	// The save flag is set before the menu is built because the layout depends on it: without a
	// save there is no continue button. One frame then runs before the test touches anything.
	SelectMenu *Menu( bool saved ) {
		GameData::SetSaveDataHit( saved );
		SelectMenu *menu = Add( new SelectMenu() );
		Frames( 1 );
		return menu;
	}
	// The centre is read at the moment of the tap, so it follows the button wherever the layout
	// put it. The button must exist: GetButton( kContinue ) is null without a save, and Centre()
	// reads through the pointer.
	void TapButton( SelectMenu *menu, int button ) {
		const eng::Vec2 at = Centre( menu->GetButton( button ) );
		Tap( at.x, at.y );
	}
	void TapSprite( const eng::Sprite *sprite ) {
		const eng::Vec2 at = Centre( sprite );
		Tap( at.x, at.y );
	}
};

TEST_F( Select, LayoutWithAndWithoutASave ) {
	const struct {
		bool saved;
		eng::Vec2 startOver;
	} cases[] = { { false, { 180, 410 } }, { true, { 220, 385 } } };
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.saved );
		Restart();
		SelectMenu *menu = Menu( c.saved );
		EXPECT_EQ( menu->GetButton( SelectMenu::kContinue ) != nullptr, c.saved );
		EXPECT_EQ( menu->GetButton( SelectMenu::kStartOver )->GetPosition(), c.startOver );
		EXPECT_EQ( menu->GetButton( SelectMenu::kFreePlay )->GetOpacity(), 0 );
		EXPECT_EQ( m_audio.CurrentMusic(), "sound/bgm/bgm_title.wav" );

		// The free play button and panel take no touches.
		Tap( 180, 290 );
		Tap( 60, 320 );
		// Sixty frames outlast the fade of a push, so one started by either tap would show as a
		// nonzero index by now.
		Frames( 60 );
		EXPECT_EQ( menu->GetPushIndex(), 0 );
		EXPECT_EQ( m_audio.CountOf( "effect" ), 0 );
	}
}

// Each case has two indices, one while the button fades and one when the push is complete: start
// over goes from 1 to 4, back from 3 to 6.
TEST_F( Select, PushesAreReportedAfterTheFade ) {
	const struct {
		int button;
		eng::Vec2 pressed;
		const char *sound;
		int fading, reported;
	} cases[] = {
		{ SelectMenu::kStartOver, { 180, 408 }, "sound/se/push.wav", 1, 4 },
		{ SelectMenu::kBack, { 241, 78 }, "sound/se/cancel.wav", 3, 6 },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.button );
		Restart();
		SelectMenu *menu = Menu( false );
		// Taken before the press. Start over moves only from 410 to 408 when pressed, so a release
		// at the same point still lands on it.
		const eng::Vec2 at = Centre( menu->GetButton( c.button ) );
		Down( at.x, at.y );
		Frames( 1 );
		EXPECT_EQ( menu->GetButton( c.button )->GetPosition(), c.pressed );
		Up( at.x, at.y );
		// The release is handled in the first of these frames, so 51 frames end on the last fading
		// step and the next one reports the push.
		Frames( 51 );
		EXPECT_EQ( menu->GetPushIndex(), c.fading );
		Frames( 1 );
		EXPECT_EQ( menu->GetPushIndex(), c.reported );
		EXPECT_EQ( Effects( c.sound ), 1 );
	}
}

// One touch ends on a different button and one on empty space; neither may leave an index, a
// question, a sound or a shifted button behind.
TEST_F( Select, ATouchThatEndsOnAnotherButtonDoesNothing ) {
	SelectMenu *menu = Menu( true );
	const eng::Vec2 from = Centre( menu->GetButton( SelectMenu::kStartOver ) );
	const eng::Vec2 to = Centre( menu->GetButton( SelectMenu::kBack ) );
	Tap( from.x, from.y, to.x, to.y );
	const eng::Vec2 cont = Centre( menu->GetButton( SelectMenu::kContinue ) );
	Tap( cont.x, cont.y, 10, 10 );
	Frames( 60 );
	EXPECT_EQ( menu->GetPushIndex(), 0 );
	EXPECT_FALSE( GameData::CheckInfoWindow() );
	EXPECT_EQ( m_audio.CountOf( "effect" ), 0 );
	EXPECT_EQ( menu->GetButton( SelectMenu::kStartOver )->GetPosition(), eng::Vec2( 220, 385 ) );
}

TEST_F( Select, TheDifficultySwitchTintsPlaysOnceAndWritesTheGameData ) {
	SelectMenu *menu = Menu( false );
	EXPECT_EQ( menu->GetEasyButton()->GetColor(), eng::kWhite );
	EXPECT_EQ( menu->GetHardButton()->GetColor(), kGrey );

	TapSprite( menu->GetHardButton() );
	EXPECT_EQ( GameData::GetDifficult(), GameData::kHard );
	EXPECT_EQ( menu->GetHardButton()->GetColor(), eng::kWhite );
	EXPECT_EQ( menu->GetEasyButton()->GetColor(), kGrey );
	EXPECT_EQ( Effects( "sound/se/select.wav" ), 1 );

	TapSprite( menu->GetHardButton() ); // already chosen
	Frames( 5 );
	EXPECT_EQ( Effects( "sound/se/select.wav" ), 1 );

	// Going back to easy is a real change, so the count rises from 1 to 2; the repeated tap on
	// hard left it at 1.
	TapSprite( menu->GetEasyButton() );
	EXPECT_EQ( GameData::GetDifficult(), GameData::kEasy );
	EXPECT_EQ( menu->GetEasyButton()->GetColor(), eng::kWhite );
	EXPECT_EQ( Effects( "sound/se/select.wav" ), 2 );
}

TEST_F( Select, TheMenuStartsFromTheGameDataDifficulty ) {
	// Set before the menu is created, which is when the starting difficulty is taken over.
	GameData::SetDifficult( GameData::kHard );
	SelectMenu *menu = Menu( false );
	EXPECT_EQ( menu->GetDifficulty(), 1 );
	EXPECT_EQ( menu->GetEasyButton()->GetColor(), kGrey );
	// Adopting the stored difficulty is not a switch by the player, so it makes no sound.
	EXPECT_EQ( Effects( "sound/se/select.wav" ), 0 );
}

TEST_F( Select, ContinueAsksAndANoLeavesTheScreenUsable ) {
	SelectMenu *menu = Menu( true );
	Down( Centre( menu->GetButton( SelectMenu::kContinue ) ).x, Centre( menu->GetButton( SelectMenu::kContinue ) ).y );
	Frames( 1 );
	EXPECT_EQ( menu->GetButton( SelectMenu::kContinue )->GetPosition(), eng::Vec2( 140, 423 ) );
	// The centre is looked up again, so the release follows the button to its pressed position.
	Up( Centre( menu->GetButton( SelectMenu::kContinue ) ).x, Centre( menu->GetButton( SelectMenu::kContinue ) ).y );
	Frames( 1 );
	EXPECT_TRUE( GameData::CheckInfoWindow() );
	EXPECT_EQ( GameData::GetInfoTextNumber(), GameData::kAskContinue );
	EXPECT_EQ( menu->GetPushIndex(), 0 ) << "7 lasts one update step";
	EXPECT_EQ( Effects( "sound/se/push.wav" ), 1 );

	// The window answers no and closes.
	GameData::SetInfoAnser( GameData::kAnswerNo );
	GameData::InfoWindowClose();
	// The answer stays set for some frames after the window closes and is cleared only then; the
	// menu must come out of this unlocked.
	Frames( 5 );
	GameData::SetInfoAnser( GameData::kAnswerNone );
	Frames( 1 );
	EXPECT_FALSE( menu->IsLocked() );

	TapButton( menu, SelectMenu::kContinue );
	EXPECT_TRUE( GameData::CheckInfoWindow() ) << "the question can be asked again";
	GameData::InfoWindowClose();
	TapSprite( menu->GetHardButton() );
	EXPECT_EQ( GameData::GetDifficult(), GameData::kHard );
	TapButton( menu, SelectMenu::kStartOver );
	// 1 is the fading value, seen right after the release; 4 would follow at the end of the fade.
	EXPECT_EQ( menu->GetPushIndex(), 1 );
}

TEST_F( Select, AYesLocksTheMenuAndKeepsTheSavedDifficulty ) {
	SelectMenu *menu = Menu( true );
	TapButton( menu, SelectMenu::kContinue );
	// The window restores the saved difficulty (hard) and answers yes.
	GameData::SetDifficult( GameData::kHard );
	GameData::SetInfoAnser( GameData::kAnswerYes );
	Frames( 1 );
	EXPECT_TRUE( menu->IsLocked() );
	EXPECT_EQ( GameData::GetDifficult(), GameData::kHard ) << "the menu, still on easy, does not write it back";

	// On an unlocked menu the first tap would switch to easy and the other two would start pushes.
	// The sixty frames give such a push time to be reported.
	TapSprite( menu->GetEasyButton() );
	TapButton( menu, SelectMenu::kStartOver );
	TapButton( menu, SelectMenu::kBack );
	Frames( 60 );
	EXPECT_EQ( GameData::GetDifficult(), GameData::kHard );
	EXPECT_EQ( menu->GetPushIndex(), 0 );
	EXPECT_EQ( m_audio.CountOf( "effect" ), 1 ) << "only the continue press sounded";
}
