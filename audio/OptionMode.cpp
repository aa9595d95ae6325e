/*
 * Builds the option menu, drives its Update and passes its push index on; Init must succeed first,
 * as the menu pointer is used unchecked.
 */
#include "audio/OptionMode.h"

#include "audio/OptionMenu.h"
#include "ui/MenuHelpers.h"

bool OptionMode::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_Menu = new OptionMenu();
	if ( !menu::AttachMenu( this, m_Menu ) ) {
		m_Menu = nullptr;
		return false;
	}
	ScheduleUpdate();
	return true;
}

void OptionMode::Update( float dt ) {
	(void)dt;
	m_Menu->Update( 0.0f );
}

int OptionMode::GetPushIndex() const {
	return m_Menu->GetPushIndex();
}
