/*
 * Assembles the board from its background and its tip control, passes the background's corners
 * from one to the other, and forwards score and tip queries. The background has to be initialised
 * first, because its corners are measured from its sprite. Queries also work without a tip
 * control, giving a score of 0 and a null tip layer.
 */
#include "board/PazzleMain.h"

#include "board/PazzleBackbase.h"
#include "board/PazzleTipControl.h"
#include "ui/DesignSpace.h"

bool PazzleMain::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_Backbase = hud::InitAndAdd( this, new PazzleBackbase() );
	if ( m_Backbase == nullptr ) {
		return false;
	}

	// The tips are laid out from the background's corners, so those are
	// handed over before the tip control is built.
	m_TipControl = new PazzleTipControl();
	m_TipControl->BackbaseMinPos( m_Backbase->BackbaseMinPos() );
	m_TipControl->BackbaseMaxPos( m_Backbase->BackbaseMaxPos() );
	// The pointer takes the call's result, so after a failure it is null and the getters and
	// Release skip it.
	m_TipControl = hud::InitAndAdd( this, m_TipControl );
	if ( m_TipControl == nullptr ) {
		return false;
	}

	ScheduleUpdate();
	return true;
}

void PazzleMain::Update( float dt ) {
	(void)dt;
}

int PazzleMain::Release() {
	// Teardown runs in the reverse order of Init. Each pointer is cleared after removal, so a
	// repeated call finds nothing to do.
	if ( m_TipControl != nullptr ) {
		m_TipControl->Release();
		RemoveChild( m_TipControl, true );
		m_TipControl = nullptr;
	}
	if ( m_Backbase != nullptr ) {
		m_Backbase->Release();
		RemoveChild( m_Backbase, true );
		m_Backbase = nullptr;
	}
	return 1;
}

int PazzleMain::getScore() const {
	return m_TipControl != nullptr ? m_TipControl->getScore() : 0;
}

PazzleTip *PazzleMain::GetPazzleTip() const {
	return m_TipControl != nullptr ? m_TipControl->GetPazzleTip() : nullptr;
}
