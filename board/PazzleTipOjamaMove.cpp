// The move tip (colour 7): it looks for the nearest clearable group in
// index order, squeezes as a warning, then trades places with its neighbour
// on the way there, so that it stands in or beside the group and breaks it.

#include "board/PazzleTip.h"

#include "audio/SoundControl.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "state/GameData.h"

namespace {

// A cycle that would act with less move time than this left is cut short.
const int kLateTime = 180;

} // namespace

void PazzleTip::TipOjamaMove() {
	int c = GameData::GetOjamaMoveFrame();
	if ( GameData::GetTime() < kLateTime && StageRules::OjamaHoldsTime( c ) ) {
		c = 0;
		GameData::SetOjamaMoveFrame( c );
	}
	if ( c < StageRules::kOjamaChoose ) {
		m_Model.ClearOjamaLists( BoardModel::kOjamaKindMove );
		for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
			for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
				if ( m_Model.TipState( x, y ) == BoardModel::kTipOjamaMove ) {
					m_Model.SetTipState( x, y, BoardModel::kTipNormal );
					m_Cells[x][y].sprite->StopAllActions();
					m_Cells[x][y].sprite->SetPosition( m_Cells[x][y].home );
					SetNormalScale( x, y );
				}
			}
		}
	}
	if ( c == StageRules::kOjamaChoose ) {
		ArmMove();
	}
	if ( StageRules::OjamaAiming( c ) ) {
		AimMoves();
	}
	if ( c == StageRules::kOjamaWarn ) {
		ActOjama( BoardModel::kTipOjamaMove, true, &PazzleTip::WarnMove );
	}
	if ( c == StageRules::kOjamaAct && ActOjama( BoardModel::kTipOjamaMove, false, &PazzleTip::StepMove ) ) {
		SoundControl::PlaySE( SoundControl::kSeOjamaStep );
	}
	const bool sliding = SlideMoved();
	if ( StageRules::OjamaAiming( c ) && !sliding && !m_Model.AnyTipInState( BoardModel::kTipOjamaMove ) ) {
		GameData::SetOjamaMoveFrame( OjamaResetValue() );
	}
}

// The first BoardModel::OjamaAttackers chosen tips that still show colour 7, are not
// frozen or held and have a step to take start to attack.
void PazzleTip::ArmMove() {
	const int level = GameData::GetLevel();
	m_Model.ChooseOjama( BoardModel::kOjamaKindMove, BoardModel::kMoveColor, BoardModel::OjamaCount( BoardModel::kOjamaKindMove, level ) );
	ClearGroups();
	GroupSearch();
	const int attackers = BoardModel::OjamaAttackers( BoardModel::kOjamaKindMove, level );
	for ( int k = 0; k < attackers && k < cwPAZZLE_TIP_NUM; ++k ) {
		const int r = m_Model.ChosenOjama( BoardModel::kOjamaKindMove, k );
		if ( r < 0 ) {
			continue;
		}
		const int x = CellColumn( r );
		const int y = CellRow( r );
		const int s = m_Model.MoveStepOf( r, m_ConnectNum );
		if ( m_Model.TipColor( x, y ) != BoardModel::kMoveColor || m_Model.TipState( x, y ) == BoardModel::kTipFrozen || IsHeld( x, y ) || s < 0
			|| m_Model.Moved( CellColumn( s ), CellRow( s ) ) ) {
			continue;
		}
		m_Model.SetTipState( x, y, BoardModel::kTipOjamaMove );
		m_Model.SetMoveStep( x, y, s );
	}
}

// The groups change as the player moves: every frame of the warning the
// attackers look again.
void PazzleTip::AimMoves() {
	ClearGroups();
	GroupSearch();
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		const int x = CellColumn( r );
		const int y = CellRow( r );
		if ( m_Model.TipState( x, y ) == BoardModel::kTipOjamaMove && !m_Model.Moved( x, y ) ) {
			m_Model.SetMoveStep( x, y, m_Model.MoveStepOf( r, m_ConnectNum ) );
		}
	}
}

// The warning: the tip squeezes toward its step three times, then holds the
// squeeze until it moves.
bool PazzleTip::WarnMove( int x, int y ) {
	const int s = m_Model.MoveStep( x, y );
	if ( m_Model.Moved( x, y ) || s < 0 || m_Model.Moved( CellColumn( s ), CellRow( s ) ) ) {
		return false;
	}
	m_Model.ClearMoved();
	eng::Sprite *sprite = m_Cells[x][y].sprite;
	SetNormalScale( x, y );
	const float nx = sprite->GetScaleX();
	const float ny = sprite->GetScaleY();
	const bool sideways = CellRow( s ) == y;
	const float sx = sideways ? nx * 0.5f : nx;
	const float sy = sideways ? ny : ny * 0.5f;
	sprite->RunAction( new eng::Sequence( {
		new eng::ScaleTo( 0.2f, sx, sy ),
		new eng::ScaleTo( 0.2f, nx, ny ),
		new eng::ScaleTo( 0.2f, sx, sy ),
		new eng::ScaleTo( 0.2f, nx, ny ),
		new eng::ScaleTo( 0.2f, sx, sy ),
		new eng::ScaleTo( 0.2f, nx, ny ),
		new eng::ScaleTo( 0.6f, sx, sy ),
		new eng::FadeTo( 0.3f, 255 ),
		new eng::ScaleTo( 0.05f, nx, ny ),
	} ) );
	return true;
}

// The move tip and its step cell trade tips: pictures and colours change at
// once, and both sprites start on the other's cell and slide home. Nothing
// happens without a step, or when either cell is still sliding.
bool PazzleTip::StepMove( int x, int y ) {
	const int s = m_Model.MoveStep( x, y );
	if ( m_Model.Moved( x, y ) || s < 0 || m_Model.Moved( CellColumn( s ), CellRow( s ) ) ) {
		return false;
	}
	const int sx = CellColumn( s );
	const int sy = CellRow( s );
	const int r = CellIndex( x, y );
	m_Model.SetTipState( sx, sy, BoardModel::kTipOjamaMove );
	m_Model.SetMoved( x, y, true );
	m_Model.SetMoved( sx, sy, true );

	m_Model.ExchangeColors( r, s );
	SetTipPicture( x, y, m_Model.TipColor( x, y ) );
	SetTipPicture( sx, sy, m_Model.TipColor( sx, sy ) );

	// The squeeze is cut short: the tips slide at their own size.
	for ( const int cell : { r, s } ) {
		const int cx = CellColumn( cell );
		const int cy = CellRow( cell );
		m_Cells[cx][cy].sprite->StopAllActions();
		m_Cells[cx][cy].sprite->SetOpacity( 255 );
		SetNormalScale( cx, cy );
	}
	m_Cells[x][y].sprite->SetPosition( m_Cells[sx][sy].home );
	m_Cells[sx][sy].sprite->SetPosition( m_Cells[x][y].home );
	return true;
}

// Both tips of a step ease home; on arrival they are ordinary tips again.
// True while any is still on its way.
bool PazzleTip::SlideMoved() {
	bool sliding = false;
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			if ( !m_Model.Moved( x, y ) ) {
				continue;
			}
			if ( !ChangeTipScroll( x, y, m_Cells[x][y].home, 0.5f, 1.0f ) ) {
				sliding = true;
				continue;
			}
			m_Model.SetMoved( x, y, false );
			if ( m_Model.TipState( x, y ) == BoardModel::kTipOjamaMove ) {
				m_Model.SetTipState( x, y, BoardModel::kTipNormal );
			}
		}
	}
	return sliding;
}
