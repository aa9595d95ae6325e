#include "game/StageClearControl.h"

bool StageClearControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	ScheduleUpdate();
	return true;
}

void StageClearControl::Update( float dt ) {
	(void)dt;
}
