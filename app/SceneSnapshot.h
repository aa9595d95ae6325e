#pragma once
// The game as it stands between two screens: the master state at a screen's
// create step, when no screen layer exists and only the blackboard, the
// scene's few flags and the music carry over (the overlays that outlive the
// screens are built afresh under the opaque cover; the create step sets
// them up as it always does). A run's record keeps it there to take the run
// up again, and the live game is rebuilt from it by the same code, so that
// both go on from one state.

#include <string>
#include <utility>
#include <vector>

struct SceneSnapshot {
	int state = 0; // a create step
	bool interstitialLoaded = false;
	bool resumeFromSave = false;
	int fadeColour = 0; // FadeControl's white or black, fully opaque
	int music = 0; // SoundControl::sm_BGMIndex
	int effectLock = 0; // SoundControl::m_NonStopSound
	int handOvers = 0; // LogoMode::sm_HandOvers
	std::vector<std::pair<std::string, std::string>> values; // GameData, by name
};

// Whether the running scene stands where a snapshot may be taken: the long
// scene at a create step with none but its long-lived children, its cover
// opaque, the information window closed and no scene transition running.
bool AtSnapshotPoint();
// The state there (call only when AtSnapshotPoint()).
SceneSnapshot TakeSceneSnapshot();
// Whether a snapshot read from outside holds values the game can stand in;
// false, and why, when not.
bool CheckSceneSnapshot( const SceneSnapshot &s, std::string &why );
// Ends the running scene (its nodes are deleted now) and runs a new long
// scene standing where `s` stood, with the blackboard set from it. The
// music is not touched: the caller's audio plays on, or is told.
bool RebuildScene( const SceneSnapshot &s );
// The music file sounding in `s` and whether it loops; empty for none.
std::string SnapshotMusic( const SceneSnapshot &s, bool &loops );
