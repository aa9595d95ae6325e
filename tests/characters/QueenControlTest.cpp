// The queen through the engine's frame (her step runs once a frame, on her
// own schedule), with taps through the touch dispatcher and posts through
// the recording host bridge.

#include "CharacterFixture.h"

#include "characters/QueenControl.h"
#include "engine/Sprite.h"
#include "host/HostActivity.h"

#include <functional>
#include <set>

namespace {

const eng::Vec2 kOnBody( 300.0f, 40.0f ); // the queen at home (300, 30)
const eng::Vec2 kOnBalloon( 160.0f, 130.0f ); // left of and above her

class QueenTest : public CharacterTest {
protected:
	void SetUp() override {
		CharacterTest::SetUp();
		m_queen = new QueenControl();
		ASSERT_TRUE( m_queen->Init() );
		m_scene->AddChild( m_queen, 9 );
	}

	// A new game as the master scene starts it.
	void StartGame() {
		GameData::GameModeInit();
		GameData::SetCredit( 3 );
		// State 257 is set after GameInit. She answers taps in it, and a later case shows that 256
		// stops her.
		m_queen->GameInit();
		m_queen->setSceneState( 257 );
	}

	int FramesUntil( const std::function<bool()> &done, int limit ) {
		// Her step runs once a frame, so the result is also her number of steps. It is at least 1,
		// or -1 with a non-fatal failure when the limit runs out.
		for ( int frames = 1; frames <= limit; ++frames ) {
			m_director->Step();
			if ( done() ) {
				return frames;
			}
		}
		ADD_FAILURE() << "condition not met in " << limit << " frames (act " << m_queen->GetAct() << ")";
		return -1;
	}

	// Entrance, call, leave: she rests off screen.
	void PlayOpening() {
		StartGame();
		// The opening takes about 61 + 122 + 61 = 244 frames, which the limit of 400 covers. Its
		// balloon is closed by the end, so a balloon seen later belongs to the case.
		FramesUntil( [this] { return m_queen->GetAct() == QueenControl::kActRest; }, 400 );
	}

	void TimeUp() {
		// The credit is 0 before the miss is reported, because the spent credit is what makes the
		// miss a time up.
		GameData::SetCredit( 0 );
		GameData::SetMissState( GameData::kMissHappened );
		FramesUntil( [this] { return m_queen->IsTimeUpShown(); }, 100 );
	}

	// One tap on her body and the squash that brings the next balloon.
	int TapBodyForNextShout() {
		// The tap is only queued, so one frame is needed to deliver it and start the squash. The
		// number is read after the squash, when the new balloon is in place.
		TapAt( kOnBody );
		m_director->Step();
		EXPECT_EQ( m_queen->GetAct(), QueenControl::kActSquash );
		FramesUntil( [this] { return m_queen->GetAct() == QueenControl::kActAfterSquash; }, 30 );
		return m_queen->GetShout();
	}

	bool TapUntilShout( int shout ) {
		// The next balloon is drawn at random, so this taps until the wanted one turns up, at most
		// 100 times, and leaves it open for the caller.
		for ( int i = 0; i < 100; ++i ) {
			if ( TapBodyForNextShout() == shout ) {
				return true;
			}
		}
		return false;
	}

	void TapAt( const eng::Vec2 &p ) { Tap( p.x, p.y ); }

	eng::Sprite *Body() const { return m_queen->GetBody(); }
	eng::Sprite *Balloon() const { return m_queen->GetBalloon(); }
	std::string BalloonShown() const { return Balloon()->GetTexturePath(); }

	QueenControl *m_queen = nullptr;
};

TEST_F( QueenTest, SheJumpsInCallsOutAndLeavesToTheRight ) {
	StartGame();
	EXPECT_EQ( m_queen->GetAct(), QueenControl::kActEntrance );
	EXPECT_FLOAT_EQ( Body()->GetPositionY(), -130.0f );
	int frames = 0;
	bool eyesShut = false;
	// The frames are counted by hand here so that her picture can be sampled on the way; the limit
	// of 100 ends the loop if the act never changes.
	while ( m_queen->GetAct() == QueenControl::kActEntrance && frames < 100 ) {
		m_director->Step();
		frames++;
		eyesShut = eyesShut || Body()->GetTexturePath() == "textures/queen/queen00.png";
	}
	EXPECT_TRUE( eyesShut );
	EXPECT_EQ( frames, 61 ); // a 1 s jump, then the landing is seen
	EXPECT_FLOAT_EQ( Body()->GetPositionX(), 300.0f );
	EXPECT_FLOAT_EQ( Body()->GetPositionY(), 30.0f );
	EXPECT_EQ( EffectCount( "sound/se/shout00.wav" ), 1 );
	EXPECT_EQ( BalloonShown(), "textures/english/queen/queenshout00.png" );
	EXPECT_FLOAT_EQ( Balloon()->GetScaleY(), 1.0f );

	const int stayed = FramesUntil( [this] { return m_queen->GetAct() == QueenControl::kActLeave; }, 200 );
	EXPECT_NEAR( stayed, 122, 2 );
	const int left = FramesUntil( [this] { return m_queen->GetAct() == QueenControl::kActRest; }, 100 );
	EXPECT_NEAR( left, 61, 2 );
	EXPECT_FLOAT_EQ( Body()->GetPositionX(), 430.0f );
	EXPECT_FLOAT_EQ( Body()->GetPositionY(), 30.0f );
	EXPECT_FLOAT_EQ( Balloon()->GetScaleY(), 0.0f );
	// At rest the balloon is both flat and transparent, the state in which
	// ClosedBalloonTakesNoTouch taps its place.
	EXPECT_EQ( Balloon()->GetOpacity(), 0 );

	// Resting off screen she blinks again and publishes nothing.
	FramesUntil( [this] { return Body()->GetTexturePath() == "textures/queen/queen02.png"; }, 30 );
	for ( int i = 0; i < 600; ++i ) {
		m_director->Step();
	}
	EXPECT_EQ( m_queen->GetAct(), QueenControl::kActRest );
	EXPECT_EQ( GameData::GetQueenState(), GameData::kQueenQuiet );
	// This is still the one call from her entrance; 600 frames of rest added none.
	EXPECT_EQ( EffectCount( "sound/se/shout00.wav" ), 1 );
}

TEST_F( QueenTest, TimeUpBalloonChangesByItselfButOffersTheShareOnlyOnATap ) {
	PlayOpening();
	TimeUp();
	EXPECT_EQ( BalloonShown(), "textures/english/queen/queenshout01.png" );
	EXPECT_EQ( Balloon()->GetOpacity(), 255 );
	EXPECT_FLOAT_EQ( Balloon()->GetScaleY(), 1.0f );
	EXPECT_FLOAT_EQ( Body()->GetPositionX(), 300.0f );
	EXPECT_FLOAT_EQ( Body()->GetPositionY(), 30.0f );
	EXPECT_EQ( EffectCount( "sound/se/shout02.wav" ), 1 );
	// The wait in TimeUp ends as soon as the balloon is shown; one more frame lets her publish it
	// in GameData.
	m_director->Step();
	EXPECT_EQ( GameData::GetQueenState(), GameData::kQueenBalloonUp );

	// Left alone: a new balloon every 240 steps, from the first three only.
	std::set<int> automatic;
	for ( int change = 0; change < 40; ++change ) {
		// Each round runs from an open balloon to the squash that replaces it. Rounds after the
		// first start at kActAfterSquash and take one frame more.
		const int waited = FramesUntil( [this] { return m_queen->GetAct() == QueenControl::kActSquash; }, 400 );
		EXPECT_NEAR( waited, change == 0 ? 240 : 241, 2 );
		automatic.insert( m_queen->GetShout() );
		ASSERT_NE( BalloonShown(), "textures/english/queen/queenshaut03.png" );
		FramesUntil( [this] { return m_queen->GetAct() == QueenControl::kActAfterSquash; }, 30 );
	}
	// Equality checks both ways: forty changes must bring up each of the three numbers and never 4
	// or 5.
	EXPECT_EQ( automatic, ( std::set<int>{ 1, 2, 3 } ) );

	// Tapped: the five-way draw, whose fifth is the share balloon.
	std::set<int> tapped;
	for ( int i = 0; i < 60; ++i ) {
		const int shout = TapBodyForNextShout();
		tapped.insert( shout );
		// Numbers 1 to 4 go straight into the queenshout name, so 2 gives queenshout02.png; 5
		// leaves that series for queenshaut03.png.
		if ( shout == 5 ) {
			EXPECT_EQ( BalloonShown(), "textures/english/queen/queenshaut03.png" );
		} else {
			char expected[64];
			std::snprintf( expected, sizeof( expected ), "textures/english/queen/queenshout%02d.png", shout );
			EXPECT_EQ( BalloonShown(), expected );
		}
	}
	EXPECT_EQ( tapped, ( std::set<int>{ 1, 2, 3, 4, 5 } ) );
	EXPECT_EQ( m_probe->m_began, 0 ); // every tap on her was hers
}

TEST_F( QueenTest, SheNarrowsHerEyesOverTheSecondAndFourthTimeUpBalloons ) {
	PlayOpening();
	TimeUp();
	ASSERT_TRUE( TapUntilShout( 2 ) );
	// 100 frames stay inside the 240 after which the balloon changes by itself, so only balloon 2
	// is watched.
	for ( int i = 0; i < 100; ++i ) {
		m_director->Step();
		ASSERT_EQ( Body()->GetTexturePath(), "textures/queen/queen01.png" ) << i;
	}
	ASSERT_TRUE( TapUntilShout( 1 ) );
	std::set<std::string> eyes;
	// 230 frames are again short of the change at 240, so both eye pictures must turn up during
	// balloon 1 alone.
	for ( int i = 0; i < 230; ++i ) {
		m_director->Step();
		eyes.insert( Body()->GetTexturePath() );
	}
	EXPECT_EQ( eyes.count( "textures/queen/queen02.png" ), 1u );
	EXPECT_EQ( eyes.count( "textures/queen/queen00.png" ), 1u );
}

// level is the stored number, which counts from 0: the posts further down show level 4 as Stage=5,
// so 29 here is stage 30.
struct ClearCase {
	int difficulty;
	int level;
	const char *balloon;
	int shout;
};

class QueenClearTest : public QueenTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P( QueenClearTest, FirstClearBalloonDependsOnHowFarTheRunGot ) {
	const ClearCase c = GetParam();
	PlayOpening();
	// Difficulty and level go in before the clear is reported, since she picks her first balloon
	// from them.
	GameData::SetDifficult( c.difficulty );
	GameData::SetLevel( c.level );
	GameData::SetGameClear( GameData::kGameCleared );
	FramesUntil( [this] { return m_queen->IsClearShown(); }, 100 );
	EXPECT_EQ( BalloonShown(), c.balloon );
	EXPECT_EQ( m_queen->GetShout(), c.shout );
	EXPECT_EQ( EffectCount( "sound/se/shout01.wav" ), 1 );
	EXPECT_FLOAT_EQ( Body()->GetPositionY(), 30.0f );
	m_director->Step();
	EXPECT_EQ( GameData::GetQueenState(), GameData::kQueenBalloonUp );
}

// The rows stand on either side of a limit: at difficulty 0, level 28 gives balloon 1 and 29 gives
// 5; at difficulty 1 the change lies between 97 and 98.
INSTANTIATE_TEST_SUITE_P( Levels, QueenClearTest,
	::testing::Values( ClearCase{ 0, 28, "textures/english/queen/queenshaut01.png", 1 },
		ClearCase{ 0, 29, "textures/english/queen/queenshaut05.png", 5 },
		ClearCase{ 1, 97, "textures/english/queen/queenshaut01.png", 1 },
		ClearCase{ 1, 98, "textures/english/queen/queenshaut05.png", 5 } ) );

TEST_F( QueenTest, ClearShareBalloonAlsoComesByItselfAndPosts ) {
	PlayOpening();
	GameData::SetGameClear( GameData::kGameCleared );
	FramesUntil( [this] { return m_queen->IsClearShown(); }, 100 );
	int changes = 0;
	// Nothing is tapped in this loop, so each change comes from her own count. The limit of 40
	// ends a run of draws without a 3, and the ASSERT below then reports it.
	while ( m_queen->GetShout() != 3 && changes < 40 ) {
		FramesUntil( [this] { return m_queen->GetAct() == QueenControl::kActSquash; }, 400 );
		FramesUntil( [this] { return m_queen->GetAct() == QueenControl::kActAfterSquash; }, 30 );
		changes++;
	}
	ASSERT_EQ( m_queen->GetShout(), 3 );
	// The share picture is number 3 among the clear balloons but number 5 among the time-up ones;
	// both show queenshaut03.png.
	EXPECT_EQ( BalloonShown(), "textures/english/queen/queenshaut03.png" );
	TapAt( kOnBalloon );
	m_director->Step();
	ASSERT_EQ( m_host.Calls().size(), 1u );
	EXPECT_EQ( m_host.Calls()[0].method, "twitterPost" );
}

TEST_F( QueenTest, BalloonTapPostsOnlyFromTheShareBalloonDuringTheGame ) {
	PlayOpening();
	TimeUp();
	// The same tap is made at the same place twice, first over balloon 1 and then over balloon 5,
	// so the post depends on the balloon shown.
	ASSERT_TRUE( TapUntilShout( 1 ) );
	TapAt( kOnBalloon );
	m_director->Step();
	EXPECT_TRUE( m_host.Calls().empty() );
	EXPECT_EQ( m_probe->m_began, 0 ); // the balloon still takes the touch

	ASSERT_TRUE( TapUntilShout( 5 ) );
	TapAt( kOnBalloon );
	m_director->Step();
	ASSERT_EQ( m_host.Calls().size(), 1u );

	// Outside the game's run state neither her balloon nor her body answers.
	m_queen->setSceneState( 256 );
	TapAt( kOnBalloon );
	TapAt( kOnBody );
	m_director->Step();
	EXPECT_EQ( m_host.Calls().size(), 1u );
	EXPECT_EQ( m_probe->m_began, 2 ); // neither touch was hers
	EXPECT_EQ( m_queen->GetShout(), 5 );
	EXPECT_EQ( m_queen->GetAct(), QueenControl::kActAfterSquash );
}

TEST_F( QueenTest, ClosedBalloonTakesNoTouch ) {
	PlayOpening();
	TapAt( kOnBalloon );
	m_director->Step();
	EXPECT_EQ( m_probe->m_began, 1 );
	EXPECT_TRUE( m_host.Calls().empty() );
}

// language goes into Localize::sm_Lang: the rows with 8 expect Japanese labels, those with 0 and 1
// English text.
struct PostCase {
	int difficulty;
	bool endless;
	int language;
	const char *text;
};

class QueenPostTest : public QueenTest, public ::testing::WithParamInterface<PostCase> {};

TEST_P( QueenPostTest, ShareBalloonPostsTheResultText ) {
	const PostCase c = GetParam();
	Localize::sm_Lang = c.language;
	PlayOpening();
	// The results are set after PlayOpening, which runs GameModeInit for a new game, and before
	// TimeUp ends the run on them.
	GameData::SetDifficult( c.difficulty );
	GameData::SetEndlessModeFlag( c.endless );
	GameData::SetScore( 1234567 );
	GameData::SetLevel( 4 );
	GameData::SetMaxComboNum( 6 );
	GameData::SetMaxConnectNum( 11 );
	// This adds to the count instead of setting it, so the expected 2 relies on the run having
	// started from 0.
	GameData::AddBanishAllNum( 2 );
	TimeUp();
	ASSERT_TRUE( TapUntilShout( 5 ) );
	TapAt( kOnBalloon );
	m_director->Step();
	ASSERT_EQ( m_host.Calls().size(), 1u );
	const eng::RecordingHostBridge::Call &call = m_host.Calls()[0];
	EXPECT_EQ( call.classPath, HostActivity::kHostActivityClass );
	EXPECT_EQ( call.method, "twitterPost" );
	// This is the JNI form of a method that takes one String and returns nothing.
	EXPECT_EQ( call.signature, "(Ljava/lang/String;)V" );
	EXPECT_TRUE( call.hasArgument );
	EXPECT_EQ( call.argument, c.text );
}

// The rows cross two difficulties and two modes with one Japanese and one English text each. The
// text is compared whole, and adjacent literals join without a gap, so a space at the end of a
// piece is part of the post.
INSTANTIATE_TEST_SUITE_P( Formats, QueenPostTest,
	::testing::Values(
		PostCase{ 0, false, 8,
			"Felbrook フリー版 モード=ノーマル 難易度=やさしい 王子の得点=1234567 到達ステージ=5 最大連鎖=6 "
			"最大くっつき=11 ぜんけし回数=2 #Felbrook" },
		PostCase{ 0, false, 0,
			"Felbrook Mode=Normal Difficulty=Easy Score=1234567 Stage=5 Longest Chain=6 Biggest Bunch=11 Clear "
			"All=2 #Felbrook" },
		PostCase{ 0, true, 8,
			"Felbrook モード=フリー 難易度=やさしい 王子の得点=1234567 到達ステージ=5 Longest Chain=6 Biggest "
			"Bunch=11 Clear All=2 #Felbrook" },
		PostCase{ 0, true, 1,
			"Felbrook Mode=Free Difficulty=Easy Score=1234567 Stage=5 Longest Chain=6 Biggest Bunch=11 Clear "
			"All=2 #Felbrook" },
		PostCase{ 1, false, 8,
			"Felbrook モード=ノーマル 難易度=むずかしい 王子の得点=1234567 到達ステージ=5 最大連鎖=6 Biggest "
			"Bunch=11 Clear All=2 #Felbrook" },
		PostCase{ 1, false, 0,
			"Felbrook Mode=Normal Difficulty=Hard Score=1234567 Stage=5 Longest Chain=6 Biggest Bunch=11 Clear "
			"All=2 #Felbrook" },
		PostCase{ 1, true, 8,
			"Felbrook モード=フリー 難易度=むずかしい 王子の得点=1234567 到達ステージ=5 最大連鎖=6 Biggest "
			"Bunch=11 Clear All=2 #Felbrook" },
		PostCase{ 1, true, 0,
			"Felbrook Mode=Free Difficulty=Hard Score=1234567 Stage=5 Longest Chain=6 Biggest Bunch=11 Clear "
			"All=2 #Felbrook" } ) );

} // namespace
