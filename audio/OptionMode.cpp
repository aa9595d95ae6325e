#include "audio/OptionMode.h"

#include "audio/OptionMenu.h"

bool OptionMode::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_Menu = new OptionMenu();
	if ( !m_Menu->Init() ) {
		delete m_Menu;
		m_Menu = nullptr;
		return false;
	}
	AddChild( m_Menu, 0 );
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
