#include "game/StageControl.h"

bool StageControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	ScheduleUpdate();
	return true;
}

void StageControl::Update( float dt ) {
	(void)dt;
}
