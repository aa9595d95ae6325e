// The yes/no window as the master scene drives it: opening from the request
// flag, presses, the 26 frames from a yes to its effect, digits, closing.
#include "app/InfoWindow.h"
#include "AppFixture.h"
#include "support/FindLayer.h"

class InfoWindowTest : public AppTest {
protected:
	void SetUp() override {
		AppTest::SetUp();
		m_scene = StartAllScene();
		m_scene->SetSceneState( AllScene::kQuit ); // no screen: only the common steps run
		m_window = FindLayer<InfoWindow>( m_scene );
	}
	// Asks a question as a menu does, and waits until the window has opened.
	void Ask( int question ) {
		GameData::SetInfoTextNumbert( question );
		GameData::InfoWindowOpen();
		Frames( 13 ); // the opening scales take 12 frames
		ASSERT_NE( m_window->GetWindowSprite(), nullptr );
	}
	eng::Vec2 Yes() const { return CentreOf( m_window->GetYesButton() ); }
	eng::Vec2 No() const { return CentreOf( m_window->GetNoButton() ); }
	// The digits shown, most significant first; hidden digits are left out.
	static std::string Shown( const InfoWindow *window, bool stage ) {
		std::string text;
		const int count = stage ? InfoWindow::kStageDigits : InfoWindow::kScoreDigits;
		for ( int i = count - 1; i >= 0; --i ) {
			const eng::Sprite *digit = stage ? window->GetStageDigit( i ) : window->GetScoreDigit( i );
			if ( digit->IsVisible() ) {
				const std::string &path = digit->GetTexturePath();
				text += path.substr( path.size() - 5, 1 ); // ".../wlN.png"
			}
		}
		return text;
	}

	AllScene *m_scene = nullptr;
	InfoWindow *m_window = nullptr;
};

TEST_F( InfoWindowTest, YesToTheSaveQuestionSavesAfterTheButtonHasFaded ) {
	GameData::SetLevel( 4 );
	GameData::SetScore( 1203 );
	GameData::SetDifficult( GameData::kHard );
	Ask( GameData::kAskSave );
	EXPECT_EQ( Shown( m_window, true ), "5" ); // the stage about to be played next
	EXPECT_EQ( Shown( m_window, false ), "1203" );
	EXPECT_EQ( m_window->GetDifficultySprite()->GetTexturePath(), "textures/english/info/hardtext.png" );
	EXPECT_EQ( m_window->GetCautionSprite(), nullptr );

	Tap( Yes() );
	Frames( 1 );
	EXPECT_EQ( GameData::GetInfoAnser(), GameData::kAnswerYes ); // visible at once
	EXPECT_EQ( Effects( 4 ), 1 );
	// Two fade steps a frame: 52 calls, so the save happens in the 26th frame.
	Frames( 24 );
	EXPECT_FALSE( m_store.Has( "SaveDataHit" ) );
	EXPECT_TRUE( GameData::CheckInfoWindow() );
	Frames( 1 );
	EXPECT_TRUE( m_store.GetBool( "SaveDataHit", false ) );
	EXPECT_EQ( m_store.GetInt( "PazzleLevel", -1 ), 4 );
	EXPECT_EQ( m_store.FlushCount(), 1 );
	EXPECT_EQ( GameData::GetStartGameFlag(), GameData::kSaveToWipe );
	EXPECT_FALSE( GameData::CheckInfoWindow() );
	EXPECT_EQ( GameData::GetInfoAnser(), GameData::kAnswerYes ); // until the window has gone
	EXPECT_TRUE( m_window->IsClosing() );

	Frames( 13 );
	EXPECT_EQ( GameData::GetInfoAnser(), GameData::kAnswerNone );
	EXPECT_EQ( m_window->GetWindowSprite(), nullptr );
	EXPECT_EQ( m_window->GetYesButton(), nullptr );
	EXPECT_EQ( m_window->GetScoreDigit( 0 ), nullptr );
	EXPECT_NE( m_window->GetStageDigit( 0 ), nullptr ); // kept, folded, for the next opening
	EXPECT_FLOAT_EQ( m_window->GetStageDigit( 0 )->GetScaleY(), 0.0f );
	EXPECT_EQ( m_scene->GetInfoWindowStep(), 0 );
}

TEST_F( InfoWindowTest, APressCountsOnlyWhenItBeginsAndEndsOnOneButton ) {
	Ask( GameData::kAskQuit );
	Down( Yes() );
	Up( No() );
	Frames( 30 );
	EXPECT_EQ( GameData::GetInfoAnser(), GameData::kAnswerNone );
	EXPECT_EQ( m_window->GetAnswerState(), 0 );
	EXPECT_TRUE( GameData::CheckInfoWindow() );

	Tap( No() );
	Frames( 1 );
	EXPECT_EQ( GameData::GetInfoAnser(), GameData::kAnswerNo );
	EXPECT_EQ( Effects( 26 ), 1 );
	// A second press after answering is claimed and ignored.
	Tap( Yes() );
	Frames( 1 );
	EXPECT_EQ( GameData::GetInfoAnser(), GameData::kAnswerNo );
	EXPECT_EQ( Effects( 4 ), 0 );
	Frames( 24 );
	EXPECT_FALSE( GameData::CheckInfoWindow() );
	EXPECT_EQ( GameData::GetInfoAnser(), GameData::kAnswerNo );
	Frames( 13 );
	EXPECT_EQ( GameData::GetInfoAnser(), GameData::kAnswerNone );
	EXPECT_FALSE( m_store.Has( "SaveDataHit" ) );
}

TEST_F( InfoWindowTest, TheQuitQuestionShowsNoFigures ) {
	Ask( GameData::kAskQuit );
	EXPECT_EQ( m_window->GetTextSprite()->GetTexturePath(), "textures/english/info/infoText02.png" );
	EXPECT_EQ( m_window->GetStageLabel(), nullptr );
	EXPECT_EQ( m_window->GetDifficultySprite(), nullptr );
	EXPECT_EQ( m_window->GetCautionSprite(), nullptr );
	EXPECT_EQ( m_window->GetScoreDigit( 0 ), nullptr );
	EXPECT_EQ( m_window->GetStageDigit( 0 ), nullptr );
}

TEST_F( InfoWindowTest, ScoreDigitsHideLeadingZerosAndCapAtEightNines ) {
	const struct {
		int score;
		const char *shown;
	} cases[] = {
		{ 0, "0" },
		{ 7, "7" },
		{ 100, "100" },
		{ 123456789, "99999999" },
	};
	for ( const auto &c : cases ) {
		GameData::SetScore( c.score );
		Ask( GameData::kAskSave );
		EXPECT_EQ( Shown( m_window, false ), c.shown ) << c.score;
		Tap( No() );
		Frames( 40 );
		ASSERT_EQ( m_window->GetWindowSprite(), nullptr );
	}
}

TEST_F( InfoWindowTest, YesToContinuingRestoresTheSavedDifficulty ) {
	m_store.SetBool( "SaveDataHit", true );
	m_store.SetInt( "PazzleLevel", 4 );
	m_store.SetBool( "PazzleDifficult", true );
	GameData::LoadSetSaveData();
	Localize::sm_Lang = 8;
	Ask( GameData::kAskContinue );
	EXPECT_EQ( Shown( m_window, true ), "5" ); // the loaded save already holds the next level
	EXPECT_EQ( m_window->GetCautionSprite()->GetTexturePath(), "textures/info/caution.png" );
	EXPECT_EQ( m_window->GetDifficultySprite()->GetTexturePath(), "textures/info/hardtext.png" );
	EXPECT_EQ( GameData::GetDifficult(), GameData::kEasy );

	Tap( Yes() );
	Frames( 25 );
	EXPECT_EQ( GameData::GetDifficult(), GameData::kEasy );
	Frames( 1 );
	EXPECT_EQ( GameData::GetDifficult(), GameData::kHard );
	EXPECT_EQ( GameData::GetInfoAnser(), GameData::kAnswerYes );
	EXPECT_EQ( m_store.FlushCount(), 0 ); // continuing saves nothing here
}
