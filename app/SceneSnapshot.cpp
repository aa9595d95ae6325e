/*
 * Captures the game at the point between two screens and builds it up again from that capture.
 * AtSnapshotPoint is the gate: TakeSceneSnapshot uses the running scene without a null check, so
 * it relies on that gate having passed. CheckSceneSnapshot tests a snapshot without changing the
 * game, while RebuildScene replaces the running scene and overwrites the shared static state of
 * GameData, SoundControl and LogoMode. SnapshotMusic only translates the stored track number for
 * the caller.
 */
#include "app/SceneSnapshot.h"

#include "app/AllScene.h"
#include "app/FadeControl.h"
#include "app/LogoMode.h"
#include "audio/SoundControl.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "state/GameData.h"

#include <cstdio>

namespace {

// Background, prince, queen, cover and information window.
const size_t kLongLivedChildren = 5;
const float kOpaque = 255.0f;

// Null when nothing runs or when another kind of scene does, such as the logo's.
AllScene *RunningScene() {
	return dynamic_cast<AllScene *>( eng::Director::Get()->GetRunningScene() );
}

// A mode missing from this list can neither be captured nor pass CheckSceneSnapshot, so a new
// screen needs its case here.
bool IsCreateStep( int state ) {
	switch ( state ) {
		case scene::State( scene::kModeTitle, scene::kStepCreate ):
		case scene::State( scene::kModeGame, scene::kStepCreate ):
		case scene::State( scene::kModeResult, scene::kStepCreate ):
		case scene::State( scene::kModeEnding, scene::kStepCreate ):
		case scene::State( scene::kModeSelect, scene::kStepCreate ):
		case scene::State( scene::kModeStaffRoll, scene::kStepCreate ):
		case scene::State( scene::kModeOption, scene::kStepCreate ): return true;
		default: return false;
	}
}

} // namespace

bool AtSnapshotPoint() {
	const eng::Director *director = eng::Director::Get();
	const AllScene *scene = RunningScene();
	// The null test must stay first, since the later terms read the scene. An exact child count
	// rules out a screen layer that is still attached.
	return scene != nullptr && !director->InTransition() && director->IsAnimating() && IsCreateStep( scene->GetSceneState() ) && scene->GetChildren().size() == kLongLivedChildren && scene->GetFade()->GetFadeValue() >= kOpaque && scene->GetInfoWindowStep() == 0 && !GameData::CheckInfoWindow() && GameData::GetInfoAnser() == GameData::kAnswerNone;
}

SceneSnapshot TakeSceneSnapshot() {
	const AllScene *scene = RunningScene();
	SceneSnapshot s;
	s.state = scene->GetSceneState();
	s.interstitialLoaded = scene->IsInterstitialLoaded();
	s.resumeFromSave = scene->IsResumeFromSave();
	// The cover is white or black (SetFadeColor).
	s.fadeColour = scene->GetFade()->GetSprite()->GetColor().r != 0 ? FadeControl::kWhite : FadeControl::kBlack;
	s.music = SoundControl::sm_BGMIndex;
	s.effectLock = SoundControl::m_NonStopSound;
	s.handOvers = LogoMode::HandOverCount();
	s.values = GameData::ValuesText();
	return s;
}

bool CheckSceneSnapshot( const SceneSnapshot &s, std::string &why ) {
	if ( !IsCreateStep( s.state ) ) {
		why = "state " + std::to_string( s.state ) + " is no screen's create step";
		return false;
	}
	if ( s.fadeColour != FadeControl::kWhite && s.fadeColour != FadeControl::kBlack ) {
		why = "a bad cover colour";
		return false;
	}
	// kNoMusic, one past the last track, stands for none.
	if ( s.music < 0 || s.music > SoundControl::kNoMusic || s.effectLock < 0 || s.effectLock > SoundControl::kLockFrames || s.handOvers < 0 ) {
		why = "a bad sound or logo value";
		return false;
	}
	// The first refused value ends the check; an empty list passes.
	for ( const auto &[name, text] : s.values ) {
		if ( !GameData::CheckValueText( name, text, why ) ) {
			return false;
		}
	}
	return true;
}

bool RebuildScene( const SceneSnapshot &s ) {
	eng::Director *director = eng::Director::Get();
	// A finger held over the old scene is let go of; the new one starts untouched.
	director->GetTouchDispatcher().CancelAll();
	director->ReplaceScene( nullptr );
	// The old scene's nodes go now: their destructors unregister what the new
	// scene's constructors register.
	director->DeleteReleased();
	std::string why;
	for ( const auto &[name, text] : s.values ) {
		GameData::SetValueText( name, text, why );
	}
	// The static state is put back before the new scene is constructed, so its set-up already sees
	// the restored values.
	SoundControl::sm_BGMIndex = s.music;
	SoundControl::m_NonStopSound = s.effectLock;
	LogoMode::SetHandOverCount( s.handOvers );
	AllScene *scene = new AllScene();
	// On failure the old scene is already gone and the static values are already replaced, so the
	// caller cannot fall back to the earlier game.
	if ( !scene->Init() ) {
		delete scene;
		std::fprintf( stderr, "felbrook: the scene could not be built again\n" );
		return false;
	}
	// The state is set before the scene runs, so its first step starts from there.
	scene->StandAt( s.state, s.interstitialLoaded, s.resumeFromSave );
	scene->GetFade()->SetFadeColor( s.fadeColour );
	director->RunWithScene( scene );
	return true;
}

std::string SnapshotMusic( const SceneSnapshot &s, bool &loops ) {
	// The tracks their callers play looped; the others (silence, the staff
	// roll, the jingles) play once.
	loops = s.music == SoundControl::kBgmTitle || s.music == SoundControl::kBgmPuzzle || s.music == SoundControl::kBgmStageClear || s.music == SoundControl::kBgmGameOver;
	// Track 3 gives the title music with loops true, track 4 the staff roll with loops false, and
	// kNoMusic, 7, an empty path with loops false.
	return SoundControl::LoadSoundFile( SoundControl::kKindMusic, s.music );
}
