/*
 * Builds the home menu and passes the frame update, push index and effect time through to it. A
 * failed attach leaves m_Menu null and no update scheduled, so the forwarding methods need a
 * successful Init.
 */
#include "screens/TitleMode.h"

#include "screens/HomeMenu.h"
#include "ui/MenuHelpers.h"

bool TitleMode::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_Menu = new HomeMenu();
	if ( !menu::AttachMenu( this, m_Menu ) ) {
		m_Menu = nullptr;
		return false;
	}
	ScheduleUpdate();
	return true;
}

void TitleMode::Update( float dt ) {
	(void)dt;
	m_Menu->Update( 0.0f );
}

int TitleMode::GetPushIndex() const {
	return m_Menu->GetPushIndex();
}

int TitleMode::GetEffectTime() const {
	return m_Menu->GetEffectTime();
}

void TitleMode::SetPushIndex( int index ) {
	m_Menu->SetPushIndex( index );
}
