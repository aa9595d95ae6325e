#include "game/PeperStorm.h"

#include <cmath>

bool PeperStorm::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	ScheduleUpdate();
	return true;
}

void PeperStorm::Update( float dt ) {
	(void)dt;
}

void PeperStorm::SetPeperPos( const eng::Vec2 &pos ) {
	(void)pos;
}

eng::Vec2 PeperStorm::CirclePosition( const eng::Vec2 &centre, float radius, float angle ) {
	return eng::Vec2( centre.x + radius * cosf( angle ), centre.y - radius * sinf( angle ) );
}
