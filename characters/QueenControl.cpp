#include "characters/QueenControl.h"

bool QueenControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	SetTouchEnabled( true, 0 );
	ScheduleUpdate();
	return true;
}

void QueenControl::Update( float dt ) {
	(void)dt;
}

bool QueenControl::TouchBegan( const eng::Touch &touch ) {
	(void)touch;
	return false;
}

void QueenControl::TouchEnded( const eng::Touch &touch ) {
	(void)touch;
}

void QueenControl::GameInit() {
}

void QueenControl::ReSumInit() {
}

void QueenControl::setSceneState( int state ) {
	m_SceneState = state;
}

void QueenControl::TwitterWrite( const char *text ) {
	(void)text;
}
