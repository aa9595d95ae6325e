// The master scene's state machine on the real screen layers: the title's
// fade-in and intro, quitting through the information window, continuing a
// saved game from mode select, the end of a game, the application hooks and
// the start-up as the executable runs it.
#include "AppFixture.h"

#include "app/AppDelegate.h"
#include "app/FadeControl.h"
#include "app/LogoMode.h"
#include "characters/OujiControl.h"
#include "characters/QueenControl.h"
#include "screens/TitleMode.h"

#include "app/EndingMode.h"
#include "app/InfoWindow.h"
#include "engine/Clock.h"
#include "engine/StateDump.h"
#include "screens/ResultMode.h"
#include "screens/SelectMode.h"
#include "support/FindLayer.h"
#include <algorithm>

class AllSceneTest : public AppTest {
protected:
	// Answers the window's question with yes, as the player does, once it has opened.
	void AnswerYes( AllScene *scene, int question ) {
		GameData::SetInfoTextNumbert( question );
		GameData::InfoWindowOpen();
		Frames( 13 );
		ASSERT_NE( FindLayer<InfoWindow>( scene )->GetYesButton(), nullptr );
		Tap( CentreOf( FindLayer<InfoWindow>( scene )->GetYesButton() ) );
		Frames( 1 );
	}
	int RunUntilState( AllScene *scene, int state, int limit ) {
		for ( int frame = 1; frame <= limit; ++frame ) {
			Frames( 1 );
			if ( scene->GetSceneState() == state ) {
				return frame;
			}
		}
		return -1;
	}
	std::vector<std::string> SoundsPlayed() const {
		std::vector<std::string> sounds;
		for ( const eng::RecordingAudioEngine::Call &call : m_audio.Calls() ) {
			if ( call.what == "effect" || call.what == "music" ) {
				sounds.push_back( call.path );
			}
		}
		return sounds;
	}
};

TEST_F( AllSceneTest, CreationBuildsTheLongLivedOverlays ) {
	AllScene *scene = StartAllScene();
	EXPECT_EQ( scene->GetSceneState(), 0 );
	EXPECT_EQ( scene->GetOuji()->GetZOrder(), 9 );
	EXPECT_EQ( scene->GetQueen()->GetZOrder(), 9 );
	EXPECT_EQ( scene->GetFade()->GetZOrder(), 10 );
	EXPECT_EQ( FindLayer<InfoWindow>( scene )->GetZOrder(), 15 );
	EXPECT_EQ( scene->GetChildren().front(), scene->GetBackground() );
	EXPECT_FLOAT_EQ( scene->GetBackground()->GetScaleX(), 360.0f / 480.0f );
	EXPECT_FLOAT_EQ( scene->GetBackground()->GetScaleY(), 640.0f / 320.0f );
	EXPECT_NE( eng::StateDump::ToJson( 0 ).find( "\"m_SceneState\":0" ), std::string::npos );
	Frames( 1 );
	EXPECT_NE( FindLayer<TitleMode>( scene ), nullptr );
	EXPECT_EQ( scene->GetSceneState(), 1 );
	EXPECT_FALSE( scene->GetOuji()->IsVisible() );
	EXPECT_TRUE( scene->GetBackground()->IsVisible() );
	m_director.reset();
	EXPECT_EQ( eng::StateDump::ToJson( 0 ).find( "m_SceneState" ), std::string::npos );
}

TEST_F( AllSceneTest, TitleMusicStartsAtOnceOnlyAfterTheIntroHasBeenSeen ) {
	GameData::SetStartTitleFlag( true );
	AllScene *scene = StartAllScene();
	Frames( 1 );
	EXPECT_EQ( scene->GetTitleEffectStep(), 0 );
	EXPECT_EQ( m_audio.CurrentMusic(), "sound/bgm/bgm_title.wav" );
}

TEST_F( AllSceneTest, FirstTitlePlaysTheIntroBeatsInOrder ) {
	AllScene *scene = StartAllScene();
	Frames( 1 );
	EXPECT_EQ( scene->GetTitleEffectStep(), 1 );
	EXPECT_EQ( m_audio.CountOf( "music" ), 0 );
	Frames( 900 );
	EXPECT_EQ( scene->GetTitleEffectStep(), 0 );
	const std::vector<std::string> expected = { "sound/se/onejump.wav", "sound/se/twojump.wav", "sound/se/bound.wav",
		"sound/bgm/bgm_title.wav" };
	std::vector<std::string> intro;
	for ( const std::string &sound : SoundsPlayed() ) {
		if ( std::find( expected.begin(), expected.end(), sound ) != expected.end() ) {
			intro.push_back( sound );
		}
	}
	EXPECT_EQ( intro, expected );
}

TEST_F( AllSceneTest, TitleWaitsForItsFadeInBeforeActing ) {
	// A yes already standing is acted on only once the 13-frame fade-in at 20 a frame is over.
	AllScene *scene = StartAllScene();
	Frames( 1 );
	GameData::SetInfoAnser( GameData::kAnswerYes );
	EXPECT_EQ( RunUntilState( scene, 2, 100 ), 13 );
	EXPECT_FLOAT_EQ( scene->GetFade()->GetFadeValue(), 0.0f );
	EXPECT_EQ( FindLayer<TitleMode>( scene )->GetPushIndex(), 4 );
}

TEST_F( AllSceneTest, QuittingWaitsForTheWindowToClose ) {
	GameData::SetStartTitleFlag( true );
	AllScene *scene = StartAllScene();
	Frames( 30 );
	ASSERT_EQ( scene->GetSceneState(), 1 );
	AnswerYes( scene, GameData::kAskQuit );
	EXPECT_EQ( scene->GetSceneState(), 2 ); // the fade to white begins at once
	EXPECT_EQ( scene->GetFade()->GetSprite()->GetColor(), eng::Color3( 255, 255, 255 ) );
	// The fade-out does not advance while the answer stands.
	int waited = 0;
	while ( GameData::GetInfoAnser() != GameData::kAnswerNone && waited < 200 ) {
		EXPECT_FLOAT_EQ( scene->GetFade()->GetFadeValue(), 0.0f );
		Frames( 1 );
		waited++;
	}
	EXPECT_EQ( waited, 25 + 12 ); // the button's fade, then the 12-frame close
	// The first fade-out step ran in the frame in which the answer returned to 0.
	EXPECT_FALSE( m_director->IsEnded() );
	Frames( 16 );
	EXPECT_FALSE( m_director->IsEnded() );
	Frames( 1 ); // the 18th fade-out step reaches opaque
	EXPECT_TRUE( m_director->IsEnded() );
	EXPECT_EQ( scene->GetSceneState(), AllScene::kQuit );
	EXPECT_EQ( FindLayer<TitleMode>( scene ), nullptr );
	Frames( 10 ); // only the common steps run
	EXPECT_EQ( scene->GetSceneState(), AllScene::kQuit );
}

TEST_F( AllSceneTest, ModeSelectLoadsASaveAtLevelFourAsFiveAndContinuingUsesItUp ) {
	m_store.SetBool( "SaveDataHit", true );
	m_store.SetInt( "PazzleLevel", 4 );
	m_store.SetInt( "PazzleScore", 2500 );
	m_store.SetInt( "PazzleCredit", 2 );
	m_store.SetBool( "PazzleDifficult", true );
	AllScene *scene = StartAllScene();
	scene->SetSceneState( 1536 );
	Frames( 1 );
	ASSERT_NE( FindLayer<SelectMode>( scene ), nullptr );
	EXPECT_EQ( GameData::GetLevel(), 5 );
	EXPECT_TRUE( GameData::GetSaveDataHit() );
	EXPECT_EQ( GameData::GetDifficult(), GameData::kEasy );
	Frames( 20 ); // the mode select's fade-in

	AnswerYes( scene, GameData::kAskContinue );
	EXPECT_EQ( scene->GetSceneState(), 1538 );
	EXPECT_TRUE( scene->IsResumeFromSave() );
	EXPECT_EQ( GameData::GetGameClear(), GameData::kGameCleared );
	// The save is wiped at once, so it can be continued only once.
	EXPECT_FALSE( m_store.GetBool( "SaveDataHit", true ) );
	EXPECT_EQ( m_store.GetInt( "PazzleLevel", -1 ), 0 );
	EXPECT_EQ( scene->GetFade()->GetSprite()->GetColor(), eng::Color3( 0, 0, 0 ) );

	EXPECT_EQ( RunUntilState( scene, 257, 40 ), 19 ); // 18 fade-out frames, then the game is created
	ASSERT_NE( scene->GetGameMode(), nullptr );
	EXPECT_EQ( FindLayer<SelectMode>( scene ), nullptr );
	EXPECT_EQ( GameData::GetLevel(), 5 ); // the level stays as loaded
	EXPECT_EQ( GameData::GetScore(), 2500 );
	EXPECT_FALSE( GameData::GetEndlessModeFlag() );
	EXPECT_EQ( scene->GetOuji()->GetSceneState(), 257 ); // the prince starts fresh
	Frames( 10 );
	EXPECT_EQ( GameData::GetDifficult(), GameData::kHard ); // restored once the yes had faded
}

TEST_F( AllSceneTest, AGameEndsInTheEndingOnlyAfterTheTwelfthLevelIsCleared ) {
	const struct { int level, stageClear, next; } cases[] = {
		{ 11, 1, 1280 },
		{ 11, 0, 768 },
		{ 10, 1, 768 },
		{ 0, 0, 768 },
	};
	for ( const auto &c : cases ) {
		SetUp();
		AllScene *scene = StartAllScene();
		scene->SetSceneState( 256 );
		Frames( 1 + 18 ); // create, then the fade-in
		ASSERT_NE( scene->GetGameMode(), nullptr );
		GameData::SetLevel( c.level );
		GameData::SetStageClear( c.stageClear );
		scene->SetSceneState( 258 );
		EXPECT_EQ( RunUntilState( scene, c.next, 40 ), 18 ) << c.level << "/" << c.stageClear;
		EXPECT_EQ( scene->GetGameMode(), nullptr );
		EXPECT_EQ( RunUntilState( scene, c.next + 1, 2 ), 1 );
		if ( c.next == 1280 ) {
			EXPECT_NE( FindLayer<EndingMode>( scene ), nullptr );
			EXPECT_TRUE( scene->GetOuji()->IsVisible() );
		} else {
			EXPECT_NE( FindLayer<ResultMode>( scene ), nullptr );
			EXPECT_FALSE( scene->GetOuji()->IsVisible() );
			EXPECT_FALSE( scene->IsResumeFromSave() );
		}
		EXPECT_FALSE( scene->GetQueen()->IsVisible() );
		EXPECT_FALSE( scene->GetBackground()->IsVisible() );
		TearDown();
	}
}

TEST_F( AllSceneTest, BackgroundVisitIsHandedToTheNextGameFrame ) {
	eng::UseSeededClock( 5000 );
	AppDelegate app;
	AllScene *scene = StartAllScene();
	Frames( 2 );
	app.ApplicationDidEnterBackground();
	EXPECT_FALSE( m_director->IsAnimating() );
	EXPECT_EQ( m_audio.CountOf( "pause-music" ), 1 );
	EXPECT_TRUE( app.getHomeFlag() );
	struct timeval now;
	eng::CurrentTimeOfDay( &now );
	EXPECT_EQ( app.getHomeTime(), static_cast<int>( now.tv_sec ) );
	app.ApplicationWillEnterForeground();
	EXPECT_TRUE( m_director->IsAnimating() );
	EXPECT_EQ( m_audio.CountOf( "resume-music" ), 1 );

	Frames( 30 ); // the title does not consume the flag
	EXPECT_TRUE( app.getHomeFlag() );
	// Leave the title as its leave step does: cover opaque, layer removed.
	while ( !scene->GetFade()->CheckFadeOutSet( 15.0f ) ) {
	}
	scene->RemoveChild( FindLayer<TitleMode>( scene ), true );
	scene->SetSceneState( 256 );
	Frames( 1 + 17 ); // create, then the game's fade-in
	EXPECT_TRUE( app.getHomeFlag() );
	Frames( 1 );
	EXPECT_FALSE( app.getHomeFlag() );
	eng::UseWallClock();
}

TEST_F( AllSceneTest, StartUpShowsTheTitleAfterOneHandOverWithDefaultVolumes ) {
	// As the executable starts with an empty data folder and no touches.
	const int handOversBefore = LogoMode::HandOverCount();
	AppDelegate app;
	ASSERT_TRUE( app.ApplicationDidFinishLaunching() );
	Frames( 1200 );
	const std::string dump = eng::StateDump::ToJson( 1199 );
	EXPECT_NE( dump.find( "\"m_SceneState\":1" ), std::string::npos ) << dump;
	EXPECT_NE( dump.find( "\"sm_VolumeBGM\":0.5" ), std::string::npos );
	EXPECT_NE( dump.find( "\"sm_VolumeSE\":0.5" ), std::string::npos );
	EXPECT_NE( dump.find( "\"sm_TipNormaNum\":[0,0,0,0,0,0,0,0]" ), std::string::npos );
	EXPECT_NE( dump.find( "\"Localize::sm_Lang\":0" ), std::string::npos );
	EXPECT_EQ( LogoMode::HandOverCount() - handOversBefore, 1 );
	EXPECT_FLOAT_EQ( m_audio.GetMusicVolume(), 0.5f );
	EXPECT_FLOAT_EQ( m_audio.GetEffectsVolume(), 0.5f );
}
