// Saved progress and the volumes, moved between the settings store and the
// game data. The keys, types and defaults are what stored files rely on.
#include "state/GameData.h"

#include "engine/SettingsStore.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

static const int kFreshCredits = 3;
static const float kDefaultVolume = 0.5f;

// The widest values the game itself ever saves. Anything else in the store
// was edited or damaged: it reads as the key's default, so nothing deeper in
// the game has to distrust a loaded value.
static const int kMaxSavedLevel = 98; // loaded plus one, and levels stop at 99
static const int kMaxCount = 9999; // per-colour counts stop there
static const int kMaxGroup = 36; // a group cannot outgrow the 6 x 6 board

// Said once per key and run: mode select reads the store every time it opens.
static void ReportBadValue( const std::string &key, const std::string &value, const std::string &range,
	const std::string &used ) {
	static std::set<std::string> s_reported;
	if ( s_reported.insert( key ).second ) {
		std::fprintf( stderr, "felbrook: saved value %s = %s is outside %s; using %s\n", key.c_str(), value.c_str(),
			range.c_str(), used.c_str() );
	}
}

static int LoadInt( const std::string &key, int defaultValue, int low, int high ) {
	const int value = eng::Settings().GetInt( key, defaultValue );
	if ( value >= low && value <= high ) {
		return value;
	}
	ReportBadValue( key, std::to_string( value ), std::to_string( low ) + " to " + std::to_string( high ),
		std::to_string( defaultValue ) );
	return defaultValue;
}

static float LoadVolume( const std::string &key ) {
	const float value = eng::Settings().GetFloat( key, kDefaultVolume );
	if ( std::isfinite( value ) && value >= 0.0f && value <= 1.0f ) {
		return value;
	}
	ReportBadValue( key, std::to_string( value ), "0 to 1", std::to_string( kDefaultVolume ) );
	return kDefaultVolume;
}

static std::string TipBanishKey( int colour ) {
	char key[32];
	snprintf( key, sizeof( key ), "PazzleTipBanishNum%02d", colour );
	return key;
}

// The stored checkpoint as it stands, every key of it, for telling whether
// another copy of the game changed it.
static std::string StoredSaveData() {
	const eng::SettingsStore &store = eng::Settings();
	std::string text = store.GetBool( "SaveDataHit", false ) ? "saved" : "none";
	text += store.GetBool( "PazzleDifficult", false ) ? ", hard" : ", easy";
	const auto add = [&]( const std::string &key ) {
		text += ", ";
		text += std::to_string( store.GetInt( key, -1 ) );
	};
	for ( const char *key : { "PazzleScore", "PazzleLevel", "PazzleCredit", "PazzleConnect", "PazzleCombo", "PazzleAllBanish" } ) {
		add( key );
	}
	for ( int colour = 0; colour < GameData::kColourCount; colour++ ) {
		add( TipBanishKey( colour ) );
	}
	return text;
}

void GameData::LoadSetSaveData() {
	const eng::SettingsStore &store = eng::Settings();
	sm_SaveDataSeen = StoredSaveData();
	sm_SaveDataHit = store.GetBool( "SaveDataHit", false );
	sm_Score = LoadInt( "PazzleScore", 0, 0, kMaxScore );
	// The level saved is the one just played; a continued run starts at the next.
	sm_PazzleLevel = LoadInt( "PazzleLevel", 0, 0, kMaxSavedLevel ) + 1;
	// A run with no credits left is over, so there is nothing of it to continue.
	sm_Credit = LoadInt( "PazzleCredit", kFreshCredits, 1, kFreshCredits );
	sm_MaxConnectNum = LoadInt( "PazzleConnect", 0, 0, kMaxGroup );
	sm_MaxComboNum = LoadInt( "PazzleCombo", 0, 0, kMaxCount );
	sm_BanishAllNum = LoadInt( "PazzleAllBanish", 0, 0, kMaxCount );
	// Held apart from the current difficulty until continuing is confirmed.
	sm_SaveDifficult = store.GetBool( "PazzleDifficult", false );
	for ( int colour = 0; colour < kColourCount; colour++ ) {
		sm_TipBanishNum[colour] = LoadInt( TipBanishKey( colour ), 0, 0, kMaxCount );
	}
}

void GameData::SaveSetSaveData() {
	SetSaveDataHit( true );
	eng::SettingsStore &store = eng::Settings();
	store.SetBool( "SaveDataHit", true );
	store.SetInt( "PazzleScore", sm_Score );
	store.SetInt( "PazzleLevel", sm_PazzleLevel );
	store.SetInt( "PazzleCredit", sm_Credit );
	store.SetInt( "PazzleConnect", sm_MaxConnectNum );
	store.SetInt( "PazzleCombo", sm_MaxComboNum );
	store.SetInt( "PazzleAllBanish", sm_BanishAllNum );
	store.SetBool( "PazzleDifficult", sm_Diffucult != 0 );
	for ( int colour = 0; colour < kColourCount; colour++ ) {
		store.SetInt( TipBanishKey( colour ), sm_TipBanishNum[colour] );
	}
	// Every key of the checkpoint was set, so all of them are this run's,
	// whatever another copy saved before.
	store.Flush();
	sm_SaveDataSeen = StoredSaveData();
}

// Using up a checkpoint (continuing it) or wiping it (the run it continued
// has ended) concerns the checkpoint this run read. When another copy of the
// game saved a checkpoint since, that one is newer and is kept.
void GameData::ResetSetSaveData() {
	SetSaveDataHit( false );
	eng::SettingsStore &store = eng::Settings();
	store.Reload();
	if ( !sm_SaveDataSeen.empty() && StoredSaveData() != sm_SaveDataSeen ) {
		std::fprintf( stderr, "felbrook: another copy of the game changed the saved game since this run read it; "
							  "keeping that one\n" );
		sm_SaveDataSeen = StoredSaveData();
		return;
	}
	store.SetBool( "SaveDataHit", false );
	store.SetInt( "PazzleScore", 0 );
	store.SetInt( "PazzleLevel", 0 );
	store.SetInt( "PazzleCredit", kFreshCredits );
	store.SetInt( "PazzleConnect", 0 );
	store.SetInt( "PazzleCombo", 0 );
	store.SetInt( "PazzleAllBanish", 0 );
	store.SetBool( "PazzleDifficult", false );
	for ( int colour = 0; colour < kColourCount; colour++ ) {
		store.SetInt( TipBanishKey( colour ), 0 );
	}
	store.Flush();
	sm_SaveDataSeen = StoredSaveData();
}

void GameData::LoadSetOptionData() {
	sm_VolumeBGM = LoadVolume( "BGMVolume" );
	sm_VolumeSE = LoadVolume( "SEVolume" );
}

void GameData::SaveSetOptionData() {
	eng::SettingsStore &store = eng::Settings();
	store.SetFloat( "BGMVolume", sm_VolumeBGM );
	store.SetFloat( "SEVolume", sm_VolumeSE );
	store.Flush();
}
