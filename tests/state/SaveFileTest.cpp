// Saved progress through the desktop store's file: what one run saves, the
// next run reads back, with the level raised by one for the continued run.
#include "platform/common/TomlSettingsStore.h"
#include "state/GameData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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
	GameData::SetDifficult( 1 );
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
	EXPECT_EQ( GameData::GetDifficult(), 0 );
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
