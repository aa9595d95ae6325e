/*
 * Builds the tip layer in Init from corners that must be set beforehand, and drops it in Release.
 */
#include "board/PazzleTipControl.h"

#include "board/PazzleTip.h"
#include "ui/DesignSpace.h"

bool PazzleTipControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_PazzleTip = new PazzleTip();
	m_PazzleTip->BackbaseMinPos( m_BoardMin );
	m_PazzleTip->BackbaseMaxPos( m_BoardMax );
	// A null result overwrites the member too, so Release and getScore then skip the layer.
	m_PazzleTip = hud::InitAndAdd( this, m_PazzleTip );
	if ( m_PazzleTip == nullptr ) {
		return false;
	}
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
		// Makes a repeated Release do nothing and getScore return 0.
		m_PazzleTip = nullptr;
	}
	return 1;
}

int PazzleTipControl::getScore() const {
	return m_PazzleTip != nullptr ? m_PazzleTip->getScore() : 0;
}
