/*
 * Holds the game's shared state in static members, so there is one copy for the whole program. The
 * resets are layered: ResetGameMembers clears what restarts with every game, GameModeInit adds the
 * run's score, level and records, and ResetAll adds session values such as credit, volumes and
 * save flags. A continued run goes through GameModeResumInit, which uses the innermost layer
 * alone. The setters here apply limits where a value has one, and RegisterDump passes the members'
 * addresses to the state dump.
 */
#include "state/GameData.h"

#include "engine/StateDump.h"
#include "state/StageRules.h"

int GameData::sm_Time;
int GameData::sm_Score;
int GameData::sm_TipBanishNum[kColourCount];
int GameData::sm_TipNormaNum[kColourCount];
int GameData::sm_TipColorNum;
int GameData::sm_PazzleState;
int GameData::sm_PazzleLevel;
int GameData::sm_StageDrawState;
int GameData::sm_StageClear;
int GameData::sm_StageReset;
int GameData::sm_Credit;
int GameData::sm_TipConnectNum;
int GameData::sm_MissState;
bool GameData::sm_MissControl;
int GameData::sm_BanishAllNum;
int GameData::sm_MaxComboNum;
int GameData::sm_MaxConnectNum;
int GameData::sm_EarlyBanish;
int GameData::sm_OjamaMoveFrame;
int GameData::sm_OjamaChangeFrame;
int GameData::sm_OjamaStopFrame;
int GameData::sm_MissControlState;
int GameData::sm_GameClear;
bool GameData::sm_StartTitle;
bool GameData::sm_EndlessModeFlag;
int GameData::sm_Diffucult;
int GameData::sm_InfoTextNumber;
int GameData::sm_InfoAnser;
bool GameData::sm_BanishInTime;
int GameData::sm_QueenState;
int GameData::sm_StaffTitleSequence;
int GameData::sm_FallSkipTouchFlag;
int GameData::sm_BanishEffectNumber;
int GameData::sm_ComboBanish;
int GameData::sm_StartGameFlag;
bool GameData::sm_SaveDataHit;
bool GameData::sm_SaveDifficult;
float GameData::sm_VolumeBGM;
float GameData::sm_VolumeSE;
bool GameData::sm_InfowWindowFlag;
// The string needs its constructor to run before ResetAll clears it. Within one source file such
// objects are set up in order of definition, so this must stay above s_startValuesSet.
std::string GameData::sm_SaveDataSeen;

// The start values are written once, in ResetAll; this runs it before main.
static const bool s_startValuesSet = ( GameData::ResetAll(), true );

// Both are the highest values allowed, not counts: level 99 and a tally of 9999 can still be
// stored.
static const int kMaxLevel = 99;
static const int kMaxBanishCount = 9999;

void GameData::ResetAll() {
	// This must come first. GameModeInit sets sm_Time to 0 and sm_TipConnectNum to 4, and the
	// lines below replace them with the first level's move time and 0.
	GameModeInit();
	sm_Time = StageRules::MoveTime( StageRules::kFirstLevel );
	sm_TipConnectNum = 0;
	sm_Credit = 0;
	sm_StartTitle = false;
	sm_EndlessModeFlag = false;
	sm_Diffucult = 0;
	sm_InfoTextNumber = 0;
	sm_InfoAnser = 0;
	sm_StaffTitleSequence = 0;
	sm_StartGameFlag = 0;
	sm_SaveDataHit = false;
	sm_SaveDifficult = false;
	// Volumes are set only here, not in the per-game resets, so starting or continuing a game
	// keeps the current ones.
	sm_VolumeBGM = 0.5f;
	sm_VolumeSE = 0.5f;
	sm_InfowWindowFlag = false;
	sm_SaveDataSeen.clear();
}

void GameData::SetLevel( int level ) {
	// 99 stays 99, and 100 or more becomes 99. There is no lower limit, so a negative level is
	// stored as given.
	sm_PazzleLevel = level >= kMaxLevel + 1 ? kMaxLevel : level;
}

void GameData::AddTipBanishNum( int colour, int n ) {
	// The count sticks at the top: 9990 plus 20 gives 9999. `colour` is used as an index unchecked
	// and must be from 0 to kColourCount - 1.
	const int sum = sm_TipBanishNum[colour] + n;
	sm_TipBanishNum[colour] = sum > kMaxBanishCount ? kMaxBanishCount : sum;
}

void GameData::SubTipNormaNum( int colour, int n ) {
	// What is left of a quota stops at 0: taking 5 from 3 leaves 0, not -2. `colour` is unchecked
	// here too.
	const int rest = sm_TipNormaNum[colour] - n;
	sm_TipNormaNum[colour] = rest < 0 ? 0 : rest;
}

void GameData::SubCredit( int n ) {
	// No floor applies here, unlike the quotas: taking 3 from 2 leaves -1.
	sm_Credit -= n;
}

void GameData::AddBanishAllNum( int n ) {
	sm_BanishAllNum += n;
}

// The members that belong to one game and restart with it, whether the run
// continues or not.
void GameData::ResetGameMembers() {
	// Whatever is added to this list is also wiped when a run continues. A value that must survive
	// a continue belongs in GameModeInit instead.
	sm_Time = 0;
	sm_MissState = 0;
	sm_MissControl = false;
	sm_EarlyBanish = 0;
	sm_OjamaMoveFrame = 0;
	sm_OjamaStopFrame = 0;
	sm_MissControlState = 0;
	sm_GameClear = 0;
	sm_StageDrawState = 0;
	sm_StageClear = 0;
	sm_PazzleState = 0;
	sm_BanishInTime = false;
	sm_BanishEffectNumber = 0;
	sm_ComboBanish = 0;
	sm_QueenState = 0;
	sm_FallSkipTouchFlag = 0;
}

void GameData::GameModeInit() {
	// A new game clears the per-game members and then everything a continued run would have kept.
	// Difficulty, the endless flag, credit and the save flags are not touched, so choices made
	// before the start still hold.
	ResetGameMembers();
	sm_Score = 0;
	for ( int colour = 0; colour < kColourCount; colour++ ) {
		sm_TipBanishNum[colour] = 0;
		sm_TipNormaNum[colour] = 0;
	}
	sm_TipColorNum = 5;
	sm_PazzleLevel = 0;
	sm_TipConnectNum = 4;
	sm_BanishAllNum = 0;
	sm_MaxComboNum = 0;
	sm_MaxConnectNum = 0;
	sm_OjamaChangeFrame = 0;
	sm_StageReset = 0;
}

void GameData::GameModeResumInit() {
	// The run's score, level, counts, quotas, records, the reshuffle flag and
	// the colour-changing obstruction's counter carry over.
	ResetGameMembers();
}

std::string GameData::GetTipFileName( int colour ) {
	// Colours 6 and 8 use pictures 09 and 06.
	static const char *const kTipFiles[] = {
		"textures/tip/nezu_tip00.png",
		"textures/tip/nezu_tip01.png",
		"textures/tip/nezu_tip02.png",
		"textures/tip/nezu_tip03.png",
		"textures/tip/nezu_tip04.png",
		"textures/tip/nezu_tip05.png",
		"textures/tip/nezu_tip09.png",
		"textures/tip/nezu_tip07.png",
		"textures/tip/nezu_tip06.png",
	};
	// The count is taken from the table, so a new picture widens the valid range by itself. Now 0
	// to 8 are accepted, and anything else gives an empty string.
	const int count = static_cast<int>( sizeof( kTipFiles ) / sizeof( kTipFiles[0] ) );
	if ( colour < 0 || colour >= count ) {
		return std::string();
	}
	return kTipFiles[colour];
}

// Addresses are handed over rather than values, which works because static members live as long as
// the program. A new member needs its own line here, with the call that fits its type. The string
// sm_SaveDataSeen is the one member defined above that is not registered.
void GameData::RegisterDump() {
	using eng::StateDump;
	StateDump::RegisterInt( "sm_Time", &sm_Time );
	StateDump::RegisterInt( "sm_Score", &sm_Score );
	// Arrays are passed with their length, which must be the kColourCount they were defined with.
	StateDump::RegisterIntArray( "sm_TipBanishNum", sm_TipBanishNum, kColourCount );
	StateDump::RegisterIntArray( "sm_TipNormaNum", sm_TipNormaNum, kColourCount );
	StateDump::RegisterInt( "sm_TipColorNum", &sm_TipColorNum );
	StateDump::RegisterInt( "sm_PazzleState", &sm_PazzleState );
	StateDump::RegisterInt( "sm_PazzleLevel", &sm_PazzleLevel );
	StateDump::RegisterInt( "sm_StageDrawState", &sm_StageDrawState );
	StateDump::RegisterInt( "sm_StageClear", &sm_StageClear );
	StateDump::RegisterInt( "sm_StageReset", &sm_StageReset );
	StateDump::RegisterInt( "sm_Credit", &sm_Credit );
	StateDump::RegisterInt( "sm_TipConnectNum", &sm_TipConnectNum );
	StateDump::RegisterInt( "sm_MissState", &sm_MissState );
	StateDump::RegisterBool( "sm_MissControl", &sm_MissControl );
	StateDump::RegisterInt( "sm_BanishAllNum", &sm_BanishAllNum );
	StateDump::RegisterInt( "sm_MaxComboNum", &sm_MaxComboNum );
	StateDump::RegisterInt( "sm_MaxConnectNum", &sm_MaxConnectNum );
	StateDump::RegisterInt( "sm_EarlyBanish", &sm_EarlyBanish );
	StateDump::RegisterInt( "sm_OjamaMoveFrame", &sm_OjamaMoveFrame );
	StateDump::RegisterInt( "sm_OjamaChangeFrame", &sm_OjamaChangeFrame );
	StateDump::RegisterInt( "sm_OjamaStopFrame", &sm_OjamaStopFrame );
	StateDump::RegisterInt( "sm_MissControlState", &sm_MissControlState );
	StateDump::RegisterInt( "sm_GameClear", &sm_GameClear );
	StateDump::RegisterBool( "sm_StartTitle", &sm_StartTitle );
	StateDump::RegisterBool( "sm_EndlessModeFlag", &sm_EndlessModeFlag );
	StateDump::RegisterInt( "sm_Diffucult", &sm_Diffucult );
	StateDump::RegisterInt( "sm_InfoTextNumber", &sm_InfoTextNumber );
	StateDump::RegisterInt( "sm_InfoAnser", &sm_InfoAnser );
	StateDump::RegisterBool( "sm_BanishInTime", &sm_BanishInTime );
	StateDump::RegisterInt( "sm_QueenState", &sm_QueenState );
	StateDump::RegisterInt( "sm_StaffTitleSequence", &sm_StaffTitleSequence );
	StateDump::RegisterInt( "sm_FallSkipTouchFlag", &sm_FallSkipTouchFlag );
	StateDump::RegisterInt( "sm_BanishEffectNumber", &sm_BanishEffectNumber );
	StateDump::RegisterInt( "sm_ComboBanish", &sm_ComboBanish );
	StateDump::RegisterInt( "sm_StartGameFlag", &sm_StartGameFlag );
	StateDump::RegisterBool( "sm_SaveDataHit", &sm_SaveDataHit );
	StateDump::RegisterBool( "sm_SaveDifficult", &sm_SaveDifficult );
	StateDump::RegisterFloat( "sm_VolumeBGM", &sm_VolumeBGM );
	StateDump::RegisterFloat( "sm_VolumeSE", &sm_VolumeSE );
	StateDump::RegisterBool( "sm_InfowWindowFlag", &sm_InfowWindowFlag );
}
