#include "board/PazzleTipControl.h"

#include "board/PazzleTip.h"

bool PazzleTipControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_PazzleTip = new PazzleTip();
	m_PazzleTip->BackbaseMinPos( m_BoardMin );
	m_PazzleTip->BackbaseMaxPos( m_BoardMax );
	m_PazzleTip->Init();
	AddChild( m_PazzleTip );
	ScheduleUpdate();
	return true;
}

void PazzleTipControl::Update( float dt ) {
	(void)dt;
}

int PazzleTipControl::Release() {
	if ( m_PazzleTip != nullptr ) {
		m_PazzleTip->Release();
		RemoveChild( m_PazzleTip, true );
		m_PazzleTip = nullptr;
	}
	return 1;
}

int PazzleTipControl::getScore() const {
	return m_PazzleTip != nullptr ? m_PazzleTip->getScore() : 0;
}
