#include "audio/OptionMode.h"

bool OptionMode::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	ScheduleUpdate();
	return true;
}

void OptionMode::Update( float dt ) {
	(void)dt;
}

int OptionMode::GetPushIndex() const {
	return 0;
}
