// The player's drag. A touch on a movable tip holds it; whenever the finger
// enters another cell, anywhere on the board, the held tip jumps there and
// that cell's tip slides into the cell the held tip left. Nothing clears
// while the finger moves; clearing waits for the move timer.

#include "board/PazzleTip.h"

#include "audio/SoundControl.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "state/MissFlow.h"
#include "state/StageFlow.h"

namespace {

// Half a cell, and how far the touch boxes of columns 0 and 5 reach past the board.
const float kHalfCell = 25.0f;
const float kEdgeReach = 30.0f;
const eng::Vec2 kRaised( 0.5f, 0.4f );
const eng::Vec2 kCentred( 0.5f, 0.5f );

} // namespace

bool PazzleTip::InTouchBox( int x, int y, const eng::Vec2 &p, bool withEdge ) const {
	const eng::Vec2 &home = m_Cells[x][y].home;
	const float left = withEdge && x == 0 ? kEdgeReach * m_WMag : 0.0f;
	const float right = withEdge && x == cwPAZZLE_TIP_X_NUM - 1 ? kEdgeReach * m_WMag : 0.0f;
	return p.x >= home.x - kHalfCell * m_WMag - left && p.x <= home.x + kHalfCell * m_WMag + right
		&& p.y >= home.y - kHalfCell * m_HMag && p.y <= home.y + kHalfCell * m_HMag;
}

// A tap on an attacking obstruction tip inside its window frees it; it is an
// ordinary tip for the rest of the scan.
void PazzleTip::ReleaseOjama( int x, int y, const eng::Vec2 &p ) {
	if ( !InTouchBox( x, y, p, true ) ) {
		return;
	}
	if ( !m_Model.CanFree( x, y, GameData::GetOjamaChangeFrame(), GameData::GetOjamaStopFrame(),
			 GameData::GetOjamaMoveFrame() ) ) {
		return;
	}
	eng::Sprite *sprite = m_Cells[x][y].sprite;
	sprite->SetPosition( m_Cells[x][y].home );
	SetNormalScale( x, y );
	m_Model.SetTipState( x, y, BoardModel::kTipNormal );
	sprite->StopAllActions();
}

// The move phase: the timer runs and no clear, reshuffle or miss is shown.
bool PazzleTip::MovePhaseOpen() const {
	return GameData::GetTime() > GameData::kTimeUp && StageFlow::Playing() && GameData::GetStageReset() == GameData::kStageSteady
		&& !MissFlow::DisplayAnimating();
}

bool PazzleTip::TouchBegan( const eng::Touch &touch ) {
	const eng::Vec2 p = touch.GetLocation();
	if ( m_TouchCount == 0 && MovePhaseOpen() && DragTouchMayBegin( m_Drag ) ) {
		for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
			for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
				ReleaseOjama( x, y, p );
				eng::Sprite *sprite = m_Cells[x][y].sprite;
				if ( m_Model.TipState( x, y ) != BoardModel::kTipNormal || sprite == nullptr ) {
					continue;
				}
				if ( InTouchBox( x, y, p, true ) ) {
					SoundControl::PlaySE( SoundControl::kSeTouch );
					m_HeldX = x;
					m_HeldY = y;
					m_HeldIndex = CellIndex( x, y );
					m_ReturnPos = m_Cells[x][y].home;
					sprite->SetAnchorPoint( kRaised );
				} else {
					sprite->SetAnchorPoint( kCentred );
				}
			}
		}
	}
	++m_TouchCount;
	return true;
}

void PazzleTip::TouchMoved( const eng::Touch &touch ) {
	if ( m_TouchCount != 1 ) {
		return;
	}
	if ( MovePhaseOpen() ) {
		TouchChangeFunc( touch.GetLocation() );
	}
}

// The held tip keeps its raised anchor until the next touch or evaluation.
void PazzleTip::TouchEnded( const eng::Touch &touch ) {
	(void)touch;
	m_HeldIndex = -1;
	if ( m_TouchCount > 0 ) {
		--m_TouchCount;
	}
}

void PazzleTip::TouchChangeFunc( const eng::Vec2 &p ) {
	const bool held = m_HeldIndex >= 0;

	// Catch-up: entering a new cell while the last slide still runs snaps
	// every pending slide to its end first.
	if ( held && DragMayCatchUp( m_Drag ) ) {
		for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
			for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
				if ( x == m_HeldX && y == m_HeldY ) {
					continue;
				}
				ReleaseOjama( x, y, p );
				if ( m_Model.TipState( x, y ) != BoardModel::kTipNormal || !InTouchBox( x, y, p, true ) ) {
					continue;
				}
				for ( ; m_SwapTop >= 0; --m_SwapTop ) {
					const SwapEntry &e = m_SwapStack[m_SwapTop];
					m_Cells[e.x][e.y].sprite->SetPosition( m_Cells[e.x][e.y].home );
					m_SwapStack[m_SwapTop] = SwapEntry{ 0, 0 };
				}
				m_Drag = NextDragPhase( m_Drag, DragEvent::kCatchUp );
			}
		}
	}

	// Exchange with whatever cell the finger is in; no adjacency test.
	if ( held && DragMayExchange( m_Drag ) ) {
		for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
			for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
				ReleaseOjama( x, y, p );
				if ( m_Model.TipState( x, y ) != BoardModel::kTipNormal ) {
					// A busy tip: entering its cell itself lets go of the held tip.
					m_Drag = NextDragPhase( m_Drag, DragEvent::kSendBack );
					if ( InTouchBox( x, y, p, false ) && m_HeldIndex >= 0 ) {
						m_HeldIndex = -1;
						m_Cells[m_HeldX][m_HeldY].sprite->SetAnchorPoint( kCentred );
					}
					continue;
				}
				if ( m_HeldIndex < 0 || ( x == m_HeldX && y == m_HeldY ) || m_Cells[x][y].sprite == nullptr
					|| !InTouchBox( x, y, p, true ) ) {
					continue;
				}
				ExchangeHeld( x, y );
				break;
			}
		}
	}

	if ( m_HeldIndex >= 0 && ( p.y < m_BoardMin.y || p.y > m_BoardMax.y ) ) {
		m_Drag = NextDragPhase( m_Drag, DragEvent::kSendBack );
	}
}

// The held tip of cell H jumps into cell C at once; C's tip is drawn on C
// and slides into H.
void PazzleTip::ExchangeHeld( int cx, int cy ) {
	const int hx = m_HeldX;
	const int hy = m_HeldY;
	eng::Sprite *held = m_Cells[hx][hy].sprite;
	eng::Sprite *other = m_Cells[cx][cy].sprite;
	const int h = CellIndex( hx, hy );
	const int c = CellIndex( cx, cy );
	m_Model.ExchangeColors( h, c );
	SetTipPicture( cx, cy, m_Model.TipColor( cx, cy ) );
	SetTipPicture( hx, hy, m_Model.TipColor( hx, hy ) );
	held->SetPosition( m_Cells[cx][cy].home );
	m_ReturnPos = m_Cells[cx][cy].home;
	m_Cells[hx][hy].target = m_Cells[hx][hy].home;
	held->StopAllActions();
	other->StopAllActions();
	SetNormalScale( hx, hy );
	SetNormalScale( cx, cy );

	++m_SwapTop;
	m_SwapStack[m_SwapTop] = SwapEntry{ hx, hy };

	m_HeldIndex = c;
	other->SetAnchorPoint( kRaised );
	held->SetAnchorPoint( kCentred );
	m_PartnerX = hx;
	m_PartnerY = hy;
	m_HeldX = cx;
	m_HeldY = cy;
	m_Drag = NextDragPhase( m_Drag, DragEvent::kExchange );
	SoundControl::PlaySE( SoundControl::kSeExchange );
}

// Every frame from the board step: the return of the held tip and the slide
// of the exchanged one. While either runs, and for one step after, no
// exchange is made (DragPhase), so a drag makes at most one exchange per frame.
void PazzleTip::TouchChengeTip() {
	const bool returnEnded = DragReturns( m_Drag ) && TipScroll( m_ReturnPos, 0.5f );
	const bool slideEnded = DragSlides( m_Drag )
		&& ChangeTipScroll( m_PartnerX, m_PartnerY, m_Cells[m_PartnerX][m_PartnerY].target, 0.5f, 1.0f );
	if ( slideEnded ) {
		--m_SwapTop;
	}
	m_Drag = DragAfterStep( m_Drag, returnEnded, slideEnded );
}
