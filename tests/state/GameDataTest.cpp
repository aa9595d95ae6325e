// The game data's bounded accessors and what the two game starts keep.
#include "state/GameData.h"
#include "state/Localize.h"

#include <gtest/gtest.h>

// Pins down the bounds that GameData's setters apply, the values a full reset restores, and what a
// resumed run keeps compared with a new one. GameData is reached through static calls, so its
// state outlives each test. The fixture therefore resets it before and after, and no test may rely
// on what another left behind. The two start tests share FillRun, which dirties the state, and two
// helpers that check what both starts have in common.
class GameDataTest : public ::testing::Test {
protected:
	void SetUp() override { GameData::ResetAll(); }
	void TearDown() override { GameData::ResetAll(); }
};

TEST_F( GameDataTest, StartValuesAreThoseOfAFreshProcess ) {
	// These are the values after ResetAll, and they differ from those of a started game: the time
	// here is 1200 while both starts set it to 0, and the connect number is 0 while a new run sets
	// it to 4.
	EXPECT_EQ( GameData::GetTime(), 1200 );
	EXPECT_EQ( GameData::GetTipColorNum(), 5 );
	EXPECT_EQ( GameData::GetTipConnectNum(), 0 );
	EXPECT_EQ( GameData::GetCredit(), 0 );
	EXPECT_FLOAT_EQ( GameData::GetBGMVolume(), 0.5f );
	EXPECT_FLOAT_EQ( GameData::GetSEVolume(), 0.5f );
	EXPECT_FALSE( GameData::CheckInfoWindow() );
}

TEST_F( GameDataTest, LevelIsCappedAboveOnly ) {
	// The cap is inclusive: 99 is stored as it is and 100 becomes 99. A negative level passes
	// through unchanged, so callers can't count on a floor at 0.
	const struct { int in, stored; } cases[] = { { 150, 99 }, { 100, 99 }, { 99, 99 }, { 4, 4 }, { -3, -3 } };
	for ( const auto &c : cases ) {
		GameData::SetLevel( c.in );
		EXPECT_EQ( GameData::GetLevel(), c.stored ) << "SetLevel(" << c.in << ")";
	}
}

TEST_F( GameDataTest, CountersSaturate ) {
	// 9990 + 20 would be 10010, so the count stops at 9999. Colour 2 is read as well to show that
	// adding to colour 3 leaves the other counts alone.
	GameData::AddTipBanishNum( 3, 9990 );
	GameData::AddTipBanishNum( 3, 20 );
	EXPECT_EQ( GameData::GetTipBanishNum( 3 ), 9999 );
	EXPECT_EQ( GameData::GetTipBanishNum( 2 ), 0 );

	// The norma count stops at the bottom instead: 5 - 4 leaves 1, and 1 - 4 gives 0 rather than
	// -3.
	GameData::SetTipNormaNum( 7, 5 );
	GameData::SubTipNormaNum( 7, 4 );
	EXPECT_EQ( GameData::GetTipNormaNum( 7 ), 1 );
	GameData::SubTipNormaNum( 7, 4 );
	EXPECT_EQ( GameData::GetTipNormaNum( 7 ), 0 );

	GameData::SubCredit( 1 ); // credits have no lower bound
	EXPECT_EQ( GameData::GetCredit(), -1 );
	GameData::AddBanishAllNum( 2 );
	GameData::AddBanishAllNum( 1 );
	EXPECT_EQ( GameData::GetBanishAllNum(), 3 );
}

// A run in the middle of play: every per-run member away from its reset value.
static void FillRun() {
	// Each value has to differ from what a start would write, or the checks could not tell a kept
	// member from a cleared one. The connect number is 5, for example, because a new run sets 4. A
	// member added to the run needs a line here as well as a check in the start tests.
	GameData::SetTime( 77 );
	GameData::SetScore( 1234 );
	GameData::SetLevel( 5 );
	GameData::SetCredit( 2 );
	GameData::AddTipBanishNum( 0, 40 );
	GameData::SetTipNormaNum( 1, 6 );
	GameData::SetTipColorNum( 7 );
	GameData::SetTipConnectNum( 5 );
	GameData::SetMaxComboNum( 4 );
	GameData::SetMaxConnectNum( 9 );
	GameData::AddBanishAllNum( 1 );
	GameData::SetStageReset( GameData::kStageReshuffling );
	GameData::SetOjamaChangeFrame( 33 );
	GameData::SetOjamaMoveFrame( 12 );
	GameData::SetOjamaStopFrame( 13 );
	GameData::SetPazzleState( GameData::kPazzleDropIn );
	GameData::SetStageDrawState( GameData::kStageGameCleared );
	GameData::SetStageClear( GameData::kStageNextReady );
	GameData::SetMissState( GameData::kMissShown );
	GameData::SetMissControl( true );
	GameData::SetMissControlState( GameData::kMissDisplayRunning );
	GameData::SetEarlyBanish( 300 );
	GameData::SetGameClear( GameData::kGameCleared );
	GameData::SetBanishInTime( true );
	GameData::SetQueenState( GameData::kQueenBalloonUp );
	GameData::SetFallSkipTouchFlag( GameData::kFallSkipHeld );
	GameData::SetBanishEffectNumber( GameData::kEffectAllClear );
	GameData::SetComboBanish( 3 );
	GameData::SetDifficult( GameData::kHard );
	GameData::SetStartTitleFlag( true );
	GameData::SetSaveDataHit( true );
	// A quarter, since 0.5 is the reset value and would not show whether a start had touched the
	// volume.
	GameData::SetBGMVolume( 0.25f );
}

static void ExpectGameMembersReset() {
	// Holds for both starts, so only members that resuming clears too belong here. The ojama move
	// and stop frames are among them, but the change frame is not: a resumed run keeps it.
	EXPECT_EQ( GameData::GetTime(), 0 );
	EXPECT_EQ( GameData::GetPazzleState(), GameData::kPazzleMove );
	EXPECT_EQ( GameData::GetStageDrawState(), GameData::kStageIntro );
	EXPECT_EQ( GameData::GetStageClear(), GameData::kStagePlaying );
	EXPECT_EQ( GameData::GetMissState(), GameData::kMissNone );
	EXPECT_FALSE( GameData::GetMissControl() );
	EXPECT_EQ( GameData::GetMissControlState(), GameData::kMissDisplayOver );
	EXPECT_EQ( GameData::GetEarlyBanish(), 0 );
	EXPECT_EQ( GameData::GetOjamaMoveFrame(), 0 );
	EXPECT_EQ( GameData::GetOjamaStopFrame(), 0 );
	EXPECT_EQ( GameData::GetGameClear(), GameData::kGameOn );
	EXPECT_FALSE( GameData::GetBanishInTime() );
	EXPECT_EQ( GameData::GetQueenState(), GameData::kQueenQuiet );
	EXPECT_EQ( GameData::GetFallSkipTouchFlag(), GameData::kFallSkipOff );
	EXPECT_EQ( GameData::GetBanishEffectNumber(), GameData::kEffectNone );
	EXPECT_EQ( GameData::GetComboBanish(), 0 );
}

// Neither start touches credits, difficulty, start flags, saved flags or volumes.
static void ExpectRunSettingsKept() {
	EXPECT_EQ( GameData::GetCredit(), 2 );
	EXPECT_EQ( GameData::GetDifficult(), GameData::kHard );
	EXPECT_TRUE( GameData::GetStartTitleFlag() );
	EXPECT_TRUE( GameData::GetSaveDataHit() );
	EXPECT_FLOAT_EQ( GameData::GetBGMVolume(), 0.25f );
}

// Resuming clears the state of the moment but carries over score, level, counts and records, along
// with the stage reset state and the ojama change frame.
TEST_F( GameDataTest, ResumeKeepsTheRun ) {
	FillRun();
	GameData::GameModeResumInit();
	ExpectGameMembersReset();
	ExpectRunSettingsKept();
	EXPECT_EQ( GameData::GetScore(), 1234 );
	EXPECT_EQ( GameData::GetLevel(), 5 );
	EXPECT_EQ( GameData::GetTipBanishNum( 0 ), 40 );
	EXPECT_EQ( GameData::GetTipNormaNum( 1 ), 6 );
	EXPECT_EQ( GameData::GetTipColorNum(), 7 );
	EXPECT_EQ( GameData::GetTipConnectNum(), 5 );
	EXPECT_EQ( GameData::GetMaxComboNum(), 4 );
	EXPECT_EQ( GameData::GetMaxConnectNum(), 9 );
	EXPECT_EQ( GameData::GetBanishAllNum(), 1 );
	EXPECT_EQ( GameData::GetStageReset(), GameData::kStageReshuffling );
	EXPECT_EQ( GameData::GetOjamaChangeFrame(), 33 );
}

// Starts from the same filled state as the resume test, so the differing expectations below come
// from the choice of start alone.
TEST_F( GameDataTest, NewRunClearsTheRun ) {
	FillRun();
	GameData::GameModeInit();
	ExpectGameMembersReset();
	ExpectRunSettingsKept();
	EXPECT_EQ( GameData::GetScore(), 0 );
	EXPECT_EQ( GameData::GetLevel(), 0 );
	EXPECT_EQ( GameData::GetTipBanishNum( 0 ), 0 );
	EXPECT_EQ( GameData::GetTipNormaNum( 1 ), 0 );
	EXPECT_EQ( GameData::GetTipColorNum(), 5 );
	// Neither the 5 from FillRun nor the 0 of a full reset: a new run sets this one itself.
	EXPECT_EQ( GameData::GetTipConnectNum(), 4 );
	EXPECT_EQ( GameData::GetMaxComboNum(), 0 );
	EXPECT_EQ( GameData::GetMaxConnectNum(), 0 );
	EXPECT_EQ( GameData::GetBanishAllNum(), 0 );
	EXPECT_EQ( GameData::GetStageReset(), GameData::kStageSteady );
	EXPECT_EQ( GameData::GetOjamaChangeFrame(), 0 );
}

TEST_F( GameDataTest, TipPictures ) {
	// Colour 6 shows picture 09 and colour 8 picture 06.
	EXPECT_EQ( GameData::GetTipFileName( 0 ), "textures/tip/nezu_tip00.png" );
	EXPECT_EQ( GameData::GetTipFileName( 5 ), "textures/tip/nezu_tip05.png" );
	// The picture number does not always follow the colour, so a path must come from this lookup
	// and not be built from the colour number.
	EXPECT_EQ( GameData::GetTipFileName( 6 ), "textures/tip/nezu_tip09.png" );
	EXPECT_EQ( GameData::GetTipFileName( 7 ), "textures/tip/nezu_tip07.png" );
	EXPECT_EQ( GameData::GetTipFileName( 8 ), "textures/tip/nezu_tip06.png" );
	// Colours outside 0 to 8 give an empty path rather than a neighbouring picture.
	EXPECT_EQ( GameData::GetTipFileName( 9 ), "" );
	EXPECT_EQ( GameData::GetTipFileName( -1 ), "" );
}

TEST( LocalizeTest, OnlyJapaneseKeepsThePictureWithWords ) {
	// This test has no fixture to reset the language, so it saves the value and puts it back
	// itself. The checks are EXPECTs, which carry on after a failure, so the last line still
	// restores it.
	const int saved = Localize::sm_Lang;
	Localize::sm_Lang = 8;
	EXPECT_EQ( Localize::Path( "textures/title/logo.png" ), "textures/title/logo.png" );
	// Values on both sides of 8 are tried, so a comparison such as "8 and above" would fail. The
	// english folder goes in right after textures/, and the rest of the path stays the same.
	for ( const int other : { 0, 1, 9, 11 } ) {
		Localize::sm_Lang = other;
		EXPECT_EQ( Localize::Path( "textures/title/logo.png" ), "textures/english/title/logo.png" ) << other;
	}
	Localize::sm_Lang = saved;
}
