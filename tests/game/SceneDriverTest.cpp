// The master scene while a game runs: the announcement layers it creates on
// the game's requests and removes when they are done, the shakes, the exits
// and the final celebration's pepper storm.

#include "GameFixture.h"

#include "app/AllScene.h"
#include "app/AppDelegate.h"
#include "board/StarEffect.h"
#include "characters/OujiControl.h"
#include "characters/QueenControl.h"
#include "engine/Clock.h"
#include "game/AllTipBanishControl.h"
#include "game/ClearControl.h"
#include "game/ComboBanishControl.h"
#include "game/GameMenu.h"
#include "game/GameMode.h"
#include "game/MissControl.h"
#include "game/PeperStorm.h"
#include "game/StageClearControl.h"
#include "game/StageControl.h"
#include "game/TimeControl.h"
#include "game/TimeUpControl.h"
#include "support/FindLayer.h"

namespace {

// Drives the master scene through a running game and checks how it answers the requests the game
// leaves in GameData. Each test starts a game with StartGame, writes the state the board or the
// panel would write, steps a frame, and then looks for announcement layers among the scene's own
// children. The scene takes a request back or moves it on when it acts, so a test has to set it
// again for a second announcement. The fixture's m_scene is no longer the running scene here;
// m_all has taken its place.
constexpr int kGameRun = 257;
constexpr int kGameLeave = 258;
// 255 / 15 = 17 calls bring the fade to 0, and the 18th finds it there and moves the state on.
constexpr int kFadeInFrames = 18; // 255 at 15 a frame, done on the call after it reaches 0

class SceneDriverTest : public GameLayerTest {
protected:
	// The base part comes first because it creates the director that ReplaceScene needs. Restart
	// reaches this override too, so after it m_all points to a new scene and pointers taken from
	// the old one are stale.
	void SetUp() override {
		GameLayerTest::SetUp();
		m_all = new AllScene();
		ASSERT_TRUE( m_all->Init() );
		m_director->ReplaceScene( m_all );
	}

	// Enters a game straight away, as mode select would, and waits for its
	// fade-in: from here the run step runs every frame.
	void StartGame() {
		m_all->SetSceneState( 256 );
		// One frame creates the game, then the fade-in takes its 18.
		Frames( 1 + kFadeInFrames );
		// A failed ASSERT leaves only this helper; the calling test would carry on.
		ASSERT_EQ( m_all->GetSceneState(), kGameRun );
	}

	// Counts the slots the scene keeps. Flakes created twice would overwrite the slots and still
	// give 100 here, so the celebration test compares this with CountChildren.
	int PeperStormCount() const {
		int count = 0;
		for ( int slot = 0; slot < AllScene::kPeperStormSlots; ++slot ) {
			count += m_all->GetPeperStorm( slot ) != nullptr ? 1 : 0;
		}
		return count;
	}

	// Counts direct children of type T, derived types included. FindLayer gives back a single
	// match and so cannot show that a second layer was left behind.
	template <typename T>
	int CountChildren() const {
		int count = 0;
		for ( const eng::Node *child : m_all->GetChildren() ) {
			count += dynamic_cast<const T *>( child ) != nullptr ? 1 : 0;
		}
		return count;
	}

	AppDelegate m_app;
	AllScene *m_all = nullptr;
};

} // namespace

TEST_F( SceneDriverTest, StageTitleOncePerStageIntro ) {
	StartGame();
	// The quota panel starts its intro in its first frame: one stage title.
	StageControl *title = FindLayer<StageControl>( m_all );
	ASSERT_NE( title, nullptr );
	Frames( 60 );
	EXPECT_EQ( FindLayer<StageControl>( m_all ), title ) << "not created again while the intro runs";
	EXPECT_GT( FramesUntil( [&] { return FindLayer<StageControl>( m_all ) == nullptr; } ), 0 ) << "removed when done";
	ASSERT_GT( FramesUntil( [] { return GameData::GetStageDrawState() == GameData::kStagePlay; } ), 0 );
	EXPECT_EQ( FindLayer<StageControl>( m_all ), nullptr );

	// The board meets every quota: one clear announcement, the panel's outro,
	// then the next level's intro with a stage title of its own.
	GameData::SetStageClear( GameData::kStageCleared );
	Frames( 1 );
	ClearControl *clear = FindLayer<ClearControl>( m_all );
	ASSERT_NE( clear, nullptr );
	Frames( 30 );
	EXPECT_EQ( FindLayer<ClearControl>( m_all ), clear );
	ASSERT_GT( FramesUntil( [] { return GameData::GetStageDrawState() == GameData::kStageSlideIn; } ), 0 );
	EXPECT_EQ( GameData::GetLevel(), 1 );
	Frames( 1 );
	EXPECT_NE( FindLayer<StageControl>( m_all ), nullptr ) << "a title for the new stage";
	ASSERT_GT( FramesUntil( [] { return GameData::GetStageDrawState() == GameData::kStagePlay; } ), 0 );
	// Read in the very frame the intro ends. Once the board takes the go-ahead and deals, the
	// state goes back to kStagePlaying.
	EXPECT_EQ( GameData::GetStageClear(), GameData::kStageNextReady ) << "the board may deal the new level";
	EXPECT_EQ( FindLayer<ClearControl>( m_all ), nullptr ) << "removed after its last hop";
}

TEST_F( SceneDriverTest, MissShakesReplacesAndEnds ) {
	StartGame();
	GameMode *game = m_all->GetGameMode();
	// Three credits become two, and the second miss below leaves one, so neither of them calls for
	// the time-up layer.
	GameData::SubCredit( 1 );
	GameData::SetMissState( GameData::kMissHappened );
	Frames( 1 );
	MissControl *first = FindLayer<MissControl>( m_all );
	ASSERT_NE( first, nullptr );
	// The state goes from happened to shown when the scene takes up the miss, and to none once the
	// announcement is gone.
	EXPECT_EQ( GameData::GetMissState(), GameData::kMissShown );
	EXPECT_TRUE( GameData::GetMissControl() );
	EXPECT_GT( game->GetPositionY(), 0.0f ) << "the shake lifts the game layer";
	EXPECT_GT( m_all->GetOuji()->GetPositionY(), 0.0f ) << "and the prince";
	EXPECT_EQ( m_all->GetTimeUpControl(), nullptr ) << "credits remain";

	// A second miss while the first still shows replaces its announcement.
	Frames( 10 );
	GameData::SubCredit( 1 );
	GameData::SetMissState( GameData::kMissHappened );
	Frames( 1 );
	ASSERT_NE( FindLayer<MissControl>( m_all ), nullptr );
	// The first announcement may be deleted by now, so its pointer is only compared and not
	// followed.
	EXPECT_NE( FindLayer<MissControl>( m_all ), first );
	EXPECT_EQ( CountChildren<MissControl>(), 1 ) << "the older one is taken away";

	EXPECT_GT( FramesUntil( [&] { return FindLayer<MissControl>( m_all ) == nullptr; } ), 0 );
	EXPECT_EQ( GameData::GetMissState(), GameData::kMissNone );
	EXPECT_FALSE( GameData::GetMissControl() );
	EXPECT_EQ( game->GetPositionY(), 0.0f ) << "the shake ends where it began";
}

TEST_F( SceneDriverTest, GameLayerIsNotSteppedDuringAMiss ) {
	StartGame();
	// No miss is reported yet, so the game-over layer goes up while the scene still steps the game
	// layer as usual.
	GameData::SetCredit( 0 );
	Frames( 2 );
	GameMenu *over = FindLayer<GameMenu>( m_all->GetGameMode() );
	ASSERT_NE( over, nullptr );
	// Its own step, the game layer's own step and the scene's call of it.
	int guard = over->GetGuard();
	Frames( 1 );
	EXPECT_EQ( guard - over->GetGuard(), 3 );
	GameData::SetMissState( GameData::kMissHappened );
	// The frame that takes up the miss is left out of the count; the guard is read again after it.
	Frames( 1 );
	guard = over->GetGuard();
	Frames( 1 );
	EXPECT_EQ( guard - over->GetGuard(), 2 ) << "the scene leaves the game layer alone during a miss";
}

TEST_F( SceneDriverTest, LastCreditGivesOneTimeUpAndTheGameOverExit ) {
	StartGame();
	GameData::SetCredit( 0 );
	GameData::SetMissState( GameData::kMissHappened );
	Frames( 1 );
	TimeUpControl *timeUp = m_all->GetTimeUpControl();
	ASSERT_NE( timeUp, nullptr );
	GameData::SetMissState( GameData::kMissHappened );
	Frames( 1 );
	EXPECT_EQ( m_all->GetTimeUpControl(), timeUp ) << "exactly one time-up layer";
	ASSERT_NE( FindLayer<GameMenu>( m_all->GetGameMode() ), nullptr );
	// 100 / 2 = 50 frames are enough even if the miss shows all the way through.
	Frames( 50 ); // the guard runs down two steps a frame while the miss shows
	Tap( 60.0f, 150.0f );
	EXPECT_EQ( m_all->GetSceneState(), kGameLeave );
}

TEST_F( SceneDriverTest, ComboAnnouncementOnlyFromAChainOfTwo ) {
	StartGame();
	// The scene looks at the chain length when it sees the effect request, so both have to be in
	// the store before the frame is stepped.
	GameData::SetComboBanish( 1 );
	GameData::SetBanishEffectNumber( GameData::kEffectCombo );
	Frames( 1 );
	EXPECT_EQ( FindLayer<ComboBanishControl>( m_all ), nullptr );
	EXPECT_EQ( GameData::GetBanishEffectNumber(), GameData::kEffectNone ) << "consumed in the frame it is seen";

	GameData::SetComboBanish( 2 );
	GameData::SetBanishEffectNumber( GameData::kEffectCombo );
	Frames( 1 );
	ComboBanishControl *two = FindLayer<ComboBanishControl>( m_all );
	ASSERT_NE( two, nullptr );
	EXPECT_EQ( two->GetZOrder(), 20 ) << "above the fade";
	GameData::SetComboBanish( 3 );
	GameData::SetBanishEffectNumber( GameData::kEffectCombo );
	Frames( 1 );
	ASSERT_NE( FindLayer<ComboBanishControl>( m_all ), nullptr );
	EXPECT_NE( FindLayer<ComboBanishControl>( m_all ), two ) << "a longer chain replaces it";

	// A new turn's first pass only takes the old announcement down.
	GameData::SetComboBanish( 1 );
	GameData::SetBanishEffectNumber( GameData::kEffectCombo );
	Frames( 1 );
	EXPECT_EQ( FindLayer<ComboBanishControl>( m_all ), nullptr );

	GameData::SetComboBanish( 4 );
	GameData::SetBanishEffectNumber( GameData::kEffectCombo );
	Frames( 1 );
	// More than 30 frames shows that it stays up for a while and then goes without a new request;
	// -1 for never removed fails as well.
	EXPECT_GT( FramesUntil( [&] { return FindLayer<ComboBanishControl>( m_all ) == nullptr; } ), 30 ) << "removed when finished";
}

TEST_F( SceneDriverTest, AllClearAnnouncementShakesOnce ) {
	StartGame();
	GameMode *game = m_all->GetGameMode();
	GameData::SetBanishEffectNumber( GameData::kEffectAllClear );
	Frames( 1 );
	AllTipBanishControl *allClear = FindLayer<AllTipBanishControl>( m_all );
	ASSERT_NE( allClear, nullptr );
	EXPECT_EQ( allClear->GetZOrder(), 20 );
	EXPECT_EQ( game->GetPositionY(), 0.0f ) << "no shake while the text zooms in";
	for ( int i = 0; i < AllTipBanishControl::kStarBursts; ++i ) {
		EXPECT_EQ( allClear->GetStars( i ), nullptr ) << "no stars while the text zooms in";
	}
	EXPECT_GT( FramesUntil( [&] { return allClear->GetBanishState() == 2; } ), 0 );
	EXPECT_NE( game->GetPositionY(), 0.0f ) << "the shake comes with its own shake";
	for ( int i = 0; i < AllTipBanishControl::kStarBursts; ++i ) {
		ASSERT_NE( allClear->GetStars( i ), nullptr ) << "five star bursts fly with the shake";
		// One below the text's 20, so the stars fly behind it.
		EXPECT_EQ( allClear->GetStars( i )->GetZOrder(), 19 );
	}
	EXPECT_GT( FramesUntil( [&] { return FindLayer<AllTipBanishControl>( m_all ) == nullptr; } ), 0 );
	EXPECT_EQ( game->GetPositionY(), 0.0f );
}

TEST_F( SceneDriverTest, FinalCelebrationFillsAHundredFlakesAndTheGameTakesThemAway ) {
	struct Case {
		int level, difficulty;
		int flakes;
	};
	// Levels count from 0, so 29 is shown as stage 30 and 98 as stage 99. Each difficulty is tried
	// one level below its last stage and on it.
	const Case cases[] = { { 28, 0, 0 }, { 29, 0, 100 }, { 97, 1, 0 }, { 98, 1, 100 } };
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.level );
		Restart();
		StartGame();
		// Set only after StartGame, since a new run puts the level back to 0.
		GameData::SetLevel( c.level );
		GameData::SetDifficult( c.difficulty );
		GameData::SetGameClear( GameData::kGameCleared );
		Frames( 1 );
		ASSERT_NE( FindLayer<StageClearControl>( m_all ), nullptr );
		EXPECT_EQ( PeperStormCount(), c.flakes ) << "all slots filled in the first frame";
		const PeperStorm *firstFlake = m_all->GetPeperStorm( 0 );
		Frames( 60 );
		EXPECT_EQ( PeperStormCount(), c.flakes );
		EXPECT_EQ( CountChildren<PeperStorm>(), c.flakes ) << "filled once, not again every frame";
		// An unchanged address means the slot was not filled again; in the cases without flakes
		// both sides are null.
		EXPECT_EQ( m_all->GetPeperStorm( 0 ), firstFlake );
		Tap( 60.0f, 150.0f ); // past the game-clear layer's guard
		ASSERT_EQ( m_all->GetSceneState(), kGameLeave );
		// Leaving takes several frames, and the flakes and the celebration layer have to be gone
		// by the time the game layer is.
		EXPECT_GT( FramesUntil( [&] { return m_all->GetGameMode() == nullptr; } ), 0 );
		EXPECT_EQ( PeperStormCount(), 0 );
		EXPECT_EQ( FindLayer<StageClearControl>( m_all ), nullptr );
	}
}

TEST_F( SceneDriverTest, TimeAwayIsHandedToTheGameAndNotCharged ) {
	StartGame();
	// Skips the intro, so that the timer counts in the frames below.
	GameData::SetStageDrawState( GameData::kStagePlay );
	GameData::SetTime( 900 );
	Frames( 1 );
	m_app.ApplicationDidEnterBackground();
	m_app.ApplicationWillEnterForeground();
	// Read after the return to the foreground, so that the difference covers exactly one frame
	// whatever the count was before.
	const int before = GameData::GetTime();
	Frames( 1 );
	EXPECT_FALSE( m_app.getHomeFlag() ) << "consumed by the next game run frame";
	EXPECT_EQ( GameData::GetTime(), before - 1 ) << "one frame's worth, nothing for the time away";
	// The two calls above follow each other directly, so hardly any time passes and only a
	// negative value is ruled out.
	EXPECT_GE( FindLayer<TimeControl>( m_all->GetGameMode() )->GetSecondsAway(), 0 );
}
