#pragma once
// The layer that shows the 6 x 6 board and drives it: it owns every tip
// sprite and effect, takes the player's drag that exchanges the held tip with
// every cell the finger enters, and runs the per-frame board state machine
// (move phase, evaluation, clearing group after group, fall and refill,
// settle, stage start, shuffle) with its animations, sounds and the score.
// What happens on the board is asked of the board model (BoardModel): the
// cells, colours and tip states, the groups, gravity and refill, the
// obstructions' bookkeeping and the random draws of the rules.
//
// A cell is (x, y), column 0..5 from the left and row 0..5 from the bottom;
// its index is r = x + 6 y. The model's cell records are the logical board;
// the sprites only show it, and after a clear they stay away from their home
// cells until the settle state puts every sprite back on its own cell.

#include "board/BoardModel.h"
#include "board/DragPhase.h"
#include "board/PazzleConst.h"
#include "engine/Layer.h"
#include "state/GameData.h"
#include "state/StageRules.h"

namespace eng {
class Sprite;
}

class LetsgoControl;
class ShuffleControl;
class PazzleTipEffect;
class TipHeartEffect;
class TipSmogEffect;

class PazzleTip : public eng::Layer {
public:
	static constexpr int kSparkleNum = 5;
	static constexpr int kGroupListNum = 22;

	PazzleTip();
	~PazzleTip() override;

	// The board corners; both must be set before Init places the tips.
	void BackbaseMinPos( const eng::Vec2 &p ) { m_BoardMin = p; }
	void BackbaseMaxPos( const eng::Vec2 &p ) { m_BoardMax = p; }

	bool Init() override;
	void Update( float dt ) override;
	// Removes the sparkles, the let's-go notice and every tip with its effects; returns 1.
	int Release();
	int getScore() const { return m_Score; }

	bool TouchBegan( const eng::Touch &touch ) override;
	void TouchMoved( const eng::Touch &touch ) override;
	void TouchEnded( const eng::Touch &touch ) override;

	// Puts colour c on cell (x, y): its logical colour, the colour it shows
	// and its picture. For loading a known layout.
	void SetCellColor( int x, int y, int colour );
	// Puts a tip state on cell (x, y), as an obstruction would (a frozen tip, say).
	void SetTipState( int x, int y, int state ) { m_Model.SetTipState( x, y, state ); }

	// The move phase: the timer runs and no clear, reshuffle or miss is
	// shown, so a touch may take a tip.
	bool MovePhaseOpen() const;

	// What the board shows and holds, for the dump and for tests.
	int GetBoardState() const { return m_BoardState; }
	int GetCellColor( int x, int y ) const { return m_Model.CellAt( CellIndex( x, y ) ).color; }
	int GetTipColor( int x, int y ) const { return m_Model.TipColor( x, y ); }
	int GetTipState( int x, int y ) const { return m_Model.TipState( x, y ); }
	eng::Sprite *GetTipSprite( int x, int y ) const { return m_Cells[x][y].sprite; }
	const eng::Vec2 &GetHomePos( int x, int y ) const { return m_Cells[x][y].home; }
	int GetHeldIndex() const { return m_HeldIndex; }
	int GetComboCount() const { return m_ComboCount; }
	LetsgoControl *GetLetsgo() const { return m_Letsgo; }
	ShuffleControl *GetShuffle() const { return m_Shuffle; }
	const PazzleTipEffect *GetSparkle( int slot ) const { return m_Sparkle[slot]; }
	PazzleTipEffect *GetBanishEffect( int x, int y ) const { return m_Cells[x][y].banishEffect; }
	// The obstruction objects of a cell: the ring or heart in flight that
	// its tip threw, the smoke on it and the heart effect of a frozen tip.
	const eng::Sprite *GetRingSprite( int x, int y ) const { return m_Obstructions[x][y].ring; }
	const eng::Sprite *GetHeartSprite( int x, int y ) const { return m_Obstructions[x][y].heart; }
	const TipSmogEffect *GetSmogEffect( int x, int y ) const { return m_Obstructions[x][y].smog; }
	const TipHeartEffect *GetHeartEffect( int x, int y ) const { return m_Obstructions[x][y].heartEffect; }
	// The board's rules and marks as the model holds them (hearts, moves, aims).
	const BoardModel &Model() const { return m_Model; }

private:
	using Cell = BoardModel::Cell;
	using Group = BoardModel::Group;
	struct BanishStep {
		int group;
		int counter;
		int phase;
	};
	struct SwapEntry {
		int x;
		int y;
	};
	// What shows each cell's tip and how it moves, by (x, y).
	struct CellView {
		eng::Sprite *sprite = nullptr;
		int opacity = 0;
		eng::Vec2 anchor;
		eng::Vec2 scale; // the tip's normal scale
		eng::Vec2 home; // the cell's place on the screen
		eng::Vec2 target;
		float fallSpeed = 0.0f;
		int vibPhase = 0; // the landing's shake
		int vibCount = 0;
		bool landed = false;
		bool vibDone = false;
		bool compressDone = false;
		bool outOfBand = false; // above the board, so hidden
		int refillRow = 0; // the row its new tip falls to after a clear
		BanishStep banishStep = {};
		PazzleTipEffect *banishEffect = nullptr;
	};
	// What the obstructions show on a cell: the ring or heart in flight
	// that its tip threw, the smoke on it, the hearts of a frozen tip.
	struct ObstructionView {
		eng::Sprite *ring = nullptr;
		TipSmogEffect *smog = nullptr;
		eng::Sprite *heart = nullptr;
		TipHeartEffect *heartEffect = nullptr;
	};

	// Creation.
	void ClearTurnData();
	void DealCell( int x, int y );

	// Easing and falling.
	bool ChangeTipScroll( int x, int y, const eng::Vec2 &target, float speed, float factor );
	bool TipScroll( const eng::Vec2 &target, float speed );
	bool FallTipScroll( int x, int y, const eng::Vec2 &target, float accel );
	void StartLanding( int x, int y );
	void TipVibration( int x, int y );
	void TipAllSet();
	bool TipAllIn();
	bool TipAllClear();
	void MatrixTipSelect();
	bool TipComPress( int x, int y );
	bool TipBanish( int x, int y );
	void TipFallSet( int x, int y, int r );
	bool TipFall( int x, int y, int r );
	void TipAddSet();

	// Touch and exchange.
	bool InTouchBox( int x, int y, const eng::Vec2 &p, bool withEdge ) const;
	void ReleaseOjama( int x, int y, const eng::Vec2 &p );
	void TouchChangeFunc( const eng::Vec2 &p );
	void ExchangeHeld( int x, int y );
	void TouchChengeTip();

	// The board step.
	void Preamble();
	void UpdateVisibleBand();
	void UpdateSparkles();
	void GroupSearch();
	void ClearGroups();
	bool HasClearableGroup() const;
	void StateMove();
	void StateEvaluate();
	void StateBanish();
	bool GroupTipStarting( int group, int r ) const;
	void StartBanishTip( int x, int y, int r );
	void AddTipScore( int groupCount );
	void StateFall();

	// Turn end, stage start and shuffle.
	void StateSettle();
	void SettleCell( int r );
	void EndTurn();
	void StateStageStart();
	void StateDropIn();
	void StateShuffle();
	void StateAfterShuffle();
	void ResetCellForDeal( int x, int y );
	void DrawOjamaFrames() const;
	void RefillTime() const;
	void SetQuotas() const;
	void CreateLetsgo();
	void PublishLevelRules();

	// Obstruction steps.
	void TipOjamaChange();
	void TipOjamaStop();
	void TipOjamaMove();
	void StopHeartSync();
	void ChangeSmogSync();

	// The cycle every kind shares.
	static int OjamaResetValue();
	using OjamaAct = bool ( PazzleTip::* )( int x, int y );
	bool ActOjama( int attackState, bool skipHeld, OjamaAct act );
	bool AnyObstruction( eng::Sprite *ObstructionView::*which ) const;
	bool IsHeld( int x, int y ) const { return m_HeldIndex == CellIndex( x, y ); }
	bool FindCellAt( const eng::Vec2 &p, int &x, int &y ) const;
	void ThawTip( int x, int y );

	// Change: the ring.
	bool HopChange( int x, int y );
	bool ThrowRing( int x, int y );
	void RecolourUnderRings();
	void LandRings();

	// Stop: the heart.
	bool ShakeStop( int x, int y );
	bool ThrowHeart( int x, int y );
	void FreezeStopTargets();
	void LandHearts();
	bool LandHeart( const eng::Vec2 &p );

	// Move: the step into a group.
	void ArmMove();
	void AimMoves();
	bool WarnMove( int x, int y );
	bool StepMove( int x, int y );
	bool SlideMoved();

	// Helpers.
	void SetNormalScale( int x, int y );
	void SetTipPicture( int x, int y, int colour );
	void PlayLandingOnce( bool &played );

	float m_WMag = 1.0f;
	float m_HMag = 1.0f;
	eng::Vec2 m_BoardMin;
	eng::Vec2 m_BoardMax;

	// The logical board: cell records and groups, with the rules that work on
	// them. The arrays below are what shows it.
	BoardModel m_Model;

	// What shows each cell's tip and how it moves.
	CellView m_Cells[cwPAZZLE_TIP_X_NUM][cwPAZZLE_TIP_Y_NUM];
	// The cells, by index, whose new tip after a clear is already chosen
	// (BoardModel::RefillCell skips them).
	bool m_RefillTaken[cwPAZZLE_TIP_NUM] = {};

	// What the obstructions show on each cell.
	ObstructionView m_Obstructions[cwPAZZLE_TIP_X_NUM][cwPAZZLE_TIP_Y_NUM];
	// The clearing step.
	int m_GroupList[kGroupListNum] = {};
	int m_GroupCursor = 0;
	int m_GroupLast = 0;
	int m_GroupFinish = 0;
	int m_GroupTimer = 0;
	int m_CompressCount = 0;

	// Touch.
	int m_HeldIndex = -1;
	int m_HeldX = 0;
	int m_HeldY = 0;
	int m_PartnerX = 0;
	int m_PartnerY = 0;
	DragPhase m_Drag = DragPhase::kStill;
	eng::Vec2 m_ReturnPos;
	SwapEntry m_SwapStack[cwPAZZLE_TIP_NUM] = {};
	int m_SwapTop = -1;
	int m_TouchCount = 0;

	// Turn and score.
	GameData::PazzleState m_BoardState = GameData::kPazzleStageStart;
	int m_Score = 0;
	int m_ColorNum = StageRules::ColorNum( StageRules::kFirstLevel );
	int m_ConnectNum = StageRules::ConnectNum( StageRules::kFirstLevel, false );
	int m_ComboCount = 0;
	bool m_EvalBanished = false;
	bool m_TurnBanished = false;

	// Overlays.
	LetsgoControl *m_Letsgo = nullptr;
	PazzleTipEffect *m_Sparkle[kSparkleNum] = {};
	ShuffleControl *m_Shuffle = nullptr;
};
