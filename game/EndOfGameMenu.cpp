#include "game/EndOfGameMenu.h"

bool EndOfGameMenu::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_PushIndex = 0;
	m_Guard = kGuardSteps;
	// Ahead of the board, which claims every touch at priority 1 and was
	// enabled first: equal priorities are asked in the order they were enabled.
	SetTouchEnabled( true, kTouchPriority );
	ScheduleUpdate();
	return true;
}

void EndOfGameMenu::Update( float dt ) {
	(void)dt;
	if ( m_Guard > 0 ) {
		--m_Guard;
	}
}

bool EndOfGameMenu::TouchBegan( const eng::Touch &touch ) {
	(void)touch;
	return true;
}

void EndOfGameMenu::TouchEnded( const eng::Touch &touch ) {
	(void)touch;
	if ( m_Guard <= 0 ) {
		m_PushIndex = m_PushValue;
	}
}
