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
	static constexpr int kMusicCount = 7;
	static constexpr int kEffectCount = 38;
	static constexpr int kLockingEffect = 33;  // the all-clear sparkle
	static constexpr int kLockFrames = 100;
	static constexpr int kNoMusic = 7;         // matches no track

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
