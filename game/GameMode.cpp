#include "game/GameMode.h"

bool GameMode::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	ScheduleUpdate();
	return true;
}

void GameMode::Update( float dt ) {
	(void)dt;
}

void GameMode::Release() {
}

int GameMode::getScore() const {
	return 0;
}

void GameMode::setHomeTime( int seconds ) {
	(void)seconds;
}

int GameMode::getEndTime() const {
	return 0;
}

int GameMode::GetPushIndex() const {
	return 0;
}

int GameMode::GetPushClearIndex() const {
	return 0;
}

int GameMode::getTimeNextIndex() const {
	return 0;
}

void GameMode::TimeNextOut() {
}
