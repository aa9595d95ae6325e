#include "game/MissControl.h"

bool MissControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	ScheduleUpdate();
	return true;
}

void MissControl::Update( float dt ) {
	(void)dt;
}
