#include "game/TimeUpControl.h"

bool TimeUpControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	ScheduleUpdate();
	return true;
}

void TimeUpControl::Update( float dt ) {
	(void)dt;
}
