#pragma once
// The one long-lived scene after the logo. It owns the overlays that outlive
// the screens (prince, queen, fade, information window, background) and runs
// the master state machine: state = mode * 256 + step, where step 0 creates
// a screen's layer, step 1 runs it after its fade-in and polls its push
// index, and step 2 fades out, removes it and picks the next state.

#include "engine/Scene.h"
#include "state/SceneState.h"

namespace eng {
class Sprite;
}
class OujiControl;
class QueenControl;
class FadeControl;
class InfoWindow;
class TitleMode;
class GameMode;
class ResultMode;
class SelectMode;
class OptionMode;
class EndingMode;
class MissControl;
class ClearControl;
class StageClearControl;
class StageControl;
class AllTipBanishControl;
class ComboBanishControl;
class TimeUpControl;
class PeperStorm;

class AllScene : public eng::Scene {
public:
	// Modes and steps of the master state (state/SceneState.h).
	using enum scene::Mode;
	using enum scene::Step;
	static constexpr int kQuit = scene::kQuit;
	static constexpr int kPeperStormSlots = 100;

	static constexpr int State( int mode, int step ) { return scene::State( mode, step ); }

	AllScene();
	~AllScene() override;

	bool Init() override;
	void Update( float dt ) override;

	// Ends the director, which quits the app.
	void menuCloseCallback();

	int GetSceneState() const { return m_SceneState; }
	void SetSceneState( int state ) { m_SceneState = state; }
	int GetTitleEffectStep() const { return m_TitleEffectStep; }
	int GetInfoWindowStep() const { return m_InfoWindowStep; }
	bool IsResumeFromSave() const { return m_ResumeFromSave; }
	bool IsInterstitialLoaded() const { return m_InterstitialLoaded; }
	// A scene just built that takes a run up where another stood: at a
	// screen's create step, with the flags that outlive the screens.
	void StandAt( int state, bool interstitialLoaded, bool resumeFromSave ) {
		m_SceneState = state;
		m_InterstitialLoaded = interstitialLoaded;
		m_ResumeFromSave = resumeFromSave;
	}
	OujiControl *GetOuji() const { return m_Ouji; }
	QueenControl *GetQueen() const { return m_Queen; }
	FadeControl *GetFade() const { return m_Fade; }
	eng::Sprite *GetBackground() const { return m_Background; }
	GameMode *GetGameMode() const { return m_GameMode; }
	TimeUpControl *GetTimeUpControl() const { return m_TimeUpControl; }
	PeperStorm *GetPeperStorm( int slot ) const { return m_PeperStorm[slot]; }

private:
	// One frame of the current master state.
	void RunState();
	void TitleCreate();
	void TitleRun();
	void TitleLeave();
	void GameCreate();
	void GameLeave();
	void ResultCreate();
	void ResultRun();
	void ResultLeave();
	void EndingCreate( int mode );
	void EndingRun();
	void EndingLeave();
	void SelectCreate();
	void SelectRun();
	void SelectLeave();
	void OptionCreate();
	void OptionRun();
	void OptionLeave();
	void PollInfoWindow();

	// Fade conventions: a run step waits for its fade-in, a leave step for its fade-out.
	bool FadeInDone( float step );
	bool FadeOutDone();
	// Starts the fade to white (0) or black (1) and moves on to the leave step.
	void FadeToLeave( int colour );
	// The short vertical shake around a base position.
	void RunShake( eng::Node *node, const eng::Vec2 &base ) const;
	void TitleShake();
	void ShowCharacters( bool prince, bool queen, bool background );
	// Removes a child with clean-up when it exists; the caller nulls its pointer.
	void RemoveLayer( eng::Node *layer );

	// The in-game scene driver (its own file): state 257, the per-frame
	// pepper-storm updates and announcement housekeeping, the shake of the
	// game layer and the prince, and the final celebration's pepper storm.
	void GameRunStep();
	void PeperStormUpdate();
	void AnnouncementHousekeeping();
	void ShakeGameAndPrince();
	void PeperStormPlacement();
	void RemovePeperStorms();

	OujiControl *m_Ouji = nullptr;
	QueenControl *m_Queen = nullptr;
	FadeControl *m_Fade = nullptr;
	InfoWindow *m_InfoWindow = nullptr;
	eng::Sprite *m_Background = nullptr;
	TitleMode *m_TitleMode = nullptr;
	GameMode *m_GameMode = nullptr;
	ResultMode *m_ResultMode = nullptr;
	SelectMode *m_SelectMode = nullptr;
	OptionMode *m_OptionMode = nullptr;
	EndingMode *m_EndingMode = nullptr;
	MissControl *m_MissControl = nullptr;
	ClearControl *m_ClearControl = nullptr;
	StageClearControl *m_StageClearControl = nullptr;
	StageControl *m_StageControl = nullptr;
	AllTipBanishControl *m_AllTipBanishControl = nullptr;
	ComboBanishControl *m_ComboBanishControl = nullptr;
	TimeUpControl *m_TimeUpControl = nullptr;
	PeperStorm *m_PeperStorm[kPeperStormSlots] = {};
	int m_SceneState = 0;
	int m_InfoWindowStep = 0;
	int m_TitleEffectStep = 0;
	bool m_ResumeFromSave = false;
	bool m_InterstitialLoaded = false;
	bool m_StageShown = false;
	bool m_ClearShown = false;
	float m_FrameDelta = 0.0f; // this frame's time step, for the prince and the fade
};
