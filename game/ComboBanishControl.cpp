#include "game/ComboBanishControl.h"

bool ComboBanishControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	ScheduleUpdate();
	return true;
}

void ComboBanishControl::Update( float dt ) {
	(void)dt;
}
