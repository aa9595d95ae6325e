#include "screens/TitleMode.h"

bool TitleMode::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	ScheduleUpdate();
	return true;
}

void TitleMode::Update( float dt ) {
	(void)dt;
}

int TitleMode::GetPushIndex() const {
	return 0;
}

int TitleMode::GetEffectTime() const {
	return 0;
}

void TitleMode::SetPushIndex( int index ) {
	(void)index;
}
