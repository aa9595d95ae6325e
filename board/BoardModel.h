#pragma once
// The board's rules as plain data: the 36 cell records with their logical
// colours, the colours and states of the tips, the group search, the gravity
// and refill decisions after a clear, the fixed shuffle patterns and the
// colour count that decides a shuffle, the tip score, the
// obstructions' bookkeeping and the random draws of the rules. No sprites
// and no engine (it builds on the standard library alone): PazzleTip shows
// and drives this model, and the player bot searches on the same rules.
//
// A cell is (x, y), column 0..5 from the left and row 0..5 from the bottom;
// its index is r = x + 6 y and its identifier x + 100 y.

#include "board/PazzleConst.h"
#include "state/StageRules.h"

#include <cstdint>

class BoardModel {
public:
	static constexpr int kColourCount = 8; // colours 0..7 can be on the board
	static constexpr int kPatternNum = 4;

	// Tip states.
	static constexpr int kTipNormal = 0;
	static constexpr int kTipBanish = 1;
	static constexpr int kTipFall = 2;
	static constexpr int kTipFrozen = 3;
	static constexpr int kTipOjamaMove = 4;
	static constexpr int kTipOjamaChange = 5;
	static constexpr int kTipOjamaStop = 6;

	// Obstruction kinds, as LoadOjamaArrival numbers them, and their colours.
	static constexpr int kOjamaKindMove = StageRules::kOjamaMove;
	static constexpr int kOjamaKindChange = StageRules::kOjamaChange;
	static constexpr int kOjamaKindStop = StageRules::kOjamaStop;
	static constexpr int kChangeColor = 5;
	static constexpr int kStopColor = 6;
	static constexpr int kMoveColor = 7;
	// Ring directions.
	enum RingDir { kUp = 0,
		kLeft = 1,
		kDown = 2,
		kRight = 3 };

	struct Cell {
		int id;
		int color;
		int group;
		bool visited;
		int x;
		int y;
		bool banished;
		bool receives;
		bool moving;
	};
	struct Group {
		int count;
		int color;
	};

	// Points for one cleared tip of a group of groupCount in the comboCount-th
	// clearing step of a turn ended with earlyBanish frames left, before the
	// score's cap: a multiple of ten, at least 10.
	static int TipScore( int groupCount, int connectNum, int comboCount, int level, int earlyBanish );
	// True when no colour 0..7 asks for more tips.
	static bool QuotasMet( const int norma[kColourCount] );

	// The random draws of the board, all with lrand48 in this order: the
	// colour of a new tip; a shuffle pattern; the colour a ring's smoke gives
	// a tip of colour `current` (0 to 5, never its own). The obstruction
	// counters' draws are the stage rules' (StageRules).
	static int DrawColor( int colorNum );
	static int DrawPattern();
	static int DrawRecolor( int current );

	// Cell r back to its fresh record: identifier, own group, no marks.
	void ResetCell( int r );
	// The evaluation's start: every record takes the colour its tip shows,
	// with no marks and empty groups.
	void LoadShownColors();
	// After a group search: the numbers of the groups of at least connectNum
	// tips, in increasing order, into list (at most max); their tips take
	// state 1 and every tip above one state 2. Returns how many.
	int MarkClearedGroups( int connectNum, int *list, int max );
	// The held tip and the tip of cell c trade colours, shown and logical.
	void ExchangeColors( int h, int c );

	// Group search: a depth-first flood from every cell in index order, with
	// an explicit stack and the neighbours tried left, down, up, right. A
	// group's number is the smallest index among its cells; a lone tip keeps
	// its own. Counts add up into m_Group, which ClearGroups empties.
	void GroupSearch();
	void ClearGroups();
	bool HasClearableGroup( int connectNum ) const;

	// Gravity after a clear. A cell is free when it is cleared or its tip has
	// been given a target; FlagCount counts banished, receives and moving.
	bool IsFree( int r ) const { return m_Cell[r].banished || m_Cell[r].moving; }
	int FlagCount( int r ) const;
	// The cell the tip of cell r falls to (r itself when it stays), or -1 when
	// r is in the bottom row or already moving. Cells are asked bottom row
	// first, so a column keeps its order.
	int FallTarget( int r ) const;
	// Records the fall: r is moving, the target receives and takes r's colour.
	void RecordFall( int r, int target );
	// The same gravity on plain colours, for a search that looks ahead: the
	// tips of the cells not in `cleared` fall in their columns, and the
	// cells left empty at the top get kUnknown (the new tips cannot be known).
	static constexpr int8_t kUnknown = -1;
	static void Collapse( int8_t colour[cwPAZZLE_TIP_NUM], uint64_t cleared );
	// The emptied cell of lowest index that no new tip has taken yet, or -1.
	int RefillCell( const bool taken[cwPAZZLE_TIP_NUM] ) const;
	// The row the new tips of cell k's column are stacked from: the first
	// cell below k that holds a tip that fell (two marks), else row 0.
	int RefillBaseRow( int k ) const;

	// Colour of cell (x, y) in shuffle pattern p (0..3); patterns use all
	// eight colours.
	static int PatternColor( int p, int x, int y );
	// True when some colour 0..7 has at least connectNum of the given cells.
	static bool ColorNumEnough( const int colour[cwPAZZLE_TIP_NUM], int connectNum );
	// The same for the colours the tips show: false when no group can form.
	bool TipColorNumEnough( int connectNum ) const;
	bool AnyTipInState( int state ) const;

	// The obstruction cycle's bookkeeping. How many tips of a kind attack at
	// a level (before the cap of 8), and with the cap.
	static int LoadOjamaArrival( int kind, int level );
	// How many of the chosen tips of a kind may attack at a level: change
	// level / 3, stop one fewer, move two fewer (a share below one arms none).
	static int OjamaAttackers( int kind, int level );
	static int OjamaCount( int kind, int level );
	// The cell a move tip on r steps into, toward the nearest clearable group
	// (the groups of the last search); -1 when there is none on that side.
	int MoveStepOf( int r, int connectNum ) const;
	// A fresh random direction for every change attacker, never off the board.
	void AimRings();
	// The aimed-at cells of thrown hearts lose their mark, and freeze when
	// `freeze` (enough move time is left).
	void FreezeStopTargets( bool freeze );
	// Whether a tap frees the attacker on (x, y): it shows its kind's colour,
	// attacks, and its kind's counter is in 240..359.
	bool CanFree( int x, int y, int changeFrame, int stopFrame, int moveFrame ) const;
	// A random other cell for every stop attacker.
	void AimHearts();

	// The group search on bit masks, fast enough for the bot's search of
	// thousands of boards a frame, for callers that sum over groups: bit r
	// of a mask is cell r. One mask per tip colour 0..8 (unknown cells are in
	// none); the group in `mask` that holds the cells of `seed`; cells in a mask.
	static constexpr int kMaskColours = kColourCount + 1;
	static void ColourMasks( const int8_t colour[cwPAZZLE_TIP_NUM], uint64_t masks[kMaskColours] );
	static uint64_t GroupOf( uint64_t mask, uint64_t seed );
	static int CountCells( uint64_t mask );

	// The cell records and the group counts of the last search, read-only;
	// the operations above and below change them.
	const Cell &CellAt( int r ) const { return m_Cell[r]; }
	const Group &GroupAt( int group ) const { return m_Group[group]; }
	// Cell r takes a new tip of `colour`: a fresh record, the tip showing it.
	void DealCell( int r, int colour );
	void SetCellColor( int r, int colour ) { m_Cell[r].color = colour; }
	void MarkBanished( int r ) { m_Cell[r].banished = true; }
	// Group r empty and cell r unvisited, before a new search.
	void ClearGroupOf( int r ) {
		m_Group[r] = Group{ 0, 0 };
		m_Cell[r].visited = false;
	}

	// Per cell (x, y): the colour its tip shows and the tip's state, the
	// obstruction marks and aims (see the members below).
	int TipColor( int x, int y ) const { return m_TipColor[x][y]; }
	void SetTipColor( int x, int y, int value ) { m_TipColor[x][y] = value; }
	int TipState( int x, int y ) const { return m_TipState[x][y]; }
	void SetTipState( int x, int y, int value ) { m_TipState[x][y] = value; }
	bool RingThrown( int x, int y ) const { return m_RingThrown[x][y]; }
	void SetRingThrown( int x, int y, bool value ) { m_RingThrown[x][y] = value; }
	bool Smoked( int x, int y ) const { return m_Smoked[x][y]; }
	void SetSmoked( int x, int y, bool value ) { m_Smoked[x][y] = value; }
	bool HeartThrown( int x, int y ) const { return m_HeartThrown[x][y]; }
	void SetHeartThrown( int x, int y, bool value ) { m_HeartThrown[x][y] = value; }
	bool StopTarget( int x, int y ) const { return m_StopTarget[x][y]; }
	void SetStopTarget( int x, int y, bool value ) { m_StopTarget[x][y] = value; }
	bool HeartMark( int x, int y ) const { return m_HeartMark[x][y]; }
	void SetHeartMark( int x, int y, bool value ) { m_HeartMark[x][y] = value; }
	int HeartTime( int x, int y ) const { return m_HeartTime[x][y]; }
	void SetHeartTime( int x, int y, int value ) { m_HeartTime[x][y] = value; }
	bool Moved( int x, int y ) const { return m_Moved[x][y]; }
	void SetMoved( int x, int y, bool value ) { m_Moved[x][y] = value; }
	int RingDirection( int x, int y ) const { return m_RingDir[x][y]; }
	void SetRingDirection( int x, int y, int value ) { m_RingDir[x][y] = value; }
	int StopAim( int x, int y ) const { return m_StopAim[x][y]; }
	void SetStopAim( int x, int y, int value ) { m_StopAim[x][y] = value; }
	int MoveStep( int x, int y ) const { return m_MoveStep[x][y]; }
	void SetMoveStep( int x, int y, int value ) { m_MoveStep[x][y] = value; }
	void ClearRingThrown() { ClearMarks( m_RingThrown ); }
	void ClearHeartThrown() { ClearMarks( m_HeartThrown ); }
	void ClearMoved() { ClearMarks( m_Moved ); }

	// The attackers of one kind (kOjamaKind...): its candidate and chosen
	// lists emptied; n of the unfrozen cells of `colour` chosen once per
	// cycle (lrand48), only when there are more than n; the first
	// `attackers` chosen tips still showing `colour`, not frozen, take
	// `attackState`; the k-th chosen cell (-1 none).
	void ClearOjamaLists( int kind );
	void ChooseOjama( int kind, int colour, int n );
	void ArmOjama( int kind, int colour, int attackers, int attackState );
	int ChosenOjama( int kind, int k ) const { return m_Ojama[kind].chosen[k]; }

private:
	static void ClearMarks( bool marks[cwPAZZLE_TIP_X_NUM][cwPAZZLE_TIP_Y_NUM] );
	// The logical board that connection and gravity work on.
	Cell m_Cell[cwPAZZLE_TIP_NUM] = {};
	Group m_Group[cwPAZZLE_TIP_NUM] = {};

	// Per cell (x, y): the colour its tip shows and the tip's state. They
	// differ from the cell records only between a clear and the settle
	// state, while the tips fall.
	int m_TipColor[cwPAZZLE_TIP_X_NUM][cwPAZZLE_TIP_Y_NUM] = {};
	int m_TipState[cwPAZZLE_TIP_X_NUM][cwPAZZLE_TIP_Y_NUM] = {};

	// Obstruction marks per cell: a ring or heart was thrown, smoke recoloured
	// the tip, a heart aims at it, it is frozen (and for how many frames), it
	// took part in a move step.
	bool m_RingThrown[cwPAZZLE_TIP_X_NUM][cwPAZZLE_TIP_Y_NUM] = {};
	bool m_Smoked[cwPAZZLE_TIP_X_NUM][cwPAZZLE_TIP_Y_NUM] = {};
	bool m_HeartThrown[cwPAZZLE_TIP_X_NUM][cwPAZZLE_TIP_Y_NUM] = {};
	bool m_StopTarget[cwPAZZLE_TIP_X_NUM][cwPAZZLE_TIP_Y_NUM] = {};
	bool m_HeartMark[cwPAZZLE_TIP_X_NUM][cwPAZZLE_TIP_Y_NUM] = {};
	int m_HeartTime[cwPAZZLE_TIP_X_NUM][cwPAZZLE_TIP_Y_NUM] = {};
	bool m_Moved[cwPAZZLE_TIP_X_NUM][cwPAZZLE_TIP_Y_NUM] = {};
	// Where each attacker aims: the ring's direction (0 up, 1 left, 2 down,
	// 3 right), the heart's target cell, the cell the move tip steps into
	// (-1 none).
	int m_RingDir[cwPAZZLE_TIP_X_NUM][cwPAZZLE_TIP_Y_NUM] = {};
	int m_StopAim[cwPAZZLE_TIP_X_NUM][cwPAZZLE_TIP_Y_NUM] = {};
	int m_MoveStep[cwPAZZLE_TIP_X_NUM][cwPAZZLE_TIP_Y_NUM] = {};

	// The attackers of each kind, by kOjamaKind...: candidates and chosen
	// cells (-1 empty) and whether this cycle has chosen.
	struct OjamaLists {
		int cand[cwPAZZLE_TIP_NUM] = {};
		int chosen[cwPAZZLE_TIP_NUM] = {};
		bool chosenSet = false;
	};
	OjamaLists m_Ojama[3];

	// A cell and its four neighbours: shifting by one moves a cell sideways,
	// so the column it would wrap out of is masked off first.
	static constexpr uint64_t kBoardMask = ( uint64_t( 1 ) << cwPAZZLE_TIP_NUM ) - 1;
	static constexpr uint64_t kLeftColumn = 0x041041041ull; // cells 0, 6, ..., 30
	static constexpr uint64_t kNotLeft = kBoardMask & ~kLeftColumn;
	static constexpr uint64_t kNotRight = kBoardMask & ~( kLeftColumn << ( cwPAZZLE_TIP_X_NUM - 1 ) );
	static uint64_t Spread( uint64_t m ) {
		return m | ( ( m & kNotRight ) << 1 ) | ( ( m & kNotLeft ) >> 1 ) | ( ( m << cwPAZZLE_TIP_X_NUM ) & kBoardMask )
			| ( m >> cwPAZZLE_TIP_X_NUM );
	}
};

// Grows the seed inside the mask until it stops growing.
inline uint64_t BoardModel::GroupOf( uint64_t mask, uint64_t seed ) {
	uint64_t group = seed & mask;
	for ( ;; ) {
		const uint64_t grown = Spread( group ) & mask;
		if ( grown == group ) {
			return group;
		}
		group = grown;
	}
}

// Counted without the library call that a build for any x86-64 makes of the builtin.
inline int BoardModel::CountCells( uint64_t m ) {
	m = m - ( ( m >> 1 ) & 0x5555555555555555ull );
	m = ( m & 0x3333333333333333ull ) + ( ( m >> 2 ) & 0x3333333333333333ull );
	m = ( m + ( m >> 4 ) ) & 0x0f0f0f0f0f0f0f0full;
	return static_cast<int>( ( m * 0x0101010101010101ull ) >> 56 );
}
