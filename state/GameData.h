#pragma once
// The blackboard through which every layer of the game talks: static members
// only, written by the layer that owns a value and polled by the others once
// per frame. Everything lives for the whole process and is touched from the
// single game thread only.

#include <string>
#include <utility>
#include <vector>

class GameData {
public:
	static constexpr int kColourCount = 8; // colours with per-colour counts and quotas

	// The numbers layers exchange through the members below; the dumps and
	// the saved files keep these values.
	// sm_StageDrawState, the quota panel's step (written by GameNorma).
	enum StageDraw { kStageIntro = 0,
		kStageSlideIn = 1,
		kStagePlay = 2,
		kStageSlideOut = 3,
		kStageGameCleared = 4 };
	// sm_StageClear: the board met every quota; the next stage may be dealt.
	enum StageClear { kStagePlaying = 0,
		kStageCleared = 1,
		kStageNextReady = 2 };
	// sm_MissState: the board reports a miss, the scene shows it.
	enum Miss { kMissNone = 0,
		kMissHappened = 1,
		kMissShown = 2 };
	// sm_BanishEffectNumber: the board's request for a clearing announcement.
	enum BanishEffect { kEffectNone = 0,
		kEffectCombo = 1,
		kEffectAllClear = 2 };
	// sm_PazzleState: the board's state, published by the board every frame.
	enum PazzleState {
		kPazzleMove = 0, // waiting for the player's move
		kPazzleEvaluate = 1,
		kPazzleBanish = 2,
		kPazzleFall = 3,
		kPazzleSettle = 4, // the end of a turn
		kPazzleStageStart = 5, // the stage is cleared; the next one is dealt
		kPazzleDropIn = 6,
		kPazzleShuffle = 7, // no colour can still connect: the board reshuffles
		kPazzleAfterShuffle = 8,
	};
	// sm_StageReset: set while the board reshuffles.
	enum StageReset { kStageSteady = 0,
		kStageReshuffling = 1 };
	// sm_GameClear: the game is cleared; when a game layer is created, the
	// run continues with the progress kept here.
	enum GameClear { kGameOn = 0,
		kGameCleared = 1 };
	// sm_MissControlState: the miss display animates.
	enum MissDisplay { kMissDisplayOver = 0,
		kMissDisplayRunning = 1 };
	// sm_Diffucult.
	enum Difficulty { kEasy = 0,
		kHard = 1 };
	// sm_InfoTextNumber: the question the information window asks.
	enum InfoText { kAskSave = 0,
		kAskContinue = 1,
		kAskQuit = 2 };
	// sm_InfoAnser: the window's answer, back to none once it has closed.
	enum InfoAnswer { kAnswerNone = 0,
		kAnswerYes = 1,
		kAnswerNo = 2 };
	// sm_QueenState: her time-up or game-clear balloon is up, so the timer
	// offers its next button.
	enum QueenState { kQueenQuiet = 0,
		kQueenBalloonUp = 1 };
	// sm_StaffTitleSequence: the staff roll reached its last page (the prince's cue).
	enum StaffTitle { kStaffTitleNone = 0,
		kStaffTitleLastPage = 1 };
	// sm_FallSkipTouchFlag: the sand clock is held, so the board's falls skip ahead.
	enum FallSkip { kFallSkipOff = 0,
		kFallSkipHeld = 1 };
	// sm_StartGameFlag: a save was written at the results (or mode select was
	// left by its back button); the end of this run's game wipes it.
	enum StartGame { kStartFresh = 0,
		kSaveToWipe = 1 };

	static constexpr int kTimeUp = 0; // sm_Time at or below this: the move is over
	static constexpr int kNoCredits = 0; // sm_Credit at or below this: the game is over
	static constexpr int kStartCredits = 3; // the credits of a new run
	static constexpr int kCreditsPerMiss = 1;
	static constexpr int kSingleChain = 1; // sm_ComboBanish above this is announced
	static constexpr int kMaxScore = 999999999; // the board's score stops here; nine digits show it

	// Plain accessors.
	static int GetTime() { return sm_Time; }
	static void SetTime( int value ) { sm_Time = value; }
	static int GetScore() { return sm_Score; }
	static void SetScore( int value ) { sm_Score = value; }
	static int GetTipBanishNum( int colour ) { return sm_TipBanishNum[colour]; }
	static int GetTipNormaNum( int colour ) { return sm_TipNormaNum[colour]; }
	static void SetTipNormaNum( int colour, int value ) { sm_TipNormaNum[colour] = value; }
	static int GetTipColorNum() { return sm_TipColorNum; }
	static void SetTipColorNum( int value ) { sm_TipColorNum = value; }
	static int GetLevel() { return sm_PazzleLevel; }
	static int GetPazzleState() { return sm_PazzleState; }
	static void SetPazzleState( int value ) { sm_PazzleState = value; }
	static int GetStageDrawState() { return sm_StageDrawState; }
	static void SetStageDrawState( int value ) { sm_StageDrawState = value; }
	static int GetStageClear() { return sm_StageClear; }
	static void SetStageClear( int value ) { sm_StageClear = value; }
	static int GetStageReset() { return sm_StageReset; }
	static void SetStageReset( int value ) { sm_StageReset = value; }
	static int GetCredit() { return sm_Credit; }
	static void SetCredit( int value ) { sm_Credit = value; }
	static int GetTipConnectNum() { return sm_TipConnectNum; }
	static void SetTipConnectNum( int value ) { sm_TipConnectNum = value; }
	static int GetMissState() { return sm_MissState; }
	static void SetMissState( int value ) { sm_MissState = value; }
	static bool GetMissControl() { return sm_MissControl; }
	static void SetMissControl( bool value ) { sm_MissControl = value; }
	static int GetBanishAllNum() { return sm_BanishAllNum; }
	static int GetMaxComboNum() { return sm_MaxComboNum; }
	static void SetMaxComboNum( int value ) { sm_MaxComboNum = value; }
	static int GetMaxConnectNum() { return sm_MaxConnectNum; }
	static void SetMaxConnectNum( int value ) { sm_MaxConnectNum = value; }
	static int GetEarlyBanish() { return sm_EarlyBanish; }
	static void SetEarlyBanish( int value ) { sm_EarlyBanish = value; }
	static int GetOjamaMoveFrame() { return sm_OjamaMoveFrame; }
	static void SetOjamaMoveFrame( int value ) { sm_OjamaMoveFrame = value; }
	static int GetOjamaChangeFrame() { return sm_OjamaChangeFrame; }
	static void SetOjamaChangeFrame( int value ) { sm_OjamaChangeFrame = value; }
	static int GetOjamaStopFrame() { return sm_OjamaStopFrame; }
	static void SetOjamaStopFrame( int value ) { sm_OjamaStopFrame = value; }
	static int GetMissControlState() { return sm_MissControlState; }
	static void SetMissControlState( int value ) { sm_MissControlState = value; }
	static int GetGameClear() { return sm_GameClear; }
	static void SetGameClear( int value ) { sm_GameClear = value; }
	static bool GetStartTitleFlag() { return sm_StartTitle; }
	static void SetStartTitleFlag( bool value ) { sm_StartTitle = value; }
	static bool GetEndlessModeFlag() { return sm_EndlessModeFlag; }
	static void SetEndlessModeFlag( bool value ) { sm_EndlessModeFlag = value; }
	static int GetDifficult() { return sm_Diffucult; }
	static void SetDifficult( int value ) { sm_Diffucult = value; }
	static int GetInfoTextNumber() { return sm_InfoTextNumber; }
	static void SetInfoTextNumbert( int value ) { sm_InfoTextNumber = value; }
	static int GetInfoAnser() { return sm_InfoAnser; }
	static void SetInfoAnser( int value ) { sm_InfoAnser = value; }
	static bool GetBanishInTime() { return sm_BanishInTime; }
	static void SetBanishInTime( bool value ) { sm_BanishInTime = value; }
	static int GetQueenState() { return sm_QueenState; }
	static void SetQueenState( int value ) { sm_QueenState = value; }
	static int GetStaffTitleSequence() { return sm_StaffTitleSequence; }
	static void SetStaffTitleSequence( int value ) { sm_StaffTitleSequence = value; }
	static int GetFallSkipTouchFlag() { return sm_FallSkipTouchFlag; }
	static void SetFallSkipTouchFlag( int value ) { sm_FallSkipTouchFlag = value; }
	static int GetBanishEffectNumber() { return sm_BanishEffectNumber; }
	static void SetBanishEffectNumber( int value ) { sm_BanishEffectNumber = value; }
	static int GetComboBanish() { return sm_ComboBanish; }
	static void SetComboBanish( int value ) { sm_ComboBanish = value; }
	static int GetStartGameFlag() { return sm_StartGameFlag; }
	static void SetStartGameFlag( int value ) { sm_StartGameFlag = value; }
	static bool GetSaveDataHit() { return sm_SaveDataHit; }
	static void SetSaveDataHit( bool value ) { sm_SaveDataHit = value; }
	static bool GetSaveDifficult() { return sm_SaveDifficult; }
	static void SetSaveDifficult( bool value ) { sm_SaveDifficult = value; }
	static float GetBGMVolume() { return sm_VolumeBGM; }
	static void SetBGMVolume( float value ) { sm_VolumeBGM = value; }
	static float GetSEVolume() { return sm_VolumeSE; }
	static void SetSEVolume( float value ) { sm_VolumeSE = value; }

	// Accessors with arithmetic.
	static void SetLevel( int level ); // 100 or more is stored as 99
	static void AddTipBanishNum( int colour, int n ); // saturates at 9999
	static void SubTipNormaNum( int colour, int n ); // never below 0
	static void SubCredit( int n ); // no bound
	static void AddBanishAllNum( int n );

	// Information-window requests.
	static void InfoWindowOpen() { sm_InfowWindowFlag = true; }
	static void InfoWindowClose() { sm_InfowWindowFlag = false; }
	static bool CheckInfoWindow() { return sm_InfowWindowFlag; }

	// A new run, or the next game of a continuing run.
	static void GameModeInit();
	static void GameModeResumInit();

	// Path of a tip colour's picture; the empty string for an unknown colour.
	static std::string GetTipFileName( int colour );

	// Saved progress and options, through the settings store.
	static void LoadSetSaveData();
	static void SaveSetSaveData();
	static void ResetSetSaveData();
	static void LoadSetOptionData();
	static void SaveSetOptionData();

	// Every member back to its value at process start (for tests and fresh runs).
	static void ResetAll();
	// Publishes every member to the replay's dump under its own name.
	static void RegisterDump();

	// Every member as its name and its value as text, in a fixed order (a
	// run's record keeps them where it takes the run up again).
	static std::vector<std::pair<std::string, std::string>> ValuesText();
	// Whether `text` is a value the member `name` may hold (false, and why,
	// for an unknown name, a bad number or one out of the member's range);
	// SetValueText also stores it.
	static bool CheckValueText( const std::string &name, const std::string &text, std::string &why );
	static bool SetValueText( const std::string &name, const std::string &text, std::string &why );

private:
	friend class GameDataValues; // the table of ValuesText

	// What GameModeInit and GameModeResumInit both reset.
	static void ResetGameMembers();

	// Written only through the accessors above, each by the layer that owns it.
	static int sm_Time;
	static int sm_Score;
	static int sm_TipBanishNum[kColourCount];
	static int sm_TipNormaNum[kColourCount];
	static int sm_TipColorNum;
	static int sm_PazzleState;
	static int sm_PazzleLevel;
	static int sm_StageDrawState;
	static int sm_StageClear;
	static int sm_StageReset;
	static int sm_Credit;
	static int sm_TipConnectNum;
	static int sm_MissState;
	static bool sm_MissControl;
	static int sm_BanishAllNum;
	static int sm_MaxComboNum;
	static int sm_MaxConnectNum;
	static int sm_EarlyBanish;
	static int sm_OjamaMoveFrame;
	static int sm_OjamaChangeFrame;
	static int sm_OjamaStopFrame;
	static int sm_MissControlState;
	static int sm_GameClear;
	static bool sm_StartTitle;
	static bool sm_EndlessModeFlag;
	static int sm_Diffucult;
	static int sm_InfoTextNumber;
	static int sm_InfoAnser;
	static bool sm_BanishInTime;
	static int sm_QueenState;
	static int sm_StaffTitleSequence;
	static int sm_FallSkipTouchFlag;
	static int sm_BanishEffectNumber;
	static int sm_ComboBanish;
	static int sm_StartGameFlag;
	static bool sm_SaveDataHit;
	static bool sm_SaveDifficult;
	static float sm_VolumeBGM;
	static float sm_VolumeSE;
	static bool sm_InfowWindowFlag;
	// The saved checkpoint as this run last read or wrote it in the store
	// (its keys and values as text); empty before it was first read.
	static std::string sm_SaveDataSeen;
};
