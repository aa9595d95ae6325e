#include "characters/OujiControl.h"

bool OujiControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	SetTouchEnabled( true, 0 );
	ScheduleUpdate();
	return true;
}

void OujiControl::Update( float dt ) {
	(void)dt;
}

bool OujiControl::TouchBegan( const eng::Touch &touch ) {
	(void)touch;
	return false;
}

void OujiControl::GameInit() {
}

void OujiControl::ReSumInit() {
}

void OujiControl::setSceneState( int state ) {
	m_SceneState = state;
}

void OujiControl::ChangeFlipX( bool flip ) {
	(void)flip;
}
