#pragma once
// The board's rules as plain data: the 36 cell records with their logical
// colours, the group search, the gravity and refill decisions after a clear,
// the fixed shuffle patterns and the colour count that decides a shuffle.
// No sprites and no engine: PazzleTip shows and drives this model, and the
// player bot searches on the same rules.
//
// A cell is (x, y), column 0..5 from the left and row 0..5 from the bottom;
// its index is r = x + 6 y and its identifier x + 100 y.

#include "board/PazzleConst.h"

#include <cstdint>

class BoardModel {
public:
	static constexpr int kColourCount = 8; // colours 0..7 can be on the board
	static constexpr int kPatternNum = 4;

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

	// Cell r back to its fresh record: identifier, own group, no marks.
	void ResetCell( int r );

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

	// The size of the group of every cell, for any colours (a negative colour
	// is an unknown cell, which belongs to no group and has size 0). The same
	// groups as GroupSearch, found on bit masks, fast enough for the bot's
	// search of thousands of boards a frame.
	static void GroupSizes( const int8_t colour[cwPAZZLE_TIP_NUM], int size[cwPAZZLE_TIP_NUM] );

	Cell m_Cell[cwPAZZLE_TIP_NUM] = {};
	Group m_Group[cwPAZZLE_TIP_NUM] = {};
};
