#pragma once
// The move timer: counts GameData::sm_Time down while play runs, shows it on
// a meter, carries the sand-clock button that ends a move early and the next
// button that ends a finished game, and paces the three obstruction counters.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class TimeControl : public eng::Layer {
public:
	static constexpr int kSegments = 20;

	bool Init() override;
	void Update( float dt ) override;
	bool TouchBegan( const eng::Touch &touch ) override;
	void TouchEnded( const eng::Touch &touch ) override;

	// The time of day, in whole seconds, at which the app went to the background.
	void setHomeTime( int seconds );
	int getEndTime() const { return m_Time; }
	int getNextIndex() const { return m_NextState != 0 ? 1 : 0; }
	void NextOut();

	// Seconds spent in the background over this game, for the record only.
	int GetSecondsAway() const { return m_SecondsAway; }
	int GetNextState() const { return m_NextState; }
	int GetLitSegments() const;
	int GetFrameSegments() const;
	const eng::Sprite *GetSandButton() const { return m_SandButton; }
	const eng::Sprite *GetCross() const { return m_Cross; }
	const eng::Sprite *GetNextButton() const { return m_NextButton; }

private:
	void StepObstructionCounters();
	void EndMoveEarly();
	bool InBox( const eng::Sprite *sprite, const eng::Touch &touch ) const;

	int m_SandPressed = 0;
	int m_SandConfirmed = 0;
	eng::Sprite *m_MeterFrame[kSegments] = {};
	eng::Sprite *m_MeterLit[kSegments] = {};
	eng::Sprite *m_SandButton = nullptr;
	eng::Sprite *m_SandWhite = nullptr;
	eng::Sprite *m_SandArea = nullptr;
	eng::Sprite *m_Back = nullptr;
	eng::Sprite *m_Cross = nullptr;
	eng::Sprite *m_NextButton = nullptr;
	int m_Time = 0;
	int m_LastLevel = 0;
	int m_OjamaMove = 0;
	int m_OjamaChange = 0;
	int m_OjamaStop = 0;
	bool m_BlinkOn = false;
	bool m_NextShown = false;
	int m_NextTouch = 0;
	int m_NextState = 0;
	long m_StartSecond = 0;
	long m_ReturnSecond = 0;
	int m_SecondsAway = 0;
};
