// Putting tips on the board and moving them vertically: the easing steps
// every sliding tip uses, dealing and dropping whole boards, the four fixed
// shuffle patterns, the squash and fade of a cleared tip, and the gravity
// and refill that follow a clear.

#include "board/PazzleTip.h"

#include "audio/SoundControl.h"
#include "engine/Sprite.h"
#include "state/GameData.h"

#include <cmath>
#include <cstdlib>

namespace {

// Squash-and-stretch of a landing: frames per half and the change per frame.
const int kVibFrames = 5;
const float kVibStep = 0.05f;
// A cleared tip's squash ends once its height is at or below this.
const float kCompressMin = 0.15f;
const int kFadeStep = 25;
// How far above its home a dealt board waits, in design units.
const float kDealHeight = 300.0f;
const float kBelowBoard = -100.0f;

float Length( const eng::Vec2 &d ) {
	return std::sqrt( d.x * d.x + d.y * d.y );
}

// The four boards a shuffle can load, rows from the top (y = 5) down and
// columns from the left.
} // namespace

// Each call covers the fraction `speed` of the remaining offset, an ease-out;
// it arrives once less than speed * factor points remain.
bool PazzleTip::ChangeTipScroll( int x, int y, const eng::Vec2 &target, float speed, float factor ) {
	eng::Sprite *sprite = m_Cells[x][y].sprite;
	if ( sprite == nullptr ) {
		return true;
	}
	const eng::Vec2 p = sprite->GetPosition();
	const eng::Vec2 d = target - p;
	if ( Length( d ) < speed * factor ) {
		return true;
	}
	sprite->SetPosition( p + d * speed );
	return false;
}

bool PazzleTip::TipScroll( const eng::Vec2 &target, float speed ) {
	return ChangeTipScroll( m_HeldX, m_HeldY, target, speed, 1.0f );
}

// One accelerated fall step. The fall speed is kept after landing; the
// end-of-turn reset and TipAllSet clear it.
bool PazzleTip::FallTipScroll( int x, int y, const eng::Vec2 &target, float accel ) {
	eng::Sprite *sprite = m_Cells[x][y].sprite;
	if ( sprite == nullptr ) {
		return true;
	}
	const eng::Vec2 p = sprite->GetPosition();
	const eng::Vec2 d = target - p;
	m_Cells[x][y].fallSpeed += accel;
	if ( Length( d ) < m_Cells[x][y].fallSpeed ) {
		if ( p.y != target.y ) {
			StartLanding( x, y );
		}
		sprite->SetPosition( target );
		return true;
	}
	if ( m_BoardState == GameData::kPazzleFall && GameData::GetFallSkipTouchFlag() == GameData::kFallSkipHeld ) {
		StartLanding( x, y );
		sprite->SetPosition( target );
		return true;
	}
	sprite->SetPosition( p.x, p.y - m_Cells[x][y].fallSpeed );
	return false;
}

void PazzleTip::StartLanding( int x, int y ) {
	eng::Sprite *sprite = m_Cells[x][y].sprite;
	m_Cells[x][y].vibPhase = 0;
	m_Cells[x][y].vibCount = 0;
	sprite->SetOpacity( 255 );
	SetNormalScale( x, y );
	m_Cells[x][y].scale = eng::Vec2( sprite->GetScaleX(), sprite->GetScaleY() );
}

// Five frames of squash, five of stretch back, then rest.
void PazzleTip::TipVibration( int x, int y ) {
	eng::Sprite *sprite = m_Cells[x][y].sprite;
	if ( sprite == nullptr ) {
		return;
	}
	eng::Vec2 &scale = m_Cells[x][y].scale;
	switch ( m_Cells[x][y].vibPhase ) {
		case 0:
			sprite->SetScale( scale.x, scale.y );
			scale.y -= kVibStep * m_HMag;
			if ( ++m_Cells[x][y].vibCount >= kVibFrames ) {
				m_Cells[x][y].vibCount = 0;
				m_Cells[x][y].vibPhase = 1;
			}
			break;
		case 1:
			sprite->SetScale( scale.x, scale.y );
			scale.y += kVibStep * m_HMag;
			if ( ++m_Cells[x][y].vibCount >= kVibFrames ) {
				m_Cells[x][y].vibCount = 0;
				m_Cells[x][y].vibPhase = 2;
				SetNormalScale( x, y );
				scale = eng::Vec2( sprite->GetScaleX(), sprite->GetScaleY() );
			}
			break;
		default:
			SetNormalScale( x, y );
			scale = eng::Vec2( sprite->GetScaleX(), sprite->GetScaleY() );
			m_Cells[x][y].vibDone = true;
			break;
	}
}

void PazzleTip::PlayLandingOnce( bool &played ) {
	if ( !played ) {
		SoundControl::PlaySE( SoundControl::kSeTipSet );
		played = true;
	}
}

void PazzleTip::TipAllSet() {
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			eng::Sprite *sprite = m_Cells[x][y].sprite;
			sprite->StopAllActions();
			sprite->SetPosition( m_Cells[x][y].home.x, m_Cells[x][y].home.y + kDealHeight * m_HMag );
			sprite->SetOpacity( 0 );
			m_Cells[x][y].fallSpeed = 0.0f;
		}
	}
}

// Lower rows fall harder, so the board lands from the bottom up.
bool PazzleTip::TipAllIn() {
	bool done = true;
	bool played = false;
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			if ( !FallTipScroll( x, y, m_Cells[x][y].home, ( 0.5f - 0.05f * y ) * m_HMag ) ) {
				done = false;
				continue;
			}
			TipVibration( x, y );
			if ( !m_Cells[x][y].vibDone ) {
				done = false;
			}
			if ( !m_Cells[x][y].landed ) {
				m_Cells[x][y].landed = true;
				PlayLandingOnce( played );
			}
		}
	}
	return done;
}

bool PazzleTip::TipAllClear() {
	bool done = true;
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			m_Model.SetTipState( x, y, BoardModel::kTipFall );
			const eng::Vec2 below( m_Cells[x][y].home.x, kBelowBoard * m_HMag );
			if ( !FallTipScroll( x, y, below, ( 0.5f - 0.05f * y ) * m_HMag ) ) {
				done = false;
			}
		}
	}
	return done;
}

void PazzleTip::MatrixTipSelect() {
	const int p = BoardModel::DrawPattern();
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			SetCellColor( x, y, BoardModel::PatternColor( p, x, y ) );
		}
	}
}

// The tip flattens and widens while its anchor climbs, so it sinks into its
// cell. True when this tip completes the group expected to finish next.
bool PazzleTip::TipComPress( int x, int y ) {
	if ( m_Cells[x][y].compressDone ) {
		return false;
	}
	eng::Vec2 &scale = m_Cells[x][y].scale;
	if ( scale.y <= kCompressMin * m_HMag ) {
		m_Cells[x][y].compressDone = true;
		++m_CompressCount;
		if ( m_GroupFinish >= 0 && m_CompressCount == m_Model.GroupAt( m_GroupList[m_GroupFinish] ).count ) {
			m_CompressCount = 0;
			return true;
		}
		return false;
	}
	m_Cells[x][y].anchor.y += 0.15f;
	scale.x += 0.01f * m_HMag;
	scale.y -= kVibStep * m_HMag;
	eng::Sprite *sprite = m_Cells[x][y].sprite;
	sprite->SetAnchorPoint( m_Cells[x][y].anchor );
	sprite->SetScale( scale.x, scale.y );
	return false;
}

// From full opacity the tip is gone after 11 frames and reported on the 12th.
bool PazzleTip::TipBanish( int x, int y ) {
	if ( m_Cells[x][y].opacity < 1 ) {
		return true;
	}
	m_Cells[x][y].opacity = std::max( m_Cells[x][y].opacity - kFadeStep, 0 );
	m_Cells[x][y].sprite->SetOpacity( m_Cells[x][y].opacity );
	return false;
}

// Called for the surviving cells bottom row first, so each tip drops to the
// lowest free cell above the nearest occupied or already-filled one, and a
// column keeps its order.
void PazzleTip::TipFallSet( int x, int y, int r ) {
	const int target = m_Model.FallTarget( r );
	if ( target < 0 ) {
		return;
	}
	m_Model.RecordFall( r, target );
	const int tx = CellColumn( target );
	const int ty = CellRow( target );
	m_Cells[x][y].target = m_Cells[tx][ty].home;
	ReorderChild( m_Cells[x][y].sprite, cwPAZZLE_TIP_Y_NUM - ty );
}

bool PazzleTip::TipFall( int x, int y, int r ) {
	if ( !m_Model.CellAt( r ).moving ) {
		return true;
	}
	return ChangeTipScroll( x, y, m_Cells[x][y].target, 0.2f, 1.0f );
}

// The sprite of every cleared cell is reused for a new tip of an emptied
// cell, started above the board so that the new tips of a column come down
// stacked in order.
void PazzleTip::TipAddSet() {
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		if ( !m_Model.CellAt( r ).banished ) {
			continue;
		}
		const int k = m_Model.RefillCell( m_RefillTaken );
		if ( k < 0 ) {
			continue;
		}
		const int x = CellColumn( r );
		const int y = CellRow( r );
		const int kx = CellColumn( k );
		const int ky = CellRow( k );
		const int colour = BoardModel::DrawColor( m_ColorNum );
		eng::Sprite *sprite = m_Cells[x][y].sprite;
		m_Model.SetCellColor( k, colour );
		sprite->StopAllActions();
		SetTipPicture( x, y, colour );

		const int base = m_Model.RefillBaseRow( k );
		const float startY = m_Cells[kx][cwPAZZLE_TIP_Y_NUM - 1].home.y + cwPAZZLE_TIP_SIZE * m_HMag * ( ky - base );

		m_Cells[x][y].outOfBand = true;
		sprite->SetOpacity( 0 );
		m_Cells[x][y].target = m_Cells[kx][ky].home;
		sprite->SetPosition( m_Cells[kx][0].home.x, startY );
		SetNormalScale( x, y );
		sprite->SetAnchorPoint( eng::Vec2( 0.5f, 0.5f ) );
		ReorderChild( sprite, cwPAZZLE_TIP_Y_NUM - ky );
		m_RefillTaken[k] = true;
		m_Cells[x][y].refillRow = ky;
	}
}
