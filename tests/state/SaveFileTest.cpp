// Saved progress through the desktop store's file: what one run saves, the
// next run reads back, with the level raised by one for the continued run.
#include "platform/common/TomlSettingsStore.h"
#include "state/GameData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class SaveFileTest : public ::testing::Test {
protected:
	void SetUp() override {
		GameData::ResetAll();
		char pattern[] = "/tmp/felbrook_savefile_XXXXXX";
		ASSERT_NE( mkdtemp( pattern ), nullptr );
		m_dir = pattern;
	}
	void TearDown() override {
		eng::SetSettings( nullptr );
		m_store.reset();
		GameData::ResetAll();
		std::filesystem::remove_all( m_dir );
	}
	// A new run: a fresh store reading the folder, and fresh game data.
	void NewRun() {
		eng::SetSettings( nullptr );
		m_store = std::make_unique<plat::TomlSettingsStore>( m_dir );
		eng::SetSettings( m_store.get() );
		GameData::ResetAll();
	}

	std::string m_dir;
	std::unique_ptr<plat::TomlSettingsStore> m_store;
};

TEST_F( SaveFileTest, SaveLoadAndResetAcrossRuns ) {
	NewRun();
	GameData::LoadSetOptionData();
	EXPECT_FLOAT_EQ( GameData::GetBGMVolume(), 0.5f ); // empty folder
	GameData::SetBGMVolume( 0.75f );
	GameData::SaveSetOptionData();
	GameData::SetScore( 98765 );
	GameData::SetLevel( 4 );
	GameData::SetCredit( 1 );
	GameData::AddTipBanishNum( 5, 77 );
	GameData::SetDifficult( GameData::kHard );
	GameData::SaveSetSaveData();
	ASSERT_TRUE( m_store->LastFlushSucceeded() );

	NewRun();
	GameData::LoadSetSaveData();
	GameData::LoadSetOptionData();
	EXPECT_TRUE( GameData::GetSaveDataHit() );
	EXPECT_EQ( GameData::GetLevel(), 5 );
	EXPECT_EQ( GameData::GetScore(), 98765 );
	EXPECT_EQ( GameData::GetCredit(), 1 );
	EXPECT_EQ( GameData::GetTipBanishNum( 5 ), 77 );
	EXPECT_TRUE( GameData::GetSaveDifficult() );
	EXPECT_EQ( GameData::GetDifficult(), GameData::kEasy );
	EXPECT_FLOAT_EQ( GameData::GetBGMVolume(), 0.75f );
	GameData::ResetSetSaveData();

	NewRun();
	GameData::LoadSetSaveData();
	GameData::LoadSetOptionData();
	EXPECT_FALSE( GameData::GetSaveDataHit() );
	EXPECT_EQ( GameData::GetLevel(), 1 );
	EXPECT_EQ( GameData::GetCredit(), 3 );
	EXPECT_EQ( GameData::GetScore(), 0 );
	EXPECT_EQ( GameData::GetTipBanishNum( 5 ), 0 );
	EXPECT_FLOAT_EQ( GameData::GetBGMVolume(), 0.75f ); // never reset
}

// Another copy of the game, run as its own process on the same folder: it
// does `act` as a player would and ends.
template <typename Act>
void OtherCopy( const std::string &dir, Act act ) {
	const pid_t pid = fork();
	ASSERT_GE( pid, 0 );
	if ( pid == 0 ) {
		plat::TomlSettingsStore store( dir );
		eng::SetSettings( &store );
		GameData::ResetAll();
		act();
		eng::SetSettings( nullptr );
		_exit( store.LastFlushSucceeded() ? 0 : 1 );
	}
	int status = 0;
	ASSERT_EQ( waitpid( pid, &status, 0 ), pid );
	ASSERT_TRUE( WIFEXITED( status ) && WEXITSTATUS( status ) == 0 );
}

// A checkpoint at `level` (loaded back as level + 1) with `score`.
void SaveCheckpoint( int level, int score ) {
	GameData::LoadSetSaveData();
	GameData::SetLevel( level );
	GameData::SetScore( score );
	GameData::SaveSetSaveData();
}

// Two copies of the game share one settings file. This run saving a
// checkpoint, or only its volumes, or using its checkpoint up, meets another
// copy's checkpoint saved in between; the checkpoint is kept or replaced
// whole, never mixed.
TEST_F( SaveFileTest, AnotherCopysNewerCheckpointIsKeptUnlessThisRunSavesOneAfterIt ) {
#ifdef __EMSCRIPTEN__
	GTEST_SKIP() << "the other copy is a second process, which node's wasm has not; the browser suite races two tabs";
#endif
	const struct {
		const char *what;
		void ( *thisRun )();
		bool saved; // a checkpoint is stored afterwards
		int level; // as loaded
		int score;
		float effects; // the effects volume the other copy set to 0.75
	} cases[] = {
		// The options screen settles both volumes: both are this run's.
		{ "this run saves its volumes: the other's checkpoint stays",
			[] {
				GameData::SetBGMVolume( 0.25f );
				GameData::SaveSetOptionData();
			},
			true, 9, 99999, 0.5f },
		{ "this run saves its own checkpoint after the other's: this run's wins",
			[] { SaveCheckpoint( 5, 1234 ); }, true, 6, 1234, 0.75f },
		{ "this run uses up the checkpoint it read: the other's newer one stays",
			[] { GameData::ResetSetSaveData(); }, true, 9, 99999, 0.75f },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.what );
		std::filesystem::remove_all( m_dir + "/settings.toml" );
		// The checkpoint this run reads at its start: level 3, score 500.
		NewRun();
		SaveCheckpoint( 2, 500 );
		NewRun();
		GameData::LoadSetOptionData();
		GameData::LoadSetSaveData();
		ASSERT_EQ( GameData::GetLevel(), 3 );
		OtherCopy( m_dir, [] {
			SaveCheckpoint( 8, 99999 );
			GameData::SetSEVolume( 0.75f );
			GameData::SaveSetOptionData();
		} );
		testing::internal::CaptureStderr();
		c.thisRun();
		const std::string err = testing::internal::GetCapturedStderr();
		EXPECT_NE( err.find( "another copy of the game" ), std::string::npos ) << err;
		NewRun();
		GameData::LoadSetSaveData();
		GameData::LoadSetOptionData();
		EXPECT_EQ( GameData::GetSaveDataHit(), c.saved );
		EXPECT_EQ( GameData::GetLevel(), c.level );
		EXPECT_EQ( GameData::GetScore(), c.score );
		EXPECT_FLOAT_EQ( GameData::GetSEVolume(), c.effects );
	}
}

// With no other copy in between, using up the checkpoint wipes it as before,
// and the next copy to start sees none; a copy that read the store before
// the wipe cannot bring it back with its own later save.
TEST_F( SaveFileTest, ACheckpointUsedUpByOneCopyIsNotRevivedByAnother ) {
#ifdef __EMSCRIPTEN__
	GTEST_SKIP() << "the other copy is a second process, which node's wasm has not; the browser suite races two tabs";
#endif
	NewRun();
	SaveCheckpoint( 5, 1234 );
	NewRun();
	GameData::LoadSetSaveData();
	ASSERT_TRUE( GameData::GetSaveDataHit() );
	// The other copy read the store before the continue, and saves its
	// volumes after it: it waits on a pipe for the continue.
	int gate[2];
	int loaded[2];
	ASSERT_EQ( pipe( gate ), 0 );
	ASSERT_EQ( pipe( loaded ), 0 );
	const pid_t pid = fork();
	ASSERT_GE( pid, 0 );
	if ( pid == 0 ) {
		close( gate[1] );
		plat::TomlSettingsStore store( m_dir );
		eng::SetSettings( &store );
		GameData::ResetAll();
		GameData::LoadSetSaveData();
		const bool sawIt = GameData::GetSaveDataHit() && write( loaded[1], "l", 1 ) == 1;
		char done = 0;
		const bool continued = sawIt && read( gate[0], &done, 1 ) == 1;
		GameData::SetBGMVolume( 0.25f );
		GameData::SaveSetOptionData();
		_exit( continued && store.LastFlushSucceeded() ? 0 : 1 );
	}
	close( gate[0] );
	close( loaded[1] );
	char seen = 0;
	ASSERT_EQ( read( loaded[0], &seen, 1 ), 1 );
	close( loaded[0] );
	GameData::ResetSetSaveData();
	ASSERT_EQ( write( gate[1], "c", 1 ), 1 );
	close( gate[1] );
	int status = 0;
	ASSERT_EQ( waitpid( pid, &status, 0 ), pid );
	ASSERT_TRUE( WIFEXITED( status ) && WEXITSTATUS( status ) == 0 );
	NewRun();
	GameData::LoadSetSaveData();
	GameData::LoadSetOptionData();
	EXPECT_FALSE( GameData::GetSaveDataHit() );
	EXPECT_EQ( GameData::GetLevel(), 1 );
	EXPECT_FLOAT_EQ( GameData::GetBGMVolume(), 0.25f );
}
