#pragma once
// The queen: at the start of a game she jumps in, calls out and leaves; at a
// time up or a game clear she comes back with a balloon, says something new
// on a tap or now and then, and offers a balloon that posts the result. Once
// a balloon is up she publishes GameData::sm_QueenState = 1.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class QueenControl : public eng::Layer {
public:
	// Her acts: in a game she enters, waits, leaves and rests off screen; a
	// new balloon comes with a squash.
	enum Act {
		kActStartWait = 0,
		kActWait = 1,
		kActLeave = 2,
		kActRest = 3,
		kActEntrance = 4,
		kActSquash = 5,
		kActAfterSquash = 6,
	};

	bool Init() override;
	void Update( float dt ) override;

	bool TouchBegan( const eng::Touch &touch ) override;
	void TouchEnded( const eng::Touch &touch ) override;

	// A new game and a game continued after a game clear do the same.
	void GameInit();
	void ReSumInit();
	void setSceneState( int state );

	// Posts the text through the host; a null text does nothing.
	static void TwitterWrite( const char *text );

	// Read-only views for the scene and the tests.
	int GetAct() const { return m_Act; }
	int GetShout() const { return m_Shout; }
	bool IsTimeUpShown() const { return m_TimeUpShown; }
	bool IsClearShown() const { return m_ClearShown; }
	eng::Sprite *GetBody() const { return m_Body; }
	eng::Sprite *GetBalloon() const { return m_Balloon; }

private:
	void StepEyes();
	void Blink();
	void WatchTimeUp();
	void WatchGameClear();
	void NextClearShout();
	void NextTimeUpShout();
	void PlayAct();

	bool Entrance();
	bool Leave();
	bool Squash();

	void ComeHomeWith( const char *balloon );
	void ShowBalloon( const char *path );
	void ShowEyes( int eyes );
	void PlayInGame( int sound ) const;
	bool OnBody( const eng::Vec2 &point ) const;
	bool OnBalloon( const eng::Vec2 &point ) const;

	eng::Sprite *m_Body = nullptr;
	eng::Sprite *m_Balloon = nullptr;
	float m_BaseScaleX = 1.0f, m_BaseScaleY = 1.0f;
	int m_SceneState = 0;
	int m_EntranceStep = 0;
	int m_PullStep = 0;
	int m_SquashStep = 0;
	int m_Shout = -1;
	int m_Wait = 0;
	int m_Act = kActRest;
	int m_LastClear = 0;
	int m_LastMiss = 0;
	bool m_TimeUpShown = false;
	bool m_ClearShown = false;
	int m_ClearTouch = 0;
	int m_TimeUpTouch = 0;
	int m_ClearTapped = 0;
	int m_TimeUpTapped = 0;
	int m_ShoutSteps = 0;
	int m_BlinkWait = 0;
	int m_BlinkStep = 0;
	int m_Eyes = 0;
	int m_EyeSteps = 0;
};
