#pragma once
// The prince: stands above the board in a game and in the ending screens and
// reacts to play. He reads the game's state from GameData every step; nothing
// reads him. His step runs on its own schedule and is also called by the
// master scene at the start of every frame, so his counts are in steps, two
// per frame.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class OujiControl : public eng::Layer {
public:
	// His acts. Each even act up to 14 is the squash that opens the act after it.
	enum Act {
		kActSquashToBreathe = 0,
		kActBreathe = 1,
		kActSquashToLook = 2,
		kActLookAround = 3,
		kActSquashToWobble = 4,
		kActWobble = 5, // startled by a tap
		kActSquashToDoze = 6,
		kActDoze = 7, // until tapped
		kActSquashToLevelUp = 8,
		kActLevelUpJump = 9,
		kActSquashToTimeUp = 10,
		kActTimeUpWait = 11,
		kActSquashToMiss = 12,
		kActMissWait = 13,
		kActSquashToClear = 14,
		kActClear = 15,
		kActEntrance = 16,
		kActStaffRollCue = 17, // the staff roll reached its last page
		kActFadeOut = 18,
	};

	bool Init() override;
	void Update( float dt ) override;

	bool TouchBegan( const eng::Touch &touch ) override;

	// A new game: base scale, facing right, the level remembered.
	void GameInit();
	// A game continued after a game clear: the level is raised by one and
	// remembered, so the next game starts there without a level-up act.
	void ReSumInit();
	// Places the prince for the master scene's state and remembers it.
	void setSceneState( int state );
	void ChangeFlipX( bool flip );

	// Read-only views for the scene and the tests.
	int GetAct() const { return m_Act; }
	int GetSceneState() const { return m_SceneState; }
	int GetIdleSteps() const { return m_IdleSteps; }
	eng::Sprite *GetBody() const { return m_Body; }
	eng::Sprite *GetShadow() const { return m_Shadow; }
	eng::Sprite *GetNote() const { return m_Note; }

private:
	void CountIdle();
	void WatchGame();
	void ShowStageClearNote();
	void PlayAct();
	void LookAround();

	bool Squash();
	void Breathe();
	void StepLookAround();
	bool Wobble();
	void StartJump( float x );
	bool StepJump();
	bool FallStep();
	bool ClearAct();
	bool Entrance();
	void FadeOut();
	static bool CountWait( int &counter, int steps );

	void StartAct( int act );
	void EndAct();
	void ShowPicture( int number );
	void PlaceBoth( float x, float y );
	void SetBaseScale();
	void StandAtBase();
	void RestAfterScreenChange();

	eng::Sprite *m_Body = nullptr;
	eng::Sprite *m_Shadow = nullptr;
	eng::Sprite *m_Note = nullptr;

	int m_SceneState = 0;
	float m_BaseScaleX = 1.0f, m_BaseScaleY = 1.0f;
	float m_ScaleX = 1.0f, m_ScaleY = 1.0f;
	bool m_BreathDown = false;
	int m_SquashStep = 0;
	int m_AmazeStep = 0;
	int m_JumpStep = 0;
	int m_ClearStep = 0;
	int m_FadeStep = 0;
	int m_EntranceStep = 0;
	int m_TimeUpWait = 0;
	int m_MissWait = 0;
	bool m_SearchGrow = true;
	int m_SearchHold = 60;
	float m_SearchScaleX = 0.0f;
	bool m_SearchSide = true;
	float m_JumpSpeed = 0.0f;
	float m_JumpFloor = 0.0f;
	int m_Act = kActSquashToBreathe;
	int m_IdleSteps = 0;
	int m_LastLevel = 0;
	int m_LastMiss = 0;
	int m_LastClear = 0;
};
