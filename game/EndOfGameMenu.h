#pragma once
// An invisible full-screen touch layer that ends a finished game on a tap.
// A guard of 100 steps keeps a tap meant for the board at the moment the
// game ended from leaving the game.

#include "engine/Layer.h"

class EndOfGameMenu : public eng::Layer {
public:
	static constexpr int kGuardSteps = 100;
	static constexpr int kTouchPriority = 0;

	explicit EndOfGameMenu( int pushValue ) : m_PushValue( pushValue ) {}

	bool Init() override;
	void Update( float dt ) override;
	bool TouchBegan( const eng::Touch &touch ) override;
	void TouchEnded( const eng::Touch &touch ) override;

	int GetPushIndex() const { return m_PushIndex; }
	int GetGuard() const { return m_Guard; }

private:
	const int m_PushValue;
	int m_PushIndex = 0;
	int m_Guard = kGuardSteps;
};
