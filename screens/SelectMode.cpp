#include "screens/SelectMode.h"

bool SelectMode::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	ScheduleUpdate();
	return true;
}

void SelectMode::Update( float dt ) {
	(void)dt;
}

int SelectMode::GetPushIndex() const {
	return 0;
}
