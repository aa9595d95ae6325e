// The end of every clearing step and of every turn: the settle state either
// starts the next link of a chain or ends the turn (quota check, free-mode
// level-up, the miss rule, the timer refill); the stage start empties and
// redeals the board; the shuffle replaces a board on which no colour can
// form a group any more.

#include "board/PazzleTip.h"

#include "audio/SoundControl.h"
#include "board/LetsgoControl.h"
#include "board/PazzleTipEffect.h"
#include "board/ShuffleControl.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "state/MissFlow.h"
#include "state/StageFlow.h"
#include "ui/DesignSpace.h"

#include <algorithm>
#include <cstdlib>

namespace {

const int kOverlayZ = 20;
const eng::Color3 kWhite( 255, 255, 255 );

} // namespace

void PazzleTip::StateSettle() {
	TouchChengeTip();
	m_GroupFinish = 0;
	for ( int i = 0; i < kGroupListNum; ++i ) {
		m_GroupList[i] = -1;
	}
	DrawOjamaFrames();
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		SettleCell( r );
	}
	if ( m_EvalBanished ) {
		m_TurnBanished = true;
		// With the move over, whatever the fall formed clears as the next link.
		if ( GameData::GetTime() <= GameData::kTimeUp ) {
			m_BoardState = GameData::kPazzleEvaluate;
		}
		return;
	}
	EndTurn();
}

// Every sprite back on its own cell, showing the cell's logical colour, and
// every per-cell flag of the last clear cleared.
void PazzleTip::SettleCell( int r ) {
	const int x = CellColumn( r );
	const int y = CellRow( r );
	eng::Sprite *sprite = m_Cells[x][y].sprite;
	m_Cells[x][y].landed = false;
	m_Model.SetMoved( x, y, false );
	m_Model.SetRingThrown( x, y, false );
	m_Model.SetHeartThrown( x, y, false );
	m_Model.SetHeartMark( x, y, false );
	if ( m_Model.TipState( x, y ) != BoardModel::kTipNormal ) {
		SetTipPicture( x, y, m_Model.CellAt( r ).color );
		sprite->SetPosition( m_Cells[x][y].home );
		m_Model.SetTipState( x, y, BoardModel::kTipNormal );
		m_Cells[x][y].target = sprite->GetPosition();
	}
	m_Model.ResetCell( r );
	hud::RemoveChild( this, m_Cells[x][y].banishEffect );
	m_RefillTaken[r] = false;
	m_Cells[x][y].opacity = 255;
	m_Cells[x][y].compressDone = false;
	m_Cells[x][y].fallSpeed = 0.0f;
	m_Cells[x][y].vibPhase = 0;
	m_Cells[x][y].vibDone = false;
	m_Cells[x][y].banishStep = BanishStep{ -1, 0, 0 };
	m_Model.ClearGroupOf( r );
	m_Cells[x][y].anchor = eng::Vec2( 0.5f, 0.5f );
	sprite->SetAnchorPoint( m_Cells[x][y].anchor );
	m_Cells[x][y].scale = eng::Vec2( sprite->GetScaleX(), sprite->GetScaleY() );
	ReorderChild( sprite, cwPAZZLE_TIP_Y_NUM - y );
}

void PazzleTip::EndTurn() {
	int norma[GameData::kColourCount];
	for ( int c = 0; c < GameData::kColourCount; ++c ) {
		norma[c] = GameData::GetTipNormaNum( c );
	}
	const bool quotasMet = BoardModel::QuotasMet( norma );
	const bool endless = GameData::GetEndlessModeFlag();
	const int level = GameData::GetLevel();
	const bool levelsUpInPlace = endless && StageRules::FreeModeGoesOn( level, GameData::GetDifficult() != GameData::kEasy );
	if ( quotasMet && !levelsUpInPlace ) {
		// The stage is won; the quota panel lets the next stage start.
		if ( StageFlow::BoardWins() ) {
			m_BoardState = GameData::kPazzleStageStart;
		}
		return;
	}
	if ( quotasMet ) {
		// Free mode levels up in place, without a new board.
		GameData::SetLevel( level + 1 );
		PublishLevelRules();
		SetQuotas();
		RefillTime();
	}
	if ( GameData::GetCredit() > GameData::kNoCredits && GameData::GetTime() <= GameData::kTimeUp && !m_TurnBanished ) {
		MissFlow::Charge();
	}
	if ( GameData::GetMaxComboNum() < m_ComboCount ) {
		GameData::SetMaxComboNum( m_ComboCount );
	}
	m_ComboCount = 0;
	m_TurnBanished = false;
	if ( !m_Model.TipColorNumEnough( m_ConnectNum ) ) {
		GameData::SetStageReset( GameData::kStageReshuffling );
		m_BoardState = GameData::kPazzleShuffle;
	} else {
		m_BoardState = GameData::kPazzleMove;
	}
	RefillTime();
}

// Each turn's obstruction cycle starts at a random point; on easy the three
// kinds share it.
void PazzleTip::DrawOjamaFrames() const {
	int move = 0;
	int change = 0;
	int stop = 0;
	StageRules::DrawOjamaFrames( GameData::GetDifficult() != GameData::kEasy, move, change, stop );
	GameData::SetOjamaMoveFrame( move );
	GameData::SetOjamaChangeFrame( change );
	GameData::SetOjamaStopFrame( stop );
}

// The move time of the level, only while credits remain.
void PazzleTip::RefillTime() const {
	if ( GameData::GetCredit() <= GameData::kNoCredits ) {
		return;
	}
	GameData::SetTime( StageRules::MoveTime( GameData::GetLevel() ) );
}

void PazzleTip::SetQuotas() const {
	const int level = GameData::GetLevel();
	for ( int c = 0; c < GameData::GetTipColorNum() && c < GameData::kColourCount; ++c ) {
		GameData::SetTipNormaNum( c, StageRules::Quota( level ) );
	}
}

void PazzleTip::CreateLetsgo() {
	if ( m_Letsgo != nullptr ) {
		return;
	}
	m_Letsgo = hud::InitAndAdd( this, new LetsgoControl(), kOverlayZ );
}

// A tip made plain again before a new board: home, white, still, and with
// no obstruction marks.
void PazzleTip::ResetCellForDeal( int x, int y ) {
	eng::Sprite *sprite = m_Cells[x][y].sprite;
	m_Model.SetTipState( x, y, BoardModel::kTipNormal );
	sprite->StopAllActions();
	sprite->SetPosition( m_Cells[x][y].home );
	sprite->SetColor( kWhite );
	m_Model.SetHeartTime( x, y, 0 );
	m_Model.SetHeartMark( x, y, false );
	m_Model.SetHeartThrown( x, y, false );
	m_Model.SetMoved( x, y, false );
	m_Model.SetSmoked( x, y, false );
}

void PazzleTip::StateStageStart() {
	TouchChengeTip();
	if ( !TipAllClear() ) {
		return;
	}
	const bool nextStage = StageFlow::NextReady();
	if ( nextStage ) {
		for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
			for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
				ResetCellForDeal( x, y );
				m_Cells[x][y].sprite->SetOpacity( 0 );
			}
		}
	}
	DrawOjamaFrames();
	if ( nextStage ) {
		TipAllSet();
		SetQuotas();
		for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
			for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
				SetCellColor( x, y, BoardModel::DrawColor( m_ColorNum ) );
			}
		}
		CreateLetsgo();
		StageFlow::BoardDeals();
		SoundControl::PlaySE( SoundControl::kSeFall );
		m_BoardState = GameData::kPazzleDropIn;
	} else if ( StageFlow::Playing() && StageFlow::InPlay() ) {
		// The first stage of a game drops in the board dealt at creation.
		TipAllSet();
		SetQuotas();
		CreateLetsgo();
		SoundControl::PlaySE( SoundControl::kSeFall );
		m_BoardState = GameData::kPazzleDropIn;
	}
}

void PazzleTip::StateDropIn() {
	TouchChengeTip();
	if ( TipAllIn() ) {
		RefillTime();
		m_BoardState = GameData::kPazzleSettle;
	}
}

void PazzleTip::StateShuffle() {
	TouchChengeTip();
	if ( m_Shuffle == nullptr ) {
		m_Shuffle = hud::InitAndAdd( this, new ShuffleControl(), kOverlayZ );
		SoundControl::PlaySE( SoundControl::kSeNoneBanish );
		for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
			for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
				ResetCellForDeal( x, y );
			}
		}
	}
	if ( TipAllClear() ) {
		GameData::SetOjamaMoveFrame( StageRules::kOjamaOff );
		GameData::SetOjamaChangeFrame( StageRules::kOjamaOff );
		GameData::SetOjamaStopFrame( StageRules::kOjamaOff );
		TipAllSet();
		MatrixTipSelect();
		m_BoardState = GameData::kPazzleAfterShuffle;
	}
}

void PazzleTip::StateAfterShuffle() {
	TouchChengeTip();
	if ( m_Shuffle != nullptr ) {
		if ( m_Shuffle->getStartFlag() ) {
			hud::RemoveChild( this, m_Shuffle );
			SoundControl::PlaySE( SoundControl::kSeFall );
		}
		return;
	}
	if ( TipAllIn() ) {
		RefillTime();
		GameData::SetStageReset( GameData::kStageSteady );
		m_BoardState = GameData::kPazzleSettle;
	}
}
