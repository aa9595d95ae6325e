#include "screens/TitleMode.h"

#include "screens/HomeMenu.h"

bool TitleMode::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_Menu = new HomeMenu();
	if ( !m_Menu->Init() ) {
		delete m_Menu;
		m_Menu = nullptr;
		return false;
	}
	AddChild( m_Menu, 0 );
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
