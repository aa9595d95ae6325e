/*
 * Hosts the result menu: Init keeps m_Menu only if attaching succeeds, and Update and GetPushIndex
 * then use it without a null test.
 */
#include "screens/ResultMode.h"

#include "screens/ResultMenu.h"
#include "ui/MenuHelpers.h"

bool ResultMode::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_Menu = new ResultMenu();
	if ( !menu::AttachMenu( this, m_Menu ) ) {
		m_Menu = nullptr;
		return false;
	}
	ScheduleUpdate();
	return true;
}

void ResultMode::Update( float dt ) {
	(void)dt;
	m_Menu->Update( 0.0f );
}

int ResultMode::GetPushIndex() const {
	return m_Menu->GetPushIndex();
}
