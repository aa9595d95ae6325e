// The end of a turn: the miss rule, the quota check with the stage clear or
// the free-mode level-up, the timer refill, the next stage's deal and the
// shuffle of a board on which no colour can connect.

#include "BoardFixture.h"

namespace {

const Layout kOneGroup = { "234123", "412341", "234123", "412341", "234123", "000041" };
// Eight colours, no neighbours alike, no colour more than five times.
const Layout kEightEven = { "567012", "234567", "701234", "456701", "123456", "670123" };
// Seven colours, no neighbours alike: 36 tips leave some colour six times.
const Layout kSevenEven = { "012345", "345601", "601234", "234560", "560123", "123456" };

} // namespace

TEST_F( BoardTest, ATurnThatClearsNothingCostsACreditAndOneThatClearsDoesNot ) {
	BuildAndPlay();
	Load( kNoGroups );
	PlayTurn();
	EXPECT_EQ( GameData::GetCredit(), 2 );
	EXPECT_EQ( GameData::GetMissState(), GameData::kMissHappened );
	EXPECT_EQ( GameData::GetTime(), 1200 );

	GameData::SetMissState( GameData::kMissNone );
	Load( kOneGroup );
	PlayTurn();
	EXPECT_EQ( GameData::GetCredit(), 2 );
	EXPECT_EQ( GameData::GetMissState(), GameData::kMissNone );
	EXPECT_EQ( GameData::GetTime(), 1200 );
}

TEST_F( BoardTest, WithoutCreditsThereIsNoMissAndNoRefill ) {
	BuildAndPlay();
	Load( kNoGroups );
	GameData::SetCredit( 0 );
	EndMove();
	Frames( 1 );
	ASSERT_GT( FramesUntil( [this]() { return State() == GameData::kPazzleMove; } ), 0 );
	EXPECT_EQ( GameData::GetCredit(), 0 );
	EXPECT_EQ( GameData::GetMissState(), GameData::kMissNone );
	EXPECT_EQ( GameData::GetTime(), 0 );
}

TEST_F( BoardTest, MoveTimeOfTheLevelIsRefilled ) {
	const int levels[][2] = { { 0, 1200 }, { 4, 960 }, { 11, 540 }, { 12, 540 } };
	for ( const auto &c : levels ) {
		Restart();
		GameData::SetLevel( c[0] );
		BuildAndPlay();
		EXPECT_EQ( GameData::GetTime(), c[1] ) << "level " << c[0];
	}
}

TEST_F( BoardTest, MeetingTheQuotasClearsTheStageAndTheNextStageIsDealt ) {
	BuildAndPlay();
	for ( int c = 0; c < 8; ++c ) {
		GameData::SetTipNormaNum( c, c == 0 ? 4 : 0 );
	}
	Load( kOneGroup );
	EndMove();
	ASSERT_GT( FramesUntil( []() { return GameData::GetStageClear() == GameData::kStageCleared; } ), 0 );
	EXPECT_EQ( State(), GameData::kPazzleStageStart );
	EXPECT_EQ( GameData::GetCredit(), 3 );
	// The board empties and waits for the next stage's intro.
	Frames( 200 );
	EXPECT_EQ( State(), GameData::kPazzleStageStart );
	GameData::SetLevel( 1 );
	GameData::SetStageClear( GameData::kStageNextReady );
	const long dealt = Frame();
	ASSERT_GT( FramesUntil( [this]() { return State() == GameData::kPazzleDropIn; } ), 0 );
	EXPECT_EQ( GameData::GetStageClear(), GameData::kStagePlaying );
	EXPECT_NE( m_tip->GetLetsgo(), nullptr );
	EXPECT_EQ( SoundFrames( "sound/se/fall.wav", dealt ).size(), 1u );
	for ( int c = 0; c < 8; ++c ) {
		EXPECT_EQ( GameData::GetTipNormaNum( c ), c < 5 ? 5 : 0 ) << c;
	}
	ASSERT_GT( FramesUntil( [this]() { return State() == GameData::kPazzleMove; } ), 0 );
	EXPECT_EQ( GameData::GetTime(), 1140 );
	EXPECT_EQ( GameData::GetMissState(), GameData::kMissNone );
	// The let's-go notice and its sparkles go once it has played.
	ASSERT_GT( FramesUntil( [this]() { return m_tip->GetLetsgo() == nullptr; } ), 0 );
}

TEST_F( BoardTest, FreeModeLevelsUpInPlaceAtTheEndOfTheTurn ) {
	GameData::SetEndlessModeFlag( true );
	GameData::SetLevel( 4 );
	BuildAndPlay();
	for ( int c = 0; c < 8; ++c ) {
		GameData::SetTipNormaNum( c, 0 );
	}
	// Level 5 connects five.
	Load( { "234123", "412341", "234123", "412341", "234123", "000001" } );
	const long turn = Frame();
	PlayTurn();
	EXPECT_EQ( GameData::GetLevel(), 5 );
	EXPECT_EQ( GameData::GetTipConnectNum(), 6 );
	EXPECT_EQ( GameData::GetTipColorNum(), 6 );
	for ( int c = 0; c < 8; ++c ) {
		EXPECT_EQ( GameData::GetTipNormaNum( c ), c < 6 ? 9 : 0 ) << c;
	}
	EXPECT_EQ( GameData::GetStageClear(), GameData::kStagePlaying );
	EXPECT_EQ( GameData::GetTime(), 900 );
	// Not redealt: no stage start dropped a new board in.
	EXPECT_TRUE( SoundFrames( "sound/se/fall.wav", turn ).empty() );
}

TEST_F( BoardTest, FreeModeAtItsTopLevelsClearsTheStageInstead ) {
	struct Case {
		int difficult;
		int level;
		bool clears;
	};
	const Case cases[] = { { 0, 28, false }, { 0, 29, true }, { 1, 29, false }, { 1, 98, true } };
	for ( const Case &c : cases ) {
		Restart();
		GameData::SetEndlessModeFlag( true );
		GameData::SetDifficult( c.difficult );
		GameData::SetLevel( c.level );
		BuildAndPlay();
		for ( int k = 0; k < 8; ++k ) {
			GameData::SetTipNormaNum( k, 0 );
		}
		Load( kNoGroups );
		EndMove();
		Frames( 1 );
		ASSERT_GT( FramesUntil( [this]() {
			return State() == GameData::kPazzleMove || State() == GameData::kPazzleStageStart;
		} ),
			0 );
		EXPECT_EQ( GameData::GetStageClear() == GameData::kStageCleared, c.clears ) << c.difficult << " " << c.level;
		EXPECT_EQ( GameData::GetLevel(), c.clears ? c.level : c.level + 1 ) << c.difficult << " " << c.level;
	}
}

// While any obstruction cycle is past the choice of its attackers (a
// counter of 240 or more) the board waiting for a move does not reshuffle,
// even with no colour left that can connect. (With no attacker a cycle ends
// in the frame its counter passes 240, so 240 is the one value that shows.)
TEST_F( BoardTest, NoReshuffleWhileAnObstructionCycleIsUnderWay ) {
	const struct {
		int change, stop, move;
		bool shuffles;
	} cases[] = {
		{ 239, 239, 239, true },
		{ 240, 0, 0, false },
		{ 0, 240, 0, false },
		{ 0, 0, 240, false },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( testing::Message() << "change " << c.change << " stop " << c.stop << " move " << c.move );
		Restart();
		GameData::SetLevel( 11 );
		BuildAndPlay();
		Load( kEightEven );
		GameData::SetOjamaChangeFrame( c.change );
		GameData::SetOjamaStopFrame( c.stop );
		GameData::SetOjamaMoveFrame( c.move );
		Frames( 1 );
		EXPECT_EQ( State() == GameData::kPazzleShuffle, c.shuffles );
	}
}

TEST_F( BoardTest, ShuffleHappensOnlyWithEightColoursAndConnectionSix ) {
	struct Case {
		int level;
		Layout layout;
		bool shuffles;
	};
	const Case cases[] = {
		{ 11, kEightEven, true }, // eight colours, six to connect
		{ 9, kEightEven, false }, // eight colours, four to connect
		{ 8, kSevenEven, false }, // seven colours: some colour has six tips
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.level );
		Restart();
		GameData::SetLevel( c.level );
		BuildAndPlay();
		Load( c.layout );
		const long loaded = Frame();
		Frames( 1 );
		EXPECT_EQ( State() == GameData::kPazzleShuffle, c.shuffles );
		EXPECT_EQ( GameData::GetStageReset(), c.shuffles ? GameData::kStageReshuffling : GameData::kStageSteady );
		if ( !c.shuffles ) {
			continue;
		}
		Frames( 1 );
		EXPECT_NE( m_tip->GetShuffle(), nullptr );
		EXPECT_EQ( SoundFrames( "sound/se/nonebanish.wav", loaded ).size(), 1u );
		// Touches are off until the new pattern has landed.
		Down( 2, 2 );
		Frames( 1 );
		EXPECT_EQ( m_tip->GetHeldIndex(), -1 );
		Up( 2, 2 );
		ASSERT_GT( FramesUntil( [this]() { return State() == GameData::kPazzleMove; } ), 0 );
		EXPECT_EQ( GameData::GetStageReset(), GameData::kStageSteady );
		EXPECT_EQ( m_tip->GetShuffle(), nullptr );
		EXPECT_NE( Rows(), Rows( c.layout ) );
		EXPECT_GE( m_audio.CountOf( "effect", "sound/se/shuffle.wav" ), 1 );
	}
}
