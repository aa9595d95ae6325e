#pragma once
// Every sound of the game by number: music (kind 0) and effects (kind 1),
// played through the engine's audio engine. It remembers the music now
// playing, so that asking for it again does not restart it, and keeps a short
// lock so that the all-clear sparkle is not drowned by other effects.

#include <string>

class SoundControl {
public:
	static constexpr int kKindMusic = 0;
	static constexpr int kKindEffect = 1;

	// The music, by number (PlayBGM).
	enum Music : int {
		kBgmSilence = -1, // no track: the staff roll asks for it before it stops the music
		kBgmPuzzle = 0, // the game
		kBgmGameOver = 1, // the results of a run that ended
		kBgmStageClear = 2, // the results at a checkpoint
		kBgmTitle = 3, // title, mode select and options
		kBgmStaffRoll = 4,
		kBgmJingleClear = 5, // the game-clear announcement, once
		kBgmJingleOver = 6, // the time-up announcement, once
	};
	// The effects, by number (PlaySE).
	enum Effect : int {
		kSeTouch = 0, // a tip is touched
		kSeExchange = 1, // two tips exchange places
		kSeSplash = 2,
		kSeTipSet = 3, // a tip lands
		kSePush = 4, // any button
		kSeOjamaStep = 5, // a move tip steps; also the clearing sound of colour 7
		kSeMiss = 6,
		kSeMissKnock = 7, // the miss text hits its floor
		kSeQuotaMet = 8,
		kSeLevelUp = 9, // the prince's level-up jump
		kSeFall = 10, // new tips fall in
		kSeQueenCall = 11, // the queen's call at the start of a game
		kSeQueenClear = 12, // her game-clear balloon
		kSeQueenTimeUp = 13, // her time-up balloon
		kSeSplash0 = 14, // five splashes: groups clearing, the options screen
		kSeSplash1 = 15,
		kSeSplash2 = 16,
		kSeSplash3 = 17,
		kSeSplash4 = 18,
		kSeRecolour = 19, // a ring recolours a tip
		kSeHeartLand = 20, // a heart freezes a tip
		kSeTitleJump = 21, // the title logo's three landings
		kSeTitleDoubleJump = 22,
		kSeTitleBound = 23,
		kSeLetsGo = 24, // the start of a stage
		kSeSelect = 25, // a choice on mode select
		kSeCancel = 26, // a cancel or no button
		kSeShuffle = 27, // the reshuffle announcement
		kSeNoneBanish = 28, // no colour can connect any more
		kSeHeartThrow = 29,
		kSeRingThrow = 30,
		kSeLogo = 31, // the logo's hop
		kSeAllClearZoom = 32, // the all-clear text zooms in
		kSeAllClearShine = 33, // the all-clear sparkle, which locks out other effects
		kSeCombo2 = 34, // combos of 2, 3, 4 and 5 or more
		kSeCombo3 = 35,
		kSeCombo4 = 36,
		kSeCombo5 = 37,
	};
	static constexpr int kMusicCount = kBgmJingleOver + 1;
	static constexpr int kEffectCount = kSeCombo5 + 1;
	static constexpr int kSplashCount = kSeSplash4 - kSeSplash0 + 1;
	static constexpr int kLockingEffect = kSeAllClearShine;
	static constexpr int kLockFrames = 100;
	static constexpr int kNoMusic = kMusicCount; // matches no track

	// The file of a sound; the empty path for any other kind or number.
	static std::string LoadSoundFile( int kind, int number );
	static void PlaySE( int number );
	static void PlayBGM( int number, bool loop );
	// Once per frame: runs the effect lock down.
	static void update();
	// Preloads every music and every effect but the two the logo scene loads itself.
	static void LoadSound();

	// The number of a sound's file, -1 for a path in neither table.
	static int NumberOfFile( int kind, const std::string &path );
	// Lets a replay's dump name each sound the engine plays by its number.
	static void RegisterDump();

	// Back to the state at process start (for tests).
	static void Reset();

	static int sm_BGMIndex;
	static int m_NonStopSound;
};
