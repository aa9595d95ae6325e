// Whole flows of the game, from the first start on an empty data folder:
// played by the bot or tapped by the test, checked against the rules of play.
#include "GameRun.h"
#include "support/GameProcess.h"

#include "app/InfoWindow.h"
#include "support/FindLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

const eng::Vec2 kTitleStart( 240.0f, 230.0f );
const eng::Vec2 kTitleQuit( 265.0f, 115.0f );
const eng::Vec2 kSelectStartOver( 180.0f, 410.0f );
const eng::Vec2 kSelectContinue( 140.0f, 425.0f );
const eng::Vec2 kNextButton( 180.0f, 35.0f );
const eng::Vec2 kResultTitleBesideContinue( 230.0f, 90.0f );
const eng::Vec2 kResultTitleAlone( 180.0f, 90.0f );

// The smallest group that clears and the colours in play, by level.
int ConnectNumOf( int level ) {
	const int e = level % 3 == 0 ? 0 : level % 3 == 1 ? 1
		: level == 2								  ? 1
													  : 2;
	return 4 + e;
}
int ColourNumOf( int level ) {
	return std::min( level / 3 + 5, 8 );
}

int Sum( int ( *get )( int ) ) {
	int n = 0;
	for ( int c = 0; c < GameData::kColourCount; ++c ) {
		n += get( c );
	}
	return n;
}

// Taps `where` every so often until `done` holds.
bool TapUntil( GameRun &run, const eng::Vec2 &where, const std::function<bool()> &done, int tries ) {
	for ( int i = 0; i < tries; ++i ) {
		if ( run.RunUntil( done, 40 ) ) {
			return true;
		}
		run.Tap( where );
	}
	return done();
}

bool ToModeSelect( GameRun &run ) {
	return run.RunUntil( [&] { return run.InState( AllScene::kModeTitle, AllScene::kStepRun ); }, 2000 ) && TapUntil(
			   run, kTitleStart, [&] { return run.InState( AllScene::kModeSelect, AllScene::kStepRun ); }, 20 );
}

// Watches a bot's game: the level's rules while the board waits for a move,
// and whether obstruction tips came onto the board.
struct LevelWatch {
	bool rulesHeld = true;
	bool obstructionSeen = false;
	int lastBoardScore = 0;

	void Check( const GameRun &run ) {
		const PazzleTip *board = run.Board();
		if ( board == nullptr ) {
			return;
		}
		lastBoardScore = board->getScore();
		if ( board->GetBoardState() != GameData::kPazzleMove ) {
			return;
		}
		const int level = GameData::GetLevel();
		if ( GameData::GetTipConnectNum() != ConnectNumOf( level ) || GameData::GetTipColorNum() != ColourNumOf( level ) ) {
			ADD_FAILURE() << "level " << level << " connects " << GameData::GetTipConnectNum() << " with "
						  << GameData::GetTipColorNum() << " colours";
			rulesHeld = false;
		}
		for ( int r = 0; r < 36; ++r ) {
			obstructionSeen = obstructionSeen || board->GetCellColor( CellColumn( r ), CellRow( r ) ) >= 5;
		}
	}
};

bool PlayToResults( GameRun &run, LevelWatch &watch, long limit ) {
	return run.RunUntil(
		[&] {
			watch.Check( run );
			return run.InState( AllScene::kModeResult, AllScene::kStepRun );
		},
		limit );
}

} // namespace

TEST( EndToEnd, FirstStartPlaysSixLevelsWithACheckpointBetween ) {
	GameRun run( 1, true );
	ASSERT_TRUE( run.Started() );
	// The logo comes first, then the title with its intro on the first visit.
	EXPECT_EQ( run.Scene(), nullptr );
	ASSERT_TRUE( run.RunUntil( [&] { return run.InState( AllScene::kModeTitle, AllScene::kStepRun ); }, 2000 ) );
	EXPECT_EQ( run.Scene()->GetTitleEffectStep(), 1 );
	ASSERT_TRUE( run.RunUntil( [&] { return run.InState( AllScene::kModeSelect, AllScene::kStepRun ); }, 3000 ) );
	EXPECT_FALSE( GameData::GetSaveDataHit() ); // nothing saved in an empty folder
	ASSERT_TRUE( run.RunUntil( [&] { return run.InState( AllScene::kModeGame, AllScene::kStepRun ); }, 1000 ) );
	EXPECT_EQ( GameData::GetLevel(), 0 );
	EXPECT_EQ( GameData::GetCredit(), 3 );

	// Three levels to the first checkpoint.
	LevelWatch watch;
	ASSERT_TRUE( PlayToResults( run, watch, 40000 ) );
	EXPECT_TRUE( watch.rulesHeld );
	EXPECT_EQ( GameData::GetGameClear(), GameData::kGameCleared );
	EXPECT_EQ( GameData::GetLevel(), 2 );
	EXPECT_EQ( Sum( GameData::GetTipNormaNum ), 0 ); // every quota met
	// Quotas of 4, 5 and 5 tips of each of five colours at least were cleared.
	EXPECT_GE( Sum( GameData::GetTipBanishNum ), 5 * ( 4 + 5 + 5 ) );
	EXPECT_GT( GameData::GetScore(), 0 );
	EXPECT_EQ( GameData::GetScore(), watch.lastBoardScore );
	EXPECT_GE( GameData::GetMaxComboNum(), 1 );
	EXPECT_GE( GameData::GetMaxConnectNum(), 4 );
	const int checkpointScore = GameData::GetScore();
	const int checkpointCredits = GameData::GetCredit();

	// Continue: the next game starts at level 4 (index 3) keeping score and credits.
	ASSERT_TRUE( run.RunUntil( [&] { return run.InState( AllScene::kModeGame, AllScene::kStepRun ); }, 2000 ) );
	EXPECT_EQ( GameData::GetLevel(), 3 );
	EXPECT_EQ( GameData::GetScore(), checkpointScore );
	EXPECT_EQ( GameData::GetCredit(), checkpointCredits );
	ASSERT_TRUE( PlayToResults( run, watch, 60000 ) );
	EXPECT_TRUE( watch.rulesHeld );
	EXPECT_TRUE( watch.obstructionSeen ); // colours 5 and up join from level 4
	EXPECT_EQ( GameData::GetGameClear(), GameData::kGameCleared );
	EXPECT_EQ( GameData::GetLevel(), 5 );
	EXPECT_GT( GameData::GetScore(), checkpointScore );
	EXPECT_EQ( GameData::GetScore(), watch.lastBoardScore );

	// The test takes over and goes back to the title from the results.
	run.SetBotPlaying( false );
	ASSERT_TRUE( TapUntil(
		run, kResultTitleBesideContinue,
		[&] { return run.InState( AllScene::kModeTitle, AllScene::kStepRun ); }, 40 ) );
	EXPECT_EQ( GameData::GetGameClear(), GameData::kGameOn );
	EXPECT_EQ( run.Scene()->GetTitleEffectStep(), 0 ); // no intro on a later visit
}

TEST( EndToEnd, ThreeMissesEndTheGameThroughTimeUpAndTheQueensNextButton ) {
	GameRun run( 3, false );
	ASSERT_TRUE( ToModeSelect( run ) );
	ASSERT_TRUE( TapUntil(
		run, kSelectStartOver,
		[&] { return run.InState( AllScene::kModeGame, AllScene::kStepRun ); }, 20 ) );
	EXPECT_EQ( GameData::GetCredit(), 3 );

	// Nobody moves: a turn that clears nothing costs a credit, three times.
	int misses = 0;
	int lastCredit = GameData::GetCredit();
	ASSERT_TRUE( run.RunUntil(
		[&] {
			if ( GameData::GetCredit() < lastCredit ) {
				++misses;
				EXPECT_EQ( GameData::GetCredit(), lastCredit - 1 );
				lastCredit = GameData::GetCredit();
			}
			return GameData::GetCredit() <= 0 && run.Scene()->GetTimeUpControl() != nullptr;
		},
		30000 ) );
	EXPECT_EQ( misses, 3 );
	EXPECT_GE( run.Audio().CountOf( "music", SoundControl::LoadSoundFile( SoundControl::kKindMusic, 6 ) ), 1 );
	// The meter stands still once the credits are gone.
	const int frozenTime = GameData::GetTime();
	const int gameScore = GameData::GetScore();
	ASSERT_TRUE( run.RunUntil( [] { return GameData::GetQueenState() == GameData::kQueenBalloonUp; }, 3000 ) );
	EXPECT_EQ( GameData::GetTime(), frozenTime );

	// The queen's next button leads to the results, which offer no continue.
	ASSERT_TRUE( TapUntil(
		run, kNextButton,
		[&] { return run.InState( AllScene::kModeResult, AllScene::kStepRun ); }, 20 ) );
	EXPECT_EQ( GameData::GetGameClear(), GameData::kGameOn );
	EXPECT_EQ( GameData::GetScore(), gameScore );
	EXPECT_EQ( GameData::GetLevel(), 0 );
	ASSERT_TRUE( TapUntil(
		run, kResultTitleAlone,
		[&] { return run.InState( AllScene::kModeTitle, AllScene::kStepRun ); }, 40 ) );
}

TEST( EndToEnd, SavedGameInTheSettingsFileContinuesFromModeSelect ) {
	TempDir data;
	{
		plat::TomlSettingsStore store( data.Path() );
		store.SetBool( "SaveDataHit", true );
		store.SetInt( "PazzleScore", 12340 );
		store.SetInt( "PazzleLevel", 2 );
		store.SetInt( "PazzleCredit", 2 );
		store.SetInt( "PazzleCombo", 3 );
		store.SetBool( "PazzleDifficult", true );
		store.SetInt( "PazzleTipBanishNum01", 77 );
		store.Flush();
	}
	GameRun run( 4, false, data.Path() );
	ASSERT_TRUE( ToModeSelect( run ) );
	EXPECT_TRUE( GameData::GetSaveDataHit() );
	ASSERT_TRUE( TapUntil(
		run, kSelectContinue, [] { return GameData::CheckInfoWindow(); }, 20 ) );
	run.Frames( 30 ); // the question opens
	const InfoWindow *window = FindLayer<InfoWindow>( run.Scene() );
	ASSERT_NE( window->GetYesButton(), nullptr );
	run.Tap( GameRun::CentreOf( window->GetYesButton() ) );
	ASSERT_TRUE( run.RunUntil( [&] { return run.InState( AllScene::kModeGame, AllScene::kStepRun ); }, 600 ) );
	// The run goes on at the level after the saved one, with its score, credits and difficulty.
	EXPECT_EQ( GameData::GetLevel(), 3 );
	EXPECT_EQ( GameData::GetScore(), 12340 );
	EXPECT_EQ( GameData::GetCredit(), 2 );
	EXPECT_EQ( GameData::GetMaxComboNum(), 3 );
	EXPECT_EQ( GameData::GetTipBanishNum( 1 ), 77 );
	// The window restores the saved difficulty once its yes button has faded.
	run.Frames( 120 );
	EXPECT_EQ( GameData::GetDifficult(), GameData::kHard );
	EXPECT_EQ( GameData::GetTipColorNum(), ColourNumOf( 3 ) );
	// Continuing wiped the saved copy from the file.
	const plat::TomlSettingsStore reread( data.Path() );
	EXPECT_FALSE( reread.GetBool( "SaveDataHit", true ) );
	EXPECT_EQ( reread.GetInt( "PazzleScore", -1 ), 0 );
}

// Settings files as a player's editor or a failing disk leaves them: each
// is read by the real store, the game is continued from it (or started over
// when it holds no save) through the master scene, the bot plays a few
// hundred frames, and every value in play stays in its range.
TEST( EndToEnd, DamagedSettingsFilesStillGiveASaneGame ) {
	const std::string closing = std::string( "\n" ) + plat::TomlSettingsStore::ClosingLine() + "\n";
	const struct {
		const char *name;
		std::string text;
	} cases[] = {
		{ "negative level", "SaveDataHit = true\nPazzleLevel = -16\nPazzleCredit = 2" + closing },
		{ "largest level", "SaveDataHit = true\nPazzleLevel = 2147483647" + closing },
		{ "level past the last", "SaveDataHit = true\nPazzleLevel = 1000" + closing },
		{ "counters at the int limit",
			"SaveDataHit = true\nPazzleLevel = 2\nPazzleTipBanishNum02 = 2147483647\nPazzleCredit = 2147483647\n"
			"PazzleScore = 2147483647\nPazzleCombo = 2147483647\nPazzleConnect = -1"
				+ closing },
		{ "counters past any int", "SaveDataHit = true\nPazzleScore = 9223372036854775807\nPazzleLevel = -9223372036854775808" + closing },
		{ "values of the wrong type", "SaveDataHit = 1\nPazzleLevel = \"five\"\nBGMVolume = \"loud\"\nSEVolume = true" + closing },
		{ "volumes far out", "BGMVolume = 1e308\nSEVolume = -5" + closing },
		{ "volumes not finite", "BGMVolume = inf\nSEVolume = nan" + closing },
		{ "volumes just out", "BGMVolume = 2\nSEVolume = -0.001" + closing },
		{ "texts the old writer lost", "SaveDataHit = true\nPazzleLevel = 5\nx = \"'''\\n\"\n\"o\\t\" = 1" + closing },
		{ "non-ASCII outside a string", "SaveDataHit = true\nPazzleLevel = 5\né = 1" + closing },
		{ "cut short", "SaveDataHit = true\nPazzleLevel = 5\n" },
		{ "not TOML", "\x01\x02 garbage [[[" + closing },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.name );
		TempDir data;
		std::ofstream( data.Path() + "/settings.toml", std::ios::binary ) << c.text;
		testing::internal::CaptureStderr();
		GameRun run( 6, true, data.Path() );
		run.SetBotPlaying( false );
		ASSERT_TRUE( ToModeSelect( run ) );
		const float music = GameData::GetBGMVolume(), effects = GameData::GetSEVolume();
		EXPECT_TRUE( music >= 0.0f && music <= 1.0f && effects >= 0.0f && effects <= 1.0f ) << music << " " << effects;
		if ( GameData::GetSaveDataHit() ) {
			ASSERT_TRUE( TapUntil(
				run, kSelectContinue, [] { return GameData::CheckInfoWindow(); }, 20 ) );
			run.Frames( 30 );
			run.Tap( GameRun::CentreOf( FindLayer<InfoWindow>( run.Scene() )->GetYesButton() ) );
		} else {
			TapUntil(
				run, kSelectStartOver, [&] { return run.InState( AllScene::kModeGame, AllScene::kStepRun ); }, 20 );
		}
		ASSERT_TRUE( run.RunUntil( [&] { return run.InState( AllScene::kModeGame, AllScene::kStepRun ); }, 600 ) );
		run.SetBotPlaying( true );
		bool inRange = true;
		run.RunUntil(
			[&] {
				const int level = GameData::GetLevel();
				bool ok = level >= 0 && level <= 99 && GameData::GetTipColorNum() >= 5 && GameData::GetTipColorNum() <= 8 && GameData::GetTipConnectNum() >= 4 && GameData::GetTipConnectNum() <= 6 && GameData::GetCredit() <= 3 && GameData::GetScore() >= 0 && GameData::GetScore() <= 999999999 && GameData::GetMaxComboNum() >= 0 && GameData::GetMaxConnectNum() >= 0;
				for ( int colour = 0; colour < GameData::kColourCount; ++colour ) {
					ok = ok && GameData::GetTipBanishNum( colour ) >= 0 && GameData::GetTipBanishNum( colour ) <= 9999;
				}
				if ( !ok && inRange ) {
					ADD_FAILURE() << "level " << level << ", colours " << GameData::GetTipColorNum() << ", credits "
								  << GameData::GetCredit() << ", score " << GameData::GetScore();
				}
				inRange = inRange && ok;
				return false;
			},
			1200 );
		EXPECT_TRUE( inRange );
		EXPECT_GT( run.Board() != nullptr ? 1 : 0, 0 );
		testing::internal::GetCapturedStderr();
		// Whatever the file was, the game can save again and read it back.
		GameData::SaveSetOptionData();
		const plat::TomlSettingsStore reread( data.Path() );
		EXPECT_TRUE( reread.MovedAsidePath().empty() );
		EXPECT_EQ( reread.GetFloat( "BGMVolume", -1.0f ), music );
	}
}

TEST( EndToEnd, QuittingThroughTheQuestionEndsTheApp ) {
	GameRun run( 5, false );
	ASSERT_TRUE( run.RunUntil( [&] { return run.InState( AllScene::kModeTitle, AllScene::kStepRun ); }, 2000 ) );
	// The first tap skips the intro; the buttons then take taps.
	run.Tap( kTitleQuit );
	ASSERT_TRUE( TapUntil(
		run, kTitleQuit, [] { return GameData::CheckInfoWindow(); }, 20 ) );
	run.Frames( 30 );
	run.Tap( GameRun::CentreOf( FindLayer<InfoWindow>( run.Scene() )->GetYesButton() ) );
	ASSERT_TRUE( run.RunUntil( [&] { return run.Director().IsEnded(); }, 600 ) );
	EXPECT_EQ( run.SceneState(), AllScene::kQuit );
}

// The command the README gives for watching the bot: an hour of play from
// an empty data folder ends past the first checkpoint.
TEST( EndToEnd, AutoplayCommandClearsTheFirstThreeLevels ) {
	TempDir data;
	const GameProcessResult run = RunFelbrook( "--headless --autoplay --seed 1 --frames 216000 --stats --data-dir " + data.Path() + " 2>" + data.File( "stderr.txt" ) );
	ASSERT_NE( run.exitCode, -1 );
	EXPECT_EQ( run.exitCode, 0 );
	const std::string &out = run.out;
	std::istringstream lines( out );
	std::vector<std::string> all;
	for ( std::string line; std::getline( lines, line ); ) {
		all.push_back( line );
	}
	ASSERT_EQ( all.size(), 2u ) << out;
	const std::string &dump = all[0];
	EXPECT_EQ( all[1].rfind( "{\"stats\":{\"frames\":216000,", 0 ), 0u ) << all[1];
	const auto field = [&]( const std::string &name ) {
		const std::string value = DumpField( dump, name );
		return value.empty() ? -1 : std::atoi( value.c_str() );
	};
	EXPECT_TRUE( field( "sm_PazzleLevel" ) >= 3 || field( "sm_GameClear" ) == 1 ) << dump;
	std::ifstream err( data.File( "stderr.txt" ) );
	const std::string errText( ( std::istreambuf_iterator<char>( err ) ), std::istreambuf_iterator<char>() );
	EXPECT_NE( errText.find( "the bot played" ), std::string::npos ) << errText;
}
