/*
 * Stores the two screen scale factors once in Init; the update does nothing with them.
 */
#include "game/TipConnectControl.h"

#include "ui/DesignSpace.h"

bool TipConnectControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_WidthMag = hud::WidthMag();
	m_HeightMag = hud::HeightMag();
	ScheduleUpdate();
	return true;
}

void TipConnectControl::Update( float dt ) {
	(void)dt;
}
