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
#include "ui/DesignSpace.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The most attackers a kind can send.
const int kMaxAttackers = 8;
// A frozen tip thaws after this many frames, or once the move time drops
// below kThawTime.
const int kHeartFrames = 240;
const int kThawTime = 180;
const float kHalfCell = 25.0f;
const eng::Color3 kWhite( 255, 255, 255 );

} // namespace

// Below level 12 one tip of each kind; from there the counts climb with
// every three levels, the change tips first.
int PazzleTip::LoadOjamaArrival( int kind, int level ) {
	if ( level < 12 ) {
		return kind == kOjamaKindMove || kind == kOjamaKindChange || kind == kOjamaKindStop ? 1 : 0;
	}
	const int q = ( level - 12 ) / 9;
	const int s = ( ( level - 12 ) / 3 ) % 3;
	switch ( kind ) {
	case kOjamaKindChange: return q + 2;
	case kOjamaKindStop: return s == 0 ? q + 1 : q + 2;
	case kOjamaKindMove: return s == 2 ? q + 2 : q + 1;
	default: return 0;
	}
}

int PazzleTip::OjamaCount( int kind, int level ) {
	return std::clamp( LoadOjamaArrival( kind, level ), 1, kMaxAttackers );
}

// A finished cycle starts again at 0 on easy, at a random point on hard.
int PazzleTip::OjamaResetValue() {
	return GameData::GetDifficult() != 0 ? static_cast<int>( lrand48() % 100 ) : 0;
}

void PazzleTip::ClearOjamaLists( int *cand, int *chosen, bool &chosenSet ) const {
	chosenSet = false;
	for ( int i = 0; i < cwPAZZLE_TIP_NUM; ++i ) {
		cand[i] = -1;
		chosen[i] = -1;
	}
}

// The candidates are the unfrozen cells of the kind's colour, in index
// order. Only with more of them than n are n drawn, without repetition:
// a kind never turns every one of its tips against the board.
void PazzleTip::ChooseOjama( int colour, int n, int *cand, int *chosen, bool &chosenSet ) {
	int count = 0;
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		cand[r] = -1;
	}
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		if ( m_Model.m_Cell[r].color == colour && m_TipState[r % cwPAZZLE_TIP_X_NUM][r / cwPAZZLE_TIP_X_NUM] != kTipFrozen ) {
			cand[count++] = r;
		}
	}
	if ( chosenSet || count <= n ) {
		return;
	}
	for ( int k = 0; k < n; ++k ) {
		const int pick = static_cast<int>( lrand48() % count );
		chosen[k] = cand[pick];
		for ( int i = pick; i < count - 1; ++i ) {
			cand[i] = cand[i + 1];
		}
		cand[--count] = -1;
	}
	chosenSet = true;
}

// The first `attackers` chosen tips that still show the kind's colour and
// are not frozen start to attack.
void PazzleTip::ArmOjama( int colour, int attackers, const int *chosen, int attackState ) {
	for ( int k = 0; k < attackers && k < cwPAZZLE_TIP_NUM; ++k ) {
		const int r = chosen[k];
		if ( r < 0 ) {
			continue;
		}
		const int x = r % cwPAZZLE_TIP_X_NUM;
		const int y = r / cwPAZZLE_TIP_X_NUM;
		if ( m_TipColor[x][y] == colour && m_TipState[x][y] != kTipFrozen ) {
			m_TipState[x][y] = attackState;
		}
	}
}

// Runs `act` on every tip in `attackState` (not held, with skipHeld); true
// when any of them acted.
bool PazzleTip::ActOjama( int attackState, bool skipHeld, OjamaAct act ) {
	bool acted = false;
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			if ( m_TipState[x][y] == attackState && !( skipHeld && IsHeld( x, y ) ) ) {
				acted = ( this->*act )( x, y ) || acted;
			}
		}
	}
	return acted;
}

bool PazzleTip::AnySprite( eng::Sprite *const sprites[cwPAZZLE_TIP_X_NUM][cwPAZZLE_TIP_Y_NUM] ) {
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			if ( sprites[x][y] != nullptr ) {
				return true;
			}
		}
	}
	return false;
}

void PazzleTip::ClearMarks( bool marks[cwPAZZLE_TIP_X_NUM][cwPAZZLE_TIP_Y_NUM] ) {
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			marks[x][y] = false;
		}
	}
}

bool PazzleTip::AnyTipInState( int state ) const {
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			if ( m_TipState[x][y] == state ) {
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
			const eng::Vec2 &home = m_HomePos[cx][cy];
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
	eng::Sprite *sprite = m_TipSprite[x][y];
	m_HeartMark[x][y] = false;
	if ( m_TipState[x][y] == kTipFrozen ) {
		m_TipState[x][y] = kTipNormal;
	}
	sprite->StopAllActions();
	sprite->SetPosition( m_HomePos[x][y] );
	sprite->SetColor( kWhite );
	m_HeartTime[x][y] = 0;
}

// Every frame, in every board state: the hearts of frozen tips follow their
// tips, and a tip thaws after 240 frames, once the move time drops below
// 180, or while a miss is shown. An effect whose mark is gone is removed.
void PazzleTip::StopHeartSync() {
	const bool thawAll = GameData::GetTime() < kThawTime || GameData::GetMissControl();
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			TipHeartEffect *effect = m_HeartEffect[x][y];
			if ( effect == nullptr ) {
				m_HeartTime[x][y] = 0;
				continue;
			}
			effect->Update( 0.0f );
			eng::Sprite *sprite = m_TipSprite[x][y];
			if ( !m_HeartMark[x][y] ) {
				hud::RemoveChild( this, m_HeartEffect[x][y] );
				sprite->StopAllActions();
				sprite->SetPosition( m_HomePos[x][y] );
				sprite->SetColor( kWhite );
				m_HeartTime[x][y] = 0;
				continue;
			}
			effect->setEffectCenterPos( sprite->GetPosition() );
			++m_HeartTime[x][y];
			if ( m_HeartTime[x][y] > kHeartFrames || thawAll ) {
				ThawTip( x, y );
			}
		}
	}
}

// Smoke puffs go once they have faded.
void PazzleTip::ChangeSmogSync() {
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			if ( m_SmogEffect[x][y] != nullptr && m_SmogEffect[x][y]->getEffectOpacity() == 0 ) {
				hud::RemoveChild( this, m_SmogEffect[x][y] );
			}
		}
	}
}
