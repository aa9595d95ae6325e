#include "game/AllTipBanishControl.h"

bool AllTipBanishControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	ScheduleUpdate();
	return true;
}

void AllTipBanishControl::Update( float dt ) {
	(void)dt;
}
