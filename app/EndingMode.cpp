#include "app/EndingMode.h"

bool EndingMode::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	ScheduleUpdate();
	return true;
}

void EndingMode::Update( float dt ) {
	(void)dt;
}
