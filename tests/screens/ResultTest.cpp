// Results: figures with commas and caps, the bars, the continue offer, the
// touch delay and the eight post texts.
#include "ScreenFixture.h"

#include "host/HostActivity.h"
#include "screens/ResultMenu.h"

#include <climits>
#include <set>

namespace {

// Each test stores figures in the shared GameData, builds a ResultMenu and reads back what it
// draws, plays or posts. The figures go in before Menu is called, since that builds the screen and
// runs its first frame. Tests with several cases call Restart before each one, so that one case's
// figures do not reach the next. Button tests also wait kReadyFrames, because earlier touches are
// ignored.
const PictureSize kResultPictures[] = {
	{ "button/menu_tudukeru.png", 120, 40 },
	{ "button/menu_title.png", 120, 40 },
	{ "button/menu_save.png", 120, 40 },
	{ "button/icon_twitter.png", 200, 200 },
	{ "timer/tipmeter.png", 5, 20 },
};

// Frames until the title button takes touches (3.0 s), with a margin.
const int kReadyFrames = 185;

// The number a row of digit sprites shows, units first, with a comma
// wherever `commas` has a visible sprite left of digit 3j.
std::string Shown( eng::Sprite *const *digits, int count, eng::Sprite *const *commas = nullptr ) {
	std::string text;
	// Digits are stored units first, so the walk from the highest index down gives reading order.
	// Hidden sprites are skipped, which leaves out leading places: 7 reads as "7".
	for ( int k = count - 1; k >= 0; --k ) {
		if ( !digits[k]->IsVisible() ) {
			continue;
		}
		const std::string &path = digits[k]->GetTexturePath();
		text += path[path.size() - 5]; // the digit before ".png"
		// The comma for digit k has index k / 3 - 1. For 1234 the digit at k = 3 is followed by
		// commas[0], giving "1,234". The k > 0 test keeps the units digit from reading index -1.
		if ( commas != nullptr && k > 0 && k % 3 == 0 && commas[k / 3 - 1]->IsVisible() ) {
			text += ',';
		}
	}
	return text;
}

} // namespace

class Result : public ScreenTest {
protected:
	void SetUp() override {
		ScreenTest::SetUp();
		Pictures( kResultPictures );
	}
	// The one frame run here counts towards the waits that follow in the tests.
	ResultMenu *Menu() {
		ResultMenu *menu = Add( new ResultMenu() );
		Frames( 1 );
		return menu;
	}
	// Aims at the button's centre at the time of the call, so the tap follows a button whose place
	// depends on the result.
	void TapButton( ResultMenu *menu, int button ) {
		const eng::Vec2 at = Centre( menu->GetButton( button ) );
		Tap( at.x, at.y );
	}
};

// Eight digits are shown, so anything above 99,999,999 stays at that figure, and a negative score
// reads as 0.
TEST_F( Result, ScoreDigitsWithCommasAndTheCap ) {
	const struct {
		int score;
		const char *shown;
	} cases[] = {
		{ 0, "0" },
		{ 7, "7" },
		{ 999, "999" },
		{ 1234, "1,234" },
		{ 1000000, "1,000,000" },
		{ 99999999, "99,999,999" },
		{ 123456789, "99,999,999" },
		{ INT_MAX, "99,999,999" },
		{ -5, "0" },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.score );
		Restart();
		GameData::SetScore( c.score );
		ResultMenu *menu = Menu();
		EXPECT_EQ( Shown( menu->GetScoreDigits(), ResultMenu::kScoreDigits, menu->GetScoreCommas() ), c.shown );
	}
}

TEST_F( Result, ColourCountsAndBarsAreCapped ) {
	const struct {
		int count;
		const char *shown;
		// A bar grows one unit for every five tips and stops at 100: 37 tips give 7.4, while 500
		// and 501 both give 100.
		float barLength; // design units once grown
	} cases[] = {
		{ 0, "0", 0.0f },
		{ 37, "37", 7.4f },
		{ 500, "500", 100.0f },
		{ 501, "501", 100.0f },
		{ 9999, "9999", 100.0f },
		{ 12345, "9999", 100.0f },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.count );
		Restart();
		// Gives colours 0, 5, 4, 5, 7 and 1 in turn; 0 to 3 stand in the left column, 4 to 7 in
		// the right.
		const int colour = c.count % 8; // spread the cases over both columns
		GameData::AddTipBanishNum( colour, c.count ); // from 0: the store keeps at most 9999
		ResultMenu *menu = Menu();
		EXPECT_EQ( Shown( menu->GetCountDigits( colour ), ResultMenu::kCountDigits ), c.shown );
		// The slowest bar needs 3.3 s, which is 198 frames at 60 a second.
		Frames( 200 ); // the longest delay, 1.5 s + 1.0 s, and the 0.8 s growth
		const eng::Rect bar = menu->GetColourBar( colour )->BoundingBox();
		EXPECT_NEAR( bar.size.width, c.barLength, 0.01f );
		EXPECT_NEAR( bar.MinX(), colour < 4 ? 65.0f : 235.0f, 0.01f ) << "bars grow rightwards from their start";
	}
}

// Higher places are dropped, not capped: 123 reads "23" and 100 reads "00" with both digits
// visible. A figure below ten hides its tens digit. The stage shown is the level plus one.
TEST_F( Result, TwoDigitFiguresShowTheirLastTwoDigits ) {
	GameData::SetLevel( 99 ); // stage 100
	GameData::SetMaxComboNum( 123 ); // chain
	GameData::SetMaxConnectNum( 7 ); // bunch
	GameData::AddBanishAllNum( 100 );
	ResultMenu *menu = Menu();
	EXPECT_EQ( Shown( menu->GetStageDigits(), 2 ), "00" );
	EXPECT_EQ( Shown( menu->GetComboDigits(), 2 ), "23" );
	EXPECT_EQ( Shown( menu->GetLinkDigits(), 2 ), "7" );
	EXPECT_EQ( Shown( menu->GetAllClearDigits(), 2 ), "00" );

	// Clears the chain of 123 as well, which is why the combo digits read "0" below.
	Restart();
	GameData::SetLevel( 0 );
	menu = Menu();
	EXPECT_EQ( Shown( menu->GetStageDigits(), 2 ), "1" );
	EXPECT_EQ( Shown( menu->GetComboDigits(), 2 ), "0" );
}

// The title button stands at x 230 beside an offered continue button and at 180 without one. The
// music follows the game-clear flag alone, so a clear at level 11 still plays the stage-clear
// music.
TEST_F( Result, ContinueIsOfferedOnlyAtACheckpointUpToLevel10 ) {
	const struct {
		int gameClear, level;
		bool offered;
		float titleX;
		const char *music;
	} cases[] = {
		{ 1, 0, true, 230, "sound/bgm/bgm_stageclear.wav" },
		{ 1, 10, true, 230, "sound/bgm/bgm_stageclear.wav" },
		{ 1, 11, false, 180, "sound/bgm/bgm_stageclear.wav" },
		{ 0, 3, false, 180, "sound/bgm/bgm_gameover.wav" },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.level );
		Restart();
		GameData::SetGameClear( c.gameClear );
		GameData::SetLevel( c.level );
		ResultMenu *menu = Menu();
		EXPECT_EQ( m_audio.CurrentMusic(), c.music );
		Frames( kReadyFrames );
		eng::Sprite *cont = menu->GetButton( ResultMenu::kContinue );
		EXPECT_EQ( menu->GetButton( ResultMenu::kTitle )->GetPosition(), eng::Vec2( c.titleX, 90 ) );
		EXPECT_EQ( cont->GetOpacity(), c.offered ? 255 : 0 );
		EXPECT_EQ( menu->GetButton( ResultMenu::kSave )->GetOpacity(), 0 ) << "saving is not offered";

		// Tapped in every case: where continue is not offered, the spot must give no push index
		// and no sound.
		Tap( 110, 90 ); // where the continue button stands
		// A press reports its final push index only on the 52nd frame after the release.
		Frames( 52 );
		EXPECT_EQ( menu->GetPushIndex(), c.offered ? 4 : 0 );
		EXPECT_EQ( Effects( "sound/se/push.wav" ), c.offered ? 1 : 0 );
	}
}

TEST_F( Result, TouchesWaitForTheTitleButton ) {
	GameData::SetGameClear( GameData::kGameCleared );
	ResultMenu *menu = Menu();
	// About 2.5 s in, short of the 3.0 s the title button needs.
	Frames( 150 );
	TapButton( menu, ResultMenu::kTitle );
	TapButton( menu, ResultMenu::kTweet );
	// Longer than the 52 frames a press takes to report, so an accepted early tap would have shown
	// by now.
	Frames( 60 );
	EXPECT_EQ( menu->GetPushIndex(), 0 );
	EXPECT_TRUE( m_host.Calls().empty() );
	EXPECT_EQ( m_audio.CountOf( "effect" ), 0 );

	Frames( kReadyFrames - 150 );
	// Taken before the press, because the pressed button shifts from (230, 90) to (231, 88) and
	// the release should land on the same point.
	const eng::Vec2 at = Centre( menu->GetButton( ResultMenu::kTitle ) );
	Down( at.x, at.y );
	Frames( 1 );
	EXPECT_EQ( menu->GetButton( ResultMenu::kTitle )->GetPosition(), eng::Vec2( 231, 88 ) );
	Up( at.x, at.y );
	Frames( 51 );
	// The index holds 2 while the press plays out, then turns to 5 one frame later.
	EXPECT_EQ( menu->GetPushIndex(), 2 );
	Frames( 1 );
	EXPECT_EQ( menu->GetPushIndex(), 5 );
	EXPECT_EQ( Effects( "sound/se/cancel.wav" ), 1 );
}

// Language 8 selects the Japanese texts, while 0 and 2 both give English. Whole strings are
// compared because the wording differs from case to case.
TEST_F( Result, TheTweetButtonPostsTheTextOfDifficultyModeAndLanguage ) {
	const struct {
		int difficulty;
		bool free;
		int lang;
		const char *text;
	} cases[] = {
		{ 0, false, 8, "Felbrook フリー版 モード=ノーマル 難易度=やさしい 王子の得点=12345 到達ステージ=4 最大連鎖=6 最大くっつき=11 ぜんけし回数=2 #Felbrook" },
		{ 0, false, 0, "Felbrook Mode=Normal Difficulty=Easy Score=12345 Stage=4 Longest Chain=6 Biggest Bunch=11 Clear All=2 #Felbrook" },
		{ 0, true, 8, "Felbrook モード=フリー 難易度=やさしい 王子の得点=12345 到達ステージ=4 Longest Chain=6 Biggest Bunch=11 Clear All=2 #Felbrook" },
		{ 0, true, 0, "Felbrook Mode=Free Difficulty=Easy Score=12345 Stage=4 Longest Chain=6 Biggest Bunch=11 Clear All=2 #Felbrook" },
		{ 1, false, 8, "Felbrook モード=ノーマル 難易度=むずかしい 王子の得点=12345 到達ステージ=4 最大連鎖=6 Biggest Bunch=11 Clear All=2 #Felbrook" },
		{ 1, false, 0, "Felbrook Mode=Normal Difficulty=Hard Score=12345 Stage=4 Longest Chain=6 Biggest Bunch=11 Clear All=2 #Felbrook" },
		{ 1, true, 8, "Felbrook モード=フリー 難易度=むずかしい 王子の得点=12345 到達ステージ=4 最大連鎖=6 Biggest Bunch=11 Clear All=2 #Felbrook" },
		{ 1, true, 2, "Felbrook Mode=Free Difficulty=Hard Score=12345 Stage=4 Longest Chain=6 Biggest Bunch=11 Clear All=2 #Felbrook" },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.text );
		Restart();
		Localize::sm_Lang = c.lang;
		Pictures( kResultPictures );
		GameData::SetDifficult( c.difficulty );
		GameData::SetEndlessModeFlag( c.free );
		GameData::SetScore( 12345 );
		// Level 3 is posted as stage 4.
		GameData::SetLevel( 3 );
		GameData::SetMaxComboNum( 6 );
		GameData::SetMaxConnectNum( 11 );
		GameData::AddBanishAllNum( 2 );
		ResultMenu *menu = Menu();
		Frames( kReadyFrames );
		TapButton( menu, ResultMenu::kTweet );
		TapButton( menu, ResultMenu::kTweet );
		ASSERT_EQ( m_host.Calls().size(), 2u ) << "every press posts once";
		for ( const eng::RecordingHostBridge::Call &call : m_host.Calls() ) {
			EXPECT_EQ( call.classPath, HostActivity::kHostActivityClass );
			EXPECT_EQ( call.method, "twitterPost" );
			EXPECT_EQ( call.signature, "(Ljava/lang/String;)V" );
			EXPECT_EQ( call.argument, c.text );
		}
		// Posting leaves the push index at 0, so the results stay open and the second tap can post
		// again.
		EXPECT_EQ( menu->GetPushIndex(), 0 );
	}
}

// INT_MIN prints as eleven characters, the longest an int can take, so this text tests the buffer
// size. Figures go into the post as stored: the negative score appears in full here, though the
// digit sprites would show 0.
TEST_F( Result, ThePostTextHoldsEveryFigureEvenAtTheExtremes ) {
	Localize::sm_Lang = 8;
	GameData::SetScore( INT_MIN );
	GameData::SetLevel( INT_MAX ); // stored as 99
	GameData::SetMaxComboNum( INT_MIN );
	GameData::SetMaxConnectNum( INT_MIN );
	// Added to a count of 0, since adding INT_MIN to a negative count would overflow.
	GameData::AddBanishAllNum( INT_MIN ); // from 0
	const std::string text = ResultMenu::FormatPostText();
	EXPECT_LT( text.size(), static_cast<size_t>( ResultMenu::kPostBufferSize ) );
	EXPECT_EQ( text,
		"Felbrook フリー版 モード=ノーマル 難易度=やさしい 王子の得点=-2147483648 到達ステージ=100 "
		"最大連鎖=-2147483648 最大くっつき=-2147483648 ぜんけし回数=-2147483648 #Felbrook" );
}

// Levels 0 to 2 draw from pictures 0 to 11, levels 3 to 5 from 12 and 13, and levels from 15 on
// from 0 to 16. The test accepts any member of the set, and levels 6, 9 and 14 have one fixed
// picture each.
TEST_F( Result, TheGalleryPictureFollowsTheLevel ) {
	auto range = []( int from, int to ) {
		std::set<std::string> names;
		for ( int i = from; i <= to; ++i ) {
			names.insert( ResultMenu::GetBackFileName( i ) );
		}
		return names;
	};
	const struct {
		int level;
		std::set<std::string> allowed;
	} cases[] = {
		{ 0, range( 0, 11 ) },
		{ 2, range( 0, 11 ) },
		{ 3, range( 12, 13 ) },
		{ 5, range( 12, 13 ) },
		{ 6, { "textures/gallery/miria.png" } },
		{ 9, { "textures/gallery/miria2.png" } },
		{ 14, { "textures/gallery/oujiback.png" } },
		{ 15, range( 0, 16 ) },
		{ 99, range( 0, 16 ) },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.level );
		Restart();
		GameData::SetLevel( c.level );
		ResultMenu *menu = Menu();
		EXPECT_EQ( c.allowed.count( menu->GetBackground()->GetTexturePath() ), 1u )
			<< menu->GetBackground()->GetTexturePath();
	}
	EXPECT_EQ( ResultMenu::GetBackFileName( 0 ), "textures/gallery/grinnezu.png" );
	EXPECT_EQ( ResultMenu::GetBackFileName( 11 ), "textures/gallery/nezu_05.png" );
	// Numbers outside 0 to 16 give an empty name.
	EXPECT_EQ( ResultMenu::GetBackFileName( 17 ), "" );
	EXPECT_EQ( ResultMenu::GetBackFileName( -1 ), "" );
}
