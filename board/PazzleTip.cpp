/*
 * Sets up the board layer, resets it and takes it apart. Init settles the scale factors, the
 * per-turn fields and the colour count first, because dealing a cell reads them, then deals every
 * cell and parks the sprites below the board. Each cell lives in two places that must agree: its
 * record and marks in m_Model, its sprite and animation fields in m_Cells. The state dump reads
 * this layer directly, so its entries last from Init to the destructor.
 */
#include "board/PazzleTip.h"

#include "board/LetsgoControl.h"
#include "board/PazzleTipEffect.h"
#include "board/ShuffleControl.h"
#include "board/TipHeartEffect.h"
#include "board/TipSmogEffect.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/StateDump.h"
#include "state/GameData.h"
#include "ui/DesignSpace.h"

#include <cstdlib>
#include <string>

namespace {

// Tip pictures are 128 pixels square and drawn one cell wide.
const float kTipPixels = 128.0f;
// Where the tips wait below the board before the stage start brings them in.
const float kBelowBoard = -100.0f;

} // namespace

PazzleTip::PazzleTip() {
}

// The dump entries hold this pointer and the address of m_Score, so they must go before the object
// does. The names have to match those registered in Init.
PazzleTip::~PazzleTip() {
	eng::StateDump::Unregister( "board" );
	eng::StateDump::Unregister( "board_state" );
	eng::StateDump::Unregister( "board_score" );
	eng::StateDump::Unregister( "tip_states" );
}

bool PazzleTip::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_WMag = hud::WidthMag();
	m_HMag = hud::HeightMag();
	srand48( eng::CurrentTime() );

	ClearTurnData();
	// After a cleared game the score carries on and the current level sets the number of colours;
	// otherwise play starts from 0 with the first level's colours.
	if ( GameData::GetGameClear() == GameData::kGameCleared ) {
		m_Score = GameData::GetScore();
		m_ColorNum = StageRules::ColorNum( GameData::GetLevel() );
	} else {
		m_Score = 0;
		m_ColorNum = StageRules::ColorNum( StageRules::kFirstLevel );
	}
	for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
		for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
			DealCell( x, y );
		}
	}
	m_Model.ClearGroups();
	m_Model.ClearOjamaLists( BoardModel::kOjamaKindChange );
	m_Model.ClearOjamaLists( BoardModel::kOjamaKindStop );
	m_Model.ClearOjamaLists( BoardModel::kOjamaKindMove );
	for ( int i = 0; i < kGroupListNum; ++i ) {
		m_GroupList[i] = -1;
	}
	// The stage start brings the tips in from below the board.
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		// Only the sprite moves: home and target keep the cell's place, so the way back up is not
		// lost.
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			m_Cells[x][y].sprite->SetPosition( m_Cells[x][y].home.x, kBelowBoard * m_HMag );
		}
	}

	// The text is built at each call from the model as it then stands, 36 colours in index order
	// from the bottom left, such as [2,0,4,...].
	eng::StateDump::Register( "board", [this]() {
		std::string s = "[";
		for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
			s += r > 0 ? "," : "";
			s += std::to_string( m_Model.CellAt( r ).color );
		}
		return s + "]";
	} );
	eng::StateDump::Register( "board_state", [this]() { return std::to_string( static_cast<int>( m_BoardState ) ); } );
	eng::StateDump::RegisterInt( "board_score", &m_Score );
	// The tip state of every cell in index order: attacking and frozen tips.
	eng::StateDump::Register( "tip_states", [this]() {
		std::string s = "[";
		for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
			s += r > 0 ? "," : "";
			s += std::to_string( m_Model.TipState( CellColumn( r ), CellRow( r ) ) );
		}
		return s + "]";
	} );

	SetTouchEnabled( true, 1 );
	ScheduleUpdate();
	return true;
}

void PazzleTip::ClearTurnData() {
	// No cell has index -1, so IsHeld is false everywhere; 0 would mean the lower-left tip.
	m_HeldIndex = -1;
	m_HeldX = m_HeldY = 0;
	m_PartnerX = m_PartnerY = 0;
	m_Drag = NextDragPhase( m_Drag, DragEvent::kReset );
	m_EvalBanished = false;
	m_BoardState = GameData::kPazzleStageStart;
	m_GroupTimer = m_GroupFinish = m_GroupCursor = m_GroupLast = 0;
	m_CompressCount = 0;
	m_ComboCount = 0;
	m_TurnBanished = false;
	m_ConnectNum = StageRules::ConnectNum( StageRules::kFirstLevel, false );
	// The overlay pointers are only forgotten here, not removed from the layer; taking the
	// children off is left to Release.
	m_Letsgo = nullptr;
	m_Shuffle = nullptr;
	for ( int i = 0; i < kSparkleNum; ++i ) {
		m_Sparkle[i] = nullptr;
	}
	m_TouchCount = 0;
	m_SwapTop = -1;
}

// Draws a colour for cell (x, y) and makes its sprite on its home position.
void PazzleTip::DealCell( int x, int y ) {
	const int r = CellIndex( x, y );
	const int colour = BoardModel::DrawColor( m_ColorNum );
	m_Model.DealCell( r, colour );
	m_Cells[x][y].opacity = 255;
	m_Cells[x][y].fallSpeed = 0.0f;
	m_Cells[x][y].vibPhase = m_Cells[x][y].vibCount = 0;
	m_Cells[x][y].landed = m_Cells[x][y].vibDone = m_Cells[x][y].compressDone = m_Cells[x][y].outOfBand = false;
	m_Cells[x][y].banishStep = BanishStep{ -1, 0, 0 };
	m_RefillTaken[r] = false;
	m_Cells[x][y].refillRow = 0;
	m_Model.SetRingThrown( x, y, false );
	m_Model.SetSmoked( x, y, false );
	m_Model.SetHeartThrown( x, y, false );
	m_Model.SetStopTarget( x, y, false );
	m_Model.SetHeartMark( x, y, false );
	m_Model.SetMoved( x, y, false );
	m_Model.SetHeartTime( x, y, 0 );
	m_Model.SetRingDirection( x, y, 0 );
	m_Model.SetStopAim( x, y, 0 );
	m_Model.SetMoveStep( x, y, -1 );

	eng::Sprite *sprite = eng::Sprite::Create( GameData::GetTipFileName( colour ) );
	// The sprite sits at the cell's centre. For column 2 that is 50 * 2 + 25 = 125 design units
	// from the board's left edge, scaled by m_WMag.
	sprite->SetPosition( m_BoardMin.x + ( cwPAZZLE_TIP_SIZE * x + cwPAZZLE_TIP_SIZE * 0.5f ) * m_WMag,
		m_BoardMin.y + ( cwPAZZLE_TIP_SIZE * y + cwPAZZLE_TIP_SIZE * 0.5f ) * m_HMag );
	m_Cells[x][y].sprite = sprite;
	// Needs the sprite stored just above, which it uses without a null test; the scale it sets is
	// then recorded as the normal one.
	SetNormalScale( x, y );
	m_Cells[x][y].scale = eng::Vec2( sprite->GetScaleX(), sprite->GetScaleY() );
	m_Cells[x][y].home = sprite->GetPosition();
	m_Cells[x][y].target = sprite->GetPosition();
	m_Cells[x][y].anchor = eng::Vec2( 0.5f, 0.5f );
	// The order value runs from 6 for the bottom row down to 1 for the top row.
	AddChild( sprite, cwPAZZLE_TIP_Y_NUM - y );
}

// Slots without an effect are passed on as null, so this relies on hud::RemoveChild accepting
// null. The model keeps its records.
int PazzleTip::Release() {
	for ( int i = 0; i < kSparkleNum; ++i ) {
		hud::RemoveChild( this, m_Sparkle[i] );
	}
	hud::RemoveChild( this, m_Letsgo );
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			hud::RemoveChild( this, m_Obstructions[x][y].heartEffect );
			hud::RemoveChild( this, m_Cells[x][y].sprite );
			hud::RemoveChild( this, m_Cells[x][y].banishEffect );
			hud::RemoveChild( this, m_Obstructions[x][y].ring );
			hud::RemoveChild( this, m_Obstructions[x][y].heart );
			hud::RemoveChild( this, m_Obstructions[x][y].smog );
		}
	}
	return 1;
}

void PazzleTip::SetCellColor( int x, int y, int colour ) {
	m_Model.SetCellColor( CellIndex( x, y ), colour );
	SetTipPicture( x, y, colour );
}

// A cell is 300 / 6 = 50 units wide, so a 128-pixel picture gets 50 / 128 = 0.390625, times the
// screen's factor for each axis.
void PazzleTip::SetNormalScale( int x, int y ) {
	const float cell = static_cast<float>( cwPAZZLE_BACK_X_SIZE ) / cwPAZZLE_TIP_X_NUM;
	m_Cells[x][y].sprite->SetScale( cell / kTipPixels * m_WMag, cell / kTipPixels * m_HMag );
}

// The sprite of (x, y) shows colour c; the colour it shows is recorded with it.
void PazzleTip::SetTipPicture( int x, int y, int colour ) {
	// The logical colour stays as it is; SetCellColor changes both. Without a sprite the shown
	// colour is still recorded and only the picture is skipped.
	m_Model.SetTipColor( x, y, colour );
	if ( m_Cells[x][y].sprite != nullptr ) {
		m_Cells[x][y].sprite->SetTexture( GameData::GetTipFileName( colour ) );
	}
}
