/*
 * Creates the select menu, attaches it and only then schedules updates, because Update and
 * GetPushIndex both need m_Menu to be set.
 */
#include "screens/SelectMode.h"

#include "screens/SelectMenu.h"
#include "ui/MenuHelpers.h"

bool SelectMode::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_Menu = new SelectMenu();
	if ( !menu::AttachMenu( this, m_Menu ) ) {
		m_Menu = nullptr;
		return false;
	}
	ScheduleUpdate();
	return true;
}

void SelectMode::Update( float dt ) {
	(void)dt;
	m_Menu->Update( 0.0f );
}

int SelectMode::GetPushIndex() const {
	return m_Menu->GetPushIndex();
}
