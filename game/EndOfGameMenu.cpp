#include "game/EndOfGameMenu.h"

bool EndOfGameMenu::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_PushIndex = 0;
	m_Guard = kGuardSteps;
	SetTouchEnabled( true, 1 );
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
