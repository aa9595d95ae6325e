// The obstruction tips' shared cycle and per-frame upkeep. Tips of colours
// 5, 6 and 7 are ordinary tips that, during the move phase, attack once per
// cycle of their kind's counter: chosen at 238, a warning from 241 during
// which a tap frees them, the attack at 361, and a fresh cycle once every
// attacker and everything it launched has finished. The three kinds live in
// PazzleTipOjamaChange.cpp, PazzleTipOjamaStop.cpp and PazzleTipOjamaMove.cpp.

#include "board/PazzleTip.h"

#include "board/TipHeartEffect.h"
#include "board/TipSmogEffect.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "state/MissFlow.h"
#include "ui/DesignSpace.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A frozen tip thaws after this many frames, or once the move time drops
// below kThawTime.
const int kHeartFrames = 240;
const int kThawTime = 180;
const float kHalfCell = 25.0f;
const eng::Color3 kWhite( 255, 255, 255 );

} // namespace

// A finished cycle starts again at 0 on easy, at a random point on hard.
int PazzleTip::OjamaResetValue() {
	return StageRules::DrawOjamaRestart( GameData::GetDifficult() != GameData::kEasy );
}

// Runs `act` on every tip in `attackState` (not held, with skipHeld); true
// when any of them acted.
bool PazzleTip::ActOjama( int attackState, bool skipHeld, OjamaAct act ) {
	bool acted = false;
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			if ( m_Model.TipState( x, y ) == attackState && !( skipHeld && IsHeld( x, y ) ) ) {
				acted = ( this->*act )( x, y ) || acted;
			}
		}
	}
	return acted;
}

bool PazzleTip::AnyObstruction( eng::Sprite *ObstructionView::*which ) const {
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			if ( m_Obstructions[x][y].*which != nullptr ) {
				return true;
			}
		}
	}
	return false;
}

// The cell whose square (home +- half a cell) holds p.
bool PazzleTip::FindCellAt( const eng::Vec2 &p, int &x, int &y ) const {
	for ( int cx = 0; cx < cwPAZZLE_TIP_X_NUM; ++cx ) {
		for ( int cy = 0; cy < cwPAZZLE_TIP_Y_NUM; ++cy ) {
			const eng::Vec2 &home = m_Cells[cx][cy].home;
			if ( p.x >= home.x - kHalfCell * m_WMag && p.x <= home.x + kHalfCell * m_WMag
				&& p.y >= home.y - kHalfCell * m_HMag && p.y <= home.y + kHalfCell * m_HMag ) {
				x = cx;
				y = cy;
				return true;
			}
		}
	}
	return false;
}

// A frozen tip comes free: still, home, white. Its heart effect goes on the
// next frame.
void PazzleTip::ThawTip( int x, int y ) {
	eng::Sprite *sprite = m_Cells[x][y].sprite;
	m_Model.SetHeartMark( x, y, false );
	if ( m_Model.TipState( x, y ) == BoardModel::kTipFrozen ) {
		m_Model.SetTipState( x, y, BoardModel::kTipNormal );
	}
	sprite->StopAllActions();
	sprite->SetPosition( m_Cells[x][y].home );
	sprite->SetColor( kWhite );
	m_Model.SetHeartTime( x, y, 0 );
}

// Every frame, in every board state: the hearts of frozen tips follow their
// tips, and a tip thaws after 240 frames, once the move time drops below
// 180, or while a miss is shown. An effect whose mark is gone is removed.
void PazzleTip::StopHeartSync() {
	const bool thawAll = GameData::GetTime() < kThawTime || MissFlow::DisplayUp();
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			TipHeartEffect *effect = m_Obstructions[x][y].heartEffect;
			if ( effect == nullptr ) {
				m_Model.SetHeartTime( x, y, 0 );
				continue;
			}
			effect->Update( 0.0f );
			eng::Sprite *sprite = m_Cells[x][y].sprite;
			if ( !m_Model.HeartMark( x, y ) ) {
				hud::RemoveChild( this, m_Obstructions[x][y].heartEffect );
				sprite->StopAllActions();
				sprite->SetPosition( m_Cells[x][y].home );
				sprite->SetColor( kWhite );
				m_Model.SetHeartTime( x, y, 0 );
				continue;
			}
			effect->setEffectCenterPos( sprite->GetPosition() );
			m_Model.SetHeartTime( x, y, m_Model.HeartTime( x, y ) + 1 );
			if ( m_Model.HeartTime( x, y ) > kHeartFrames || thawAll ) {
				ThawTip( x, y );
			}
		}
	}
}

// Smoke puffs go once they have faded.
void PazzleTip::ChangeSmogSync() {
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			if ( m_Obstructions[x][y].smog != nullptr && m_Obstructions[x][y].smog->getEffectOpacity() == 0 ) {
				hud::RemoveChild( this, m_Obstructions[x][y].smog );
			}
		}
	}
}
