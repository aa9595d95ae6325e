#include "game/ClearControl.h"

bool ClearControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	ScheduleUpdate();
	return true;
}

void ClearControl::Update( float dt ) {
	(void)dt;
}
