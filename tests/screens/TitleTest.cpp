// The title: the intro and its skip, the five buttons, the 52-step push.
#include "ScreenFixture.h"

#include "host/HostActivity.h"
#include "screens/HomeMenu.h"
#include "screens/TitleMode.h"

namespace {

// The five buttons share one size, so a press that shifts a button by (1, -2) still leaves the
// original centre well inside it.
const PictureSize kTitlePictures[] = {
	{ "button/menu_hajimeru.png", 120, 40 },
	{ "button/menu_shotdown.png", 120, 40 },
	{ "button/menu_credit.png", 120, 40 },
	{ "option/menu_option.png", 120, 40 },
	{ "button/menu_help.png", 120, 40 },
	{ "logo/titlelogo.png", 300, 150 },
};

// Rest positions indexed by button number. Entry 0 only fills the place of kNone; the loops over
// this table start at kStart.
const eng::Vec2 kRest[HomeMenu::kButtonCount] = {
	{ 0, 0 },
	{ 240, 230 },
	{ 265, 115 },
	{ 240, 170 },
	{ 265, 300 },
	{ 265, 350 },
};

} // namespace

class Title : public ScreenTest {
protected:
	void SetUp() override {
		ScreenTest::SetUp();
		Pictures( kTitlePictures );
	}
	// A menu on its own runs one update step per frame.
	HomeMenu *SettledMenu() {
		// The flag has to be set before the menu is created, so that it comes up settled instead
		// of waiting for the intro.
		GameData::SetStartTitleFlag( true );
		HomeMenu *menu = Add( new HomeMenu() );
		Frames( 1 );
		return menu;
	}
	// Shows that no button is left in its pressed position, whichever one the touch began on.
	void ExpectAllAtRest( const HomeMenu *menu ) {
		for ( int b = HomeMenu::kStart; b < HomeMenu::kButtonCount; ++b ) {
			EXPECT_EQ( menu->GetButton( b )->GetPosition(), kRest[b] ) << "button " << b;
		}
	}
};

TEST_F( Title, PushIsReportedOnThe52ndUpdateStepAfterTheRelease ) {
	// The two indices have no fixed distance, so each case spells them out: start goes from 1 to
	// 3, credit from 5 to 6, option from 7 to 8.
	const struct {
		int button, fading, reported;
	} cases[] = { { HomeMenu::kStart, 1, 3 }, { HomeMenu::kCredit, 5, 6 }, { HomeMenu::kOption, 7, 8 } };
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.button );
		Restart();
		HomeMenu *menu = SettledMenu();
		// Read while the button is at rest; the release reuses this point although the button has
		// moved by then.
		const eng::Vec2 at = Centre( menu->GetButton( c.button ) );
		Down( at.x, at.y );
		Frames( 1 );
		EXPECT_EQ( menu->GetButton( c.button )->GetPosition(), kRest[c.button] + eng::Vec2( 1, -2 ) ) << "pressed look";
		Up( at.x, at.y );
		Frames( 51 ); // the release frame and 50 more: 51 update steps
		EXPECT_EQ( menu->GetPushIndex(), c.fading );
		// The button is already invisible one step before the push is reported.
		EXPECT_EQ( menu->GetButton( c.button )->GetOpacity(), 0 );
		Frames( 1 );
		EXPECT_EQ( menu->GetPushIndex(), c.reported );
		EXPECT_EQ( Effects( "sound/se/push.wav" ), 1 );
		// The scene reads the index; it stays until the screen is destroyed.
		Frames( 10 );
		EXPECT_EQ( menu->GetPushIndex(), c.reported );
	}
}

// The same 52 steps take 26 frames here. The release frame and 24 more make 50 steps, so the index
// is still 7; the 26th frame reaches step 52 and gives 8.
TEST_F( Title, ThroughTheTitleLayerTheMenuStepsTwiceAFrame ) {
	GameData::SetStartTitleFlag( true );
	TitleMode *title = Add( new TitleMode() );
	Frames( 1 );
	const eng::Vec2 at = Centre( title->GetMenu()->GetButton( HomeMenu::kOption ) );
	Down( at.x, at.y );
	Frames( 1 );
	Up( at.x, at.y );
	Frames( 25 );
	EXPECT_EQ( title->GetPushIndex(), 7 );
	Frames( 1 );
	EXPECT_EQ( title->GetPushIndex(), 8 );
}

TEST_F( Title, ATouchMustBeginAndEndOnTheSameButton ) {
	// An empty point: the leftmost buttons are placed at x 240 and are 120 wide, so none of them
	// reaches x 60.
	const eng::Vec2 off( 60, 400 );
	const struct {
		const char *what;
		int from; // button, or 0 for the empty point
		int to;
	} cases[] = {
		{ "start to credit", HomeMenu::kStart, HomeMenu::kCredit },
		{ "quit to option", HomeMenu::kQuit, HomeMenu::kOption },
		{ "help to nothing", HomeMenu::kHelp, HomeMenu::kNone },
		{ "nothing to start", HomeMenu::kNone, HomeMenu::kStart },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.what );
		Restart();
		HomeMenu *menu = SettledMenu();
		const eng::Vec2 from = c.from != HomeMenu::kNone ? Centre( menu->GetButton( c.from ) ) : off;
		const eng::Vec2 to = c.to != HomeMenu::kNone ? Centre( menu->GetButton( c.to ) ) : off;
		Tap( from.x, from.y, to.x, to.y );
		// Longer than the 52-step push, so an index that was merely delayed would be caught as
		// well.
		Frames( 60 );
		EXPECT_EQ( menu->GetPushIndex(), 0 );
		// The remembered press must be dropped too, or a later release could complete it.
		EXPECT_EQ( menu->GetTouchType(), HomeMenu::kNone );
		EXPECT_EQ( m_audio.CountOf( "effect" ), 0 );
		EXPECT_FALSE( GameData::CheckInfoWindow() );
		// Covers the help button, whose action is a call to the host and not a push index.
		EXPECT_TRUE( m_host.Calls().empty() );
		ExpectAllAtRest( menu );
	}
}

TEST_F( Title, TheFirstVisitPlaysTheIntroBeatsInOrderThenSettles ) {
	// The intro runs only while this flag is clear, and creating the title sets it, so the
	// starting state is checked first.
	ASSERT_FALSE( GameData::GetStartTitleFlag() );
	TitleMode *title = Add( new TitleMode() );
	HomeMenu *menu = title->GetMenu();
	EXPECT_TRUE( GameData::GetStartTitleFlag() ) << "later visits show the settled screen";

	// Beats: the two landings of 0.7 s hops, the third after a 1 s hop, and
	// the settle after the squash (0.4 s) and the pause (1.5 s).
	const int expectedFrame[5] = { 0, 42, 84, 144, 258 };
	int seenFrame[5] = {};
	int effectsAt[5] = {};
	int stage = 0;
	// The limit of 400 frames makes a stalled intro fail at the check after the loop instead of
	// running forever.
	for ( int frame = 1; frame <= 400 && stage < 4; ++frame ) {
		Frames( 1 );
		if ( title->GetEffectTime() != stage ) {
			ASSERT_EQ( title->GetEffectTime(), stage + 1 ) << "the beats come one at a time, at frame " << frame;
			stage = title->GetEffectTime();
			seenFrame[stage] = frame;
			// Counted in the very frame the beat appears, before its effects have had time to
			// fade.
			effectsAt[stage] = menu->LiveEffectCount();
		}
	}
	ASSERT_EQ( stage, 4 );
	for ( int s = 1; s <= 4; ++s ) {
		// Two frames of slack either way, since the beats come from summed durations.
		EXPECT_NEAR( seenFrame[s], expectedFrame[s], 2 ) << "beat " << s;
	}
	EXPECT_EQ( effectsAt[1], 5 ) << "five puffs at the first landing";
	EXPECT_EQ( effectsAt[2], 10 ) << "five more at the second";
	// A lower bound, because puffs from the landings may still be alive beside the flash and
	// stars.
	EXPECT_GE( effectsAt[3], 61 ) << "the flash and sixty stars";
	EXPECT_EQ( menu->GetTitleLogo()->GetOpacity(), 255 );

	// The buttons slide in and take touches 5.2 s after creation.
	EXPECT_NE( menu->GetButton( HomeMenu::kStart )->GetOpacity(), 255 );
	// 5.2 s is frame 312. If the last beat came at 258, this runs 312 - 258 + 2 = 56 frames and
	// ends two frames past that point.
	Frames( 312 - seenFrame[4] + 2 );
	EXPECT_EQ( menu->GetButton( HomeMenu::kStart )->GetOpacity(), 255 );
	EXPECT_EQ( menu->GetButton( HomeMenu::kStart )->GetColor(), eng::kWhite );
	EXPECT_EQ( menu->LiveEffectCount(), 0 ) << "faded effects are removed";
	EXPECT_EQ( title->GetEffectTime(), 4 );
}

TEST_F( Title, AReleaseDuringTheIntroSkipsToTheSettledScreen ) {
	TitleMode *title = Add( new TitleMode() );
	HomeMenu *menu = title->GetMenu();
	// Frame 50 lies between the first landing at 42 and the second at 84, so exactly one beat has
	// passed.
	Frames( 50 ); // after the first landing
	ASSERT_EQ( title->GetEffectTime(), 1 );
	// Taken before the skip, as the upper limit for the effects that may remain afterwards.
	const int puffs = menu->LiveEffectCount();
	Tap( 20, 600 );

	// The skip jumps from beat 1 straight to the final one, without passing through 2 and 3.
	EXPECT_EQ( title->GetEffectTime(), 4 );
	EXPECT_EQ( menu->GetTitleLogo()->GetOpacity(), 255 );
	EXPECT_NEAR( menu->GetTitleLogo()->GetScaleX(), 0.8f, 1e-5f );
	for ( int b = HomeMenu::kStart; b < HomeMenu::kButtonCount; ++b ) {
		EXPECT_EQ( menu->GetButton( b )->GetOpacity(), 255 );
		EXPECT_EQ( menu->GetButton( b )->GetColor(), eng::kWhite );
		EXPECT_EQ( menu->GetButton( b )->GetPosition(), kRest[b] );
	}
	EXPECT_EQ( m_audio.CurrentMusic(), "sound/bgm/bgm_title.wav" );
	// Skipping must not start the music a second time.
	EXPECT_EQ( m_audio.CountOf( "music" ), 1 );

	// No later effects start; the ones on screen finish on their own.
	Frames( 200 );
	// About 252 frames have now run, well past the beats due at 84 and 144, so effects from a beat
	// that was not cancelled would have had their chance to appear.
	EXPECT_LE( menu->LiveEffectCount(), puffs );
	EXPECT_EQ( title->GetEffectTime(), 4 );
	// The bob keeps the logo within 10 units of its rest height.
	EXPECT_NEAR( menu->GetTitleLogo()->GetPositionY(), 520.0f, 10.01f );

	// The menu is usable at once.
	const eng::Vec2 at = Centre( menu->GetButton( HomeMenu::kStart ) );
	Tap( at.x, at.y );
	EXPECT_EQ( title->GetPushIndex(), 1 );
}

TEST_F( Title, QuitAsksTheQuestionAndHelpOpensTheSettingsPage ) {
	HomeMenu *menu = SettledMenu();
	const eng::Vec2 quit = Centre( menu->GetButton( HomeMenu::kQuit ) );
	Tap( quit.x, quit.y );
	EXPECT_TRUE( GameData::CheckInfoWindow() );
	EXPECT_EQ( GameData::GetInfoTextNumber(), GameData::kAskQuit );
	EXPECT_EQ( menu->GetPushIndex(), 0 ) << "the scene sets 4 after a yes";

	// With no setting the default page opens. An https address is passed on unchanged, while a
	// file address or one containing spaces and a semicolon is replaced by the default.
	const struct {
		const char *setting; // null: no setting
		std::string opened;
	} cases[] = {
		{ nullptr, HostActivity::kDefaultHelpUrl },
		{ "https://help.example/page?p=184", "https://help.example/page?p=184" },
		{ "file:///etc/passwd", HostActivity::kDefaultHelpUrl },
		{ "https://x.example/ ; rm -rf", HostActivity::kDefaultHelpUrl },
	};
	const eng::Vec2 help = Centre( menu->GetButton( HomeMenu::kHelp ) );
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.setting != nullptr ? c.setting : "none" );
		// Settings and recorded calls are both cleared for each case, so no earlier value carries
		// over and the first call belongs to this tap.
		m_settings.Clear();
		if ( c.setting != nullptr ) {
			m_settings.SetString( HostActivity::kHelpUrlKey, c.setting );
		}
		m_host.Clear();
		Tap( help.x, help.y );
		// Stops the test here if the count is wrong, because the next line indexes the list.
		ASSERT_EQ( m_host.Calls().size(), 1u );
		const eng::RecordingHostBridge::Call &call = m_host.Calls()[0];
		EXPECT_EQ( call.classPath, HostActivity::kHostActivityClass );
		EXPECT_EQ( call.method, "launchUrl" );
		// JNI notation for a method that takes one Java string and returns nothing.
		EXPECT_EQ( call.signature, "(Ljava/lang/String;)V" );
		EXPECT_EQ( call.argument, c.opened );
		EXPECT_EQ( menu->GetPushIndex(), 0 );
	}
}

TEST_F( Title, ALaterVisitIsUsableAtOnceWithTheLogoAt250 ) {
	HomeMenu *menu = SettledMenu();
	// A later visit shows the logo at 250, whereas the intro and its skip leave it at 255.
	EXPECT_EQ( menu->GetTitleLogo()->GetOpacity(), 250 );
	EXPECT_EQ( menu->GetEffectTime(), 0 );
	// Well beyond frame 258, where the last beat of a full intro falls.
	Frames( 400 );
	EXPECT_EQ( menu->GetEffectTime(), 0 ) << "no intro beats on a later visit";
	EXPECT_EQ( menu->LiveEffectCount(), 0 );
	EXPECT_EQ( m_audio.CountOf( "music" ), 0 ) << "the scene starts the music on later visits";
}
