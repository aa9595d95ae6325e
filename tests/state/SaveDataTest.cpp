// Saved progress and options through the settings store: keys, types,
// defaults, the order of the writes and the flushes.
#include "engine/MemorySettingsStore.h"
#include "state/GameData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

// Remembers every write as "type key", in order.
class WriteLog : public eng::MemorySettingsStore {
public:
	// Each setter logs first and then passes the value on, so a test can check the order of writes
	// and still read the values back. The type is part of the entry, so a key saved through the
	// wrong setter shows up as a mismatch.
	void SetBool( const std::string &key, bool value ) override {
		writes.push_back( "bool " + key );
		MemorySettingsStore::SetBool( key, value );
	}
	void SetInt( const std::string &key, int value ) override {
		writes.push_back( "int " + key );
		MemorySettingsStore::SetInt( key, value );
	}
	void SetFloat( const std::string &key, float value ) override {
		writes.push_back( "float " + key );
		MemorySettingsStore::SetFloat( key, value );
	}
	std::vector<std::string> writes;
};

class SaveDataTest : public ::testing::Test {
protected:
	// The store belongs to the fixture, so every test begins with an empty one and an empty log.
	void SetUp() override {
		GameData::ResetAll();
		eng::SetSettings( &m_store );
	}
	void TearDown() override {
		// The store must be detached here: m_store is destroyed with the fixture after TearDown,
		// and the global settings pointer would otherwise be left dangling.
		eng::SetSettings( nullptr );
		GameData::ResetAll();
	}
	WriteLog m_store;
};

static std::vector<std::string> ProgressKeys() {
	// The exact sequence that both saving and wiping must write: eight general entries, then one
	// per colour from 00 to 07, sixteen in all. The volumes are missing because they are saved
	// separately as options.
	std::vector<std::string> keys = { "bool SaveDataHit", "int PazzleScore", "int PazzleLevel", "int PazzleCredit",
		"int PazzleConnect", "int PazzleCombo", "int PazzleAllBanish", "bool PazzleDifficult" };
	for ( int colour = 0; colour < 8; ++colour ) {
		// The 0 is a fixed prefix, so the two-digit form holds only for single-digit colours.
		keys.push_back( "int PazzleTipBanishNum0" + std::to_string( colour ) );
	}
	return keys;
}

TEST_F( SaveDataTest, EmptyStoreGivesTheDefaults ) {
	// Credit and volume start away from their defaults, so the 3 and 0.5 below can only come from
	// the load.
	GameData::SetCredit( 0 );
	GameData::SetBGMVolume( 0.9f );
	GameData::LoadSetSaveData();
	GameData::LoadSetOptionData();
	EXPECT_FALSE( GameData::GetSaveDataHit() );
	EXPECT_EQ( GameData::GetLevel(), 1 ); // 0, then plus 1
	EXPECT_EQ( GameData::GetCredit(), 3 );
	EXPECT_EQ( GameData::GetScore(), 0 );
	EXPECT_FLOAT_EQ( GameData::GetBGMVolume(), 0.5f );
	EXPECT_FLOAT_EQ( GameData::GetSEVolume(), 0.5f );
	// Loading only reads: missing keys are not filled in with their defaults.
	EXPECT_EQ( m_store.FlushCount(), 0 );
	EXPECT_TRUE( m_store.writes.empty() );
}

TEST_F( SaveDataTest, SaveThenLoadContinuesAtTheNextLevel ) {
	GameData::SetScore( 4321 );
	GameData::SetLevel( 4 );
	GameData::SetCredit( 2 );
	GameData::SetMaxConnectNum( 11 );
	GameData::SetMaxComboNum( 6 );
	GameData::AddBanishAllNum( 1 );
	GameData::AddTipBanishNum( 0, 30 );
	GameData::AddTipBanishNum( 7, 45 );
	GameData::SetDifficult( GameData::kHard );
	GameData::SaveSetSaveData();

	EXPECT_EQ( m_store.writes, ProgressKeys() );
	EXPECT_EQ( m_store.FlushCount(), 1 );
	EXPECT_TRUE( GameData::GetSaveDataHit() );
	// The level is stored as played; the step to the next one happens on loading, so 4 in the
	// store comes back as 5 below.
	EXPECT_EQ( m_store.GetInt( "PazzleLevel", -1 ), 4 );
	EXPECT_TRUE( m_store.GetBool( "PazzleDifficult", false ) );
	EXPECT_EQ( m_store.GetInt( "PazzleTipBanishNum07", -1 ), 45 );

	// Empties the game data, so everything checked from here on has to come out of the store.
	GameData::ResetAll();
	GameData::LoadSetSaveData();
	EXPECT_TRUE( GameData::GetSaveDataHit() );
	EXPECT_EQ( GameData::GetLevel(), 5 );
	EXPECT_EQ( GameData::GetScore(), 4321 );
	EXPECT_EQ( GameData::GetCredit(), 2 );
	EXPECT_EQ( GameData::GetMaxConnectNum(), 11 );
	EXPECT_EQ( GameData::GetMaxComboNum(), 6 );
	EXPECT_EQ( GameData::GetBanishAllNum(), 1 );
	EXPECT_EQ( GameData::GetTipBanishNum( 0 ), 30 );
	EXPECT_EQ( GameData::GetTipBanishNum( 7 ), 45 );
	// The saved difficulty is held apart until continuing is confirmed.
	EXPECT_TRUE( GameData::GetSaveDifficult() );
	EXPECT_EQ( GameData::GetDifficult(), GameData::kEasy );
}

TEST_F( SaveDataTest, ResetWipesTheStoreButNotTheRunOrTheVolumes ) {
	// Written straight to the store, to show that the wipe overwrites the progress keys one by one
	// instead of clearing everything.
	m_store.SetFloat( "BGMVolume", 0.25f );
	GameData::SetScore( 900 );
	GameData::SetLevel( 7 );
	GameData::SetCredit( 1 );
	GameData::SaveSetSaveData();
	// Drops the save's entries so the log holds the wipe alone. The flush count is not cleared,
	// which is why it reaches 2 below: one for the save and one for the wipe.
	m_store.writes.clear();

	GameData::ResetSetSaveData();
	EXPECT_EQ( m_store.writes, ProgressKeys() );
	EXPECT_EQ( m_store.FlushCount(), 2 );
	EXPECT_FALSE( GameData::GetSaveDataHit() );
	// The fallback is the opposite of the expected value, here and in the integer checks below, so
	// a key that was removed instead of rewritten would fail.
	EXPECT_FALSE( m_store.GetBool( "SaveDataHit", true ) );
	EXPECT_EQ( m_store.GetInt( "PazzleCredit", -1 ), 3 );
	EXPECT_EQ( m_store.GetInt( "PazzleLevel", -1 ), 0 );
	EXPECT_EQ( m_store.GetInt( "PazzleScore", -1 ), 0 );
	EXPECT_FLOAT_EQ( m_store.GetFloat( "BGMVolume", 0.0f ), 0.25f );
	EXPECT_EQ( GameData::GetScore(), 900 );
	EXPECT_EQ( GameData::GetLevel(), 7 );
	EXPECT_EQ( GameData::GetCredit(), 1 );
}

TEST_F( SaveDataTest, OptionsRoundTrip ) {
	GameData::SetBGMVolume( 0.3f );
	GameData::SetSEVolume( 0.8f );
	GameData::SaveSetOptionData();
	EXPECT_EQ( m_store.writes, ( std::vector<std::string>{ "float BGMVolume", "float SEVolume" } ) );
	EXPECT_EQ( m_store.FlushCount(), 1 );
	// Puts both volumes back to 0.5, so 0.3 and 0.8 must have been read from the store.
	GameData::ResetAll();
	GameData::LoadSetOptionData();
	EXPECT_FLOAT_EQ( GameData::GetBGMVolume(), 0.3f );
	EXPECT_FLOAT_EQ( GameData::GetSEVolume(), 0.8f );
}

// Values the game never saves (an edited or damaged file) read as the key's
// default; the widest values it does save are kept.
TEST_F( SaveDataTest, SavedValuesOutsideWhatTheGameWritesReadAsTheDefault ) {
	// The expected column is the value after loading, so levels include the added 1: a stored 98
	// gives 99, the highest level, while 99 is refused and gives the default 0 plus 1. A credit of
	// 0 is refused too and reads as 3. Getters that take a colour are wrapped in lambdas without
	// captures, which convert to the plain function pointer.
	const struct {
		const char *key;
		int stored;
		int ( *get )();
		int expected;
	} cases[] = {
		{ "PazzleLevel", -16, GameData::GetLevel, 1 },
		{ "PazzleLevel", 2147483647, GameData::GetLevel, 1 },
		{ "PazzleLevel", 1000, GameData::GetLevel, 1 },
		{ "PazzleLevel", 99, GameData::GetLevel, 1 },
		{ "PazzleLevel", 98, GameData::GetLevel, 99 },
		{ "PazzleCredit", 2147483647, GameData::GetCredit, 3 },
		{ "PazzleCredit", 0, GameData::GetCredit, 3 },
		{ "PazzleCredit", -4, GameData::GetCredit, 3 },
		{ "PazzleCredit", 1, GameData::GetCredit, 1 },
		{ "PazzleScore", 2147483647, GameData::GetScore, 0 },
		{ "PazzleScore", -1, GameData::GetScore, 0 },
		{ "PazzleScore", 999999999, GameData::GetScore, 999999999 },
		{ "PazzleConnect", 37, GameData::GetMaxConnectNum, 0 },
		{ "PazzleCombo", -2, GameData::GetMaxComboNum, 0 },
		{ "PazzleAllBanish", 2147483647, GameData::GetBanishAllNum, 0 },
		{ "PazzleTipBanishNum02", 2147483647, [] { return GameData::GetTipBanishNum( 2 ); }, 0 },
		{ "PazzleTipBanishNum07", -1, [] { return GameData::GetTipBanishNum( 7 ); }, 0 },
		{ "PazzleTipBanishNum07", 9999, [] { return GameData::GetTipBanishNum( 7 ); }, 9999 },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( std::string( c.key ) + " = " + std::to_string( c.stored ) );
		// Store and game data are both emptied for each row, so a value accepted in one row can't
		// pass for the result of the next.
		m_store.Clear();
		GameData::ResetAll();
		m_store.SetBool( "SaveDataHit", true );
		m_store.SetInt( c.key, c.stored );
		GameData::LoadSetSaveData();
		EXPECT_EQ( c.get(), c.expected );
		// A bad value costs only its own key; the save as a whole still counts as present.
		EXPECT_TRUE( GameData::GetSaveDataHit() );
	}
	// A banish count loaded at the cap stays there on the next clear.
	GameData::AddTipBanishNum( 7, 50 );
	// Relies on the table's last row, which leaves colour 7 at 9999; rows added after it would
	// break this check.
	EXPECT_EQ( GameData::GetTipBanishNum( 7 ), 9999 );
}

// Both ends of the range are valid, so a muted 0 survives, while 1.0001 is already refused. NaN
// needs its own row because every ordered comparison with it is false, so a test for "below 0 or
// above 1" alone would let it through.
TEST_F( SaveDataTest, VolumesOutsideZeroToOneOrNotFiniteReadAsTheDefault ) {
	const float inf = std::numeric_limits<float>::infinity();
	const struct {
		float stored, expected;
	} cases[] = {
		{ inf, 0.5f },
		{ -inf, 0.5f },
		{ std::nanf( "" ), 0.5f },
		{ -5.0f, 0.5f },
		{ 2.0f, 0.5f },
		{ 1.0001f, 0.5f },
		{ 0.0f, 0.0f },
		{ 1.0f, 1.0f },
		{ 0.25f, 0.25f },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.stored );
		m_store.SetFloat( "BGMVolume", c.stored );
		m_store.SetFloat( "SEVolume", c.stored );
		GameData::LoadSetOptionData();
		// Exact comparison works here because accepted values come back unchanged, and 0, 0.25,
		// 0.5 and 1 are exact in binary.
		EXPECT_EQ( GameData::GetBGMVolume(), c.expected );
		EXPECT_EQ( GameData::GetSEVolume(), c.expected );
	}
}
