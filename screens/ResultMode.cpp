#include "screens/ResultMode.h"

bool ResultMode::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	ScheduleUpdate();
	return true;
}

void ResultMode::Update( float dt ) {
	(void)dt;
}

int ResultMode::GetPushIndex() const {
	return 0;
}
