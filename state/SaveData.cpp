// Saved progress and the volumes, moved between the settings store and the
// game data. The keys, types and defaults are what stored files rely on.
#include "state/GameData.h"

#include "engine/SettingsStore.h"

#include <cstdio>
#include <string>

static const int kFreshCredits = 3;
static const float kDefaultVolume = 0.5f;

static std::string TipBanishKey( int colour ) {
	char key[32];
	snprintf( key, sizeof( key ), "PazzleTipBanishNum%02d", colour );
	return key;
}

void GameData::LoadSetSaveData() {
	const eng::SettingsStore &store = eng::Settings();
	sm_SaveDataHit = store.GetBool( "SaveDataHit", false );
	sm_Score = store.GetInt( "PazzleScore", 0 );
	// The level saved is the one just played; a continued run starts at the next.
	sm_PazzleLevel = store.GetInt( "PazzleLevel", 0 ) + 1;
	sm_Credit = store.GetInt( "PazzleCredit", kFreshCredits );
	sm_MaxConnectNum = store.GetInt( "PazzleConnect", 0 );
	sm_MaxComboNum = store.GetInt( "PazzleCombo", 0 );
	sm_BanishAllNum = store.GetInt( "PazzleAllBanish", 0 );
	// Held apart from the current difficulty until continuing is confirmed.
	sm_SaveDifficult = store.GetBool( "PazzleDifficult", false );
	for ( int colour = 0; colour < kColourCount; colour++ ) {
		sm_TipBanishNum[colour] = store.GetInt( TipBanishKey( colour ), 0 );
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
	store.Flush();
}

void GameData::ResetSetSaveData() {
	SetSaveDataHit( false );
	eng::SettingsStore &store = eng::Settings();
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
}

void GameData::LoadSetOptionData() {
	const eng::SettingsStore &store = eng::Settings();
	sm_VolumeBGM = store.GetFloat( "BGMVolume", kDefaultVolume );
	sm_VolumeSE = store.GetFloat( "SEVolume", kDefaultVolume );
}

void GameData::SaveSetOptionData() {
	eng::SettingsStore &store = eng::Settings();
	store.SetFloat( "BGMVolume", sm_VolumeBGM );
	store.SetFloat( "SEVolume", sm_VolumeSE );
	store.Flush();
}
