/*
 * Holds the decisions of the board over two views of the same 36 cells: the logical records in
 * m_Cell, which search and gravity work on, and the colours and states the tips show. A clear
 * takes LoadShownColors, GroupSearch, MarkClearedGroups, then FallTarget with RecordFall from the
 * bottom row up, and last RefillCell with RefillBaseRow, which read the marks the falls left.
 * Obstructions go from ClearOjamaLists through ChooseOjama to ArmOjama, and the aiming methods
 * then read the armed states. Random draws share lrand48's one sequence, so an added, dropped or
 * reordered draw changes the rest of a seeded game.
 */
#include "board/BoardModel.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Cells are numbered row by row, so r + kSide is the cell above r and r - kSide the cell below.
const int kSide = cwPAZZLE_TIP_X_NUM;
// The most attackers a kind can send.
const int kMaxAttackers = 8;
// Every this many levels a kind may send one more of its chosen tips.
const int kLevelsPerAttacker = 3;

// The four fixed shuffle patterns, top row first, columns left to right.
const int kPattern[BoardModel::kPatternNum][cwPAZZLE_TIP_Y_NUM][cwPAZZLE_TIP_X_NUM] = {
	{ { 2, 5, 2, 1, 5, 2 }, { 7, 3, 0, 2, 5, 4 }, { 5, 1, 3, 6, 0, 5 },
		{ 4, 3, 2, 5, 1, 3 }, { 1, 2, 5, 3, 2, 1 }, { 0, 6, 1, 3, 4, 1 } },
	{ { 1, 3, 3, 0, 2, 0 }, { 6, 1, 6, 1, 3, 6 }, { 3, 6, 1, 2, 5, 2 },
		{ 1, 3, 2, 4, 0, 1 }, { 2, 3, 3, 2, 3, 4 }, { 4, 5, 5, 7, 0, 6 } },
	{ { 6, 4, 0, 0, 3, 3 }, { 3, 2, 1, 3, 1, 5 }, { 1, 0, 2, 4, 4, 1 },
		{ 5, 1, 3, 1, 3, 2 }, { 2, 1, 5, 2, 1, 6 }, { 3, 2, 6, 7, 5, 6 } },
	{ { 5, 2, 1, 0, 1, 7 }, { 1, 6, 1, 1, 0, 6 }, { 2, 2, 6, 2, 0, 3 },
		{ 5, 5, 5, 2, 0, 1 }, { 3, 1, 2, 5, 3, 2 }, { 1, 4, 3, 6, 2, 5 } },
};

} // namespace

// In single precision, as the rules are written.
int BoardModel::TipScore( int groupCount, int connectNum, int comboCount, int level, int earlyBanish ) {
	// The bonus grows with the square of the tips beyond connectNum. The divisor of the early
	// bonus shrinks from 60 at level 0 to 24 at level 12 and stays there.
	const float f = static_cast<float>( groupCount - connectNum );
	const float base = ( 0.1f * f * f + 1.0f ) * 10.0f * static_cast<float>( comboCount );
	const float early = static_cast<float>( level + 1 ) * 0.05f * static_cast<float>( earlyBanish );
	const float divisor = 60.0f - 3.0f * static_cast<float>( std::min( level, 12 ) );
	// The points drop to a multiple of ten and then gain ten, so an exact multiple moves up too.
	// Six tips with connectNum 4, combo 2, level 0 and no frames left: f = 2, base = 1.4 * 10 * 2
	// = 28, result 30. Four tips at combo 1 give 10, which becomes 20.
	const int p = static_cast<int>( base * ( early / divisor + 1.0f ) );
	return p - p % 10 + 10;
}

// Met means exactly zero: a count below zero would still read as open.
bool BoardModel::QuotasMet( const int norma[kColourCount] ) {
	for ( int c = 0; c < kColourCount; ++c ) {
		if ( norma[c] != 0 ) {
			return false;
		}
	}
	return true;
}

// colorNum must be above zero, as it is the divisor; the colour is 0 to colorNum - 1.
int BoardModel::DrawColor( int colorNum ) {
	return static_cast<int>( lrand48() % colorNum );
}

int BoardModel::DrawPattern() {
	return static_cast<int>( lrand48() % kPatternNum );
}

// One draw is enough: a hit on the current colour moves to the next one instead of drawing again.
// With current 2, a draw of 2 gives 3, so 3 comes up twice as often as the others. Colour 5 comes
// out only for a tip of colour 4.
int BoardModel::DrawRecolor( int current ) {
	const int colour = static_cast<int>( lrand48() % 5 );
	return colour == current ? colour + 1 : colour;
}

// The values follow the field order of Cell, so a field added or moved there must be matched here.
// The obstruction marks of the cell and its group count are left as they were.
void BoardModel::DealCell( int r, int colour ) {
	const int x = CellColumn( r );
	const int y = CellRow( r );
	m_Cell[r] = Cell{ CellId( x, y ), colour, r, false, x, y, false, false, false };
	m_TipColor[x][y] = colour;
	m_TipState[x][y] = kTipNormal;
}

// The logical colour survives the reset, and so do the shown colour and state.
void BoardModel::ResetCell( int r ) {
	Cell &c = m_Cell[r];
	c.x = CellColumn( r );
	c.y = CellRow( r );
	c.id = CellId( c.x, c.y );
	c.group = r;
	c.visited = false;
	c.banished = false;
	c.receives = false;
	c.moving = false;
}

// Identifiers and group numbers are not touched; GroupSearch renumbers the groups, and it needs
// the counts emptied here because it adds to them.
void BoardModel::LoadShownColors() {
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		m_Group[r] = Group{ 0, 0 };
		Cell &cell = m_Cell[r];
		cell.x = CellColumn( r );
		cell.y = CellRow( r );
		cell.visited = cell.banished = cell.receives = cell.moving = false;
		cell.color = m_TipColor[cell.x][cell.y];
	}
}

// max limits the list alone: tips of groups that no longer fit in it are still marked.
int BoardModel::MarkClearedGroups( int connectNum, int *list, int max ) {
	int k = 0;
	for ( int i = 0; i < cwPAZZLE_TIP_NUM && k < max; ++i ) {
		if ( m_Group[i].count >= connectNum ) {
			list[k++] = i;
		}
	}
	// Index order visits a column from the bottom up, and the marks rely on it. With cells 2 and
	// 14 cleared, cell 2 first marks 14 as falling, and 14's own turn then makes it kTipBanish.
	// From the top down, the lower cell would overwrite that mark.
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		if ( m_Group[m_Cell[r].group].count < connectNum ) {
			continue;
		}
		const int x = CellColumn( r );
		const int y = CellRow( r );
		m_TipState[x][y] = kTipBanish;
		for ( int above = y + 1; above < cwPAZZLE_TIP_Y_NUM; ++above ) {
			m_TipState[x][above] = kTipFall;
		}
	}
	return k;
}

// The two views are swapped separately because they can hold different colours. Tip states, groups
// and marks stay with their cells.
void BoardModel::ExchangeColors( int h, int c ) {
	int &shownH = m_TipColor[CellColumn( h )][CellRow( h )];
	int &shownC = m_TipColor[CellColumn( c )][CellRow( c )];
	const int shown = shownH;
	shownH = shownC;
	shownC = shown;
	const int logical = m_Cell[h].color;
	m_Cell[h].color = m_Cell[c].color;
	m_Cell[c].color = logical;
}

// The counts must be empty beforehand: a second search without ClearGroups would turn a group of
// three into six.
void BoardModel::GroupSearch() {
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		m_Cell[r].group = r;
		m_Cell[r].visited = false;
	}
	// A cell is marked visited as it is pushed, so it goes on the stack at most once per search
	// and the array cannot overflow.
	int stack[cwPAZZLE_TIP_NUM + 1];
	// Starts rise in index order, so the first cell to reach a group is its smallest and gives it
	// its number. If 0, 1 and 7 share a colour, 0 pushes 1, 1 pushes 7, and the three end in group
	// 0. A start that was flooded earlier finds no unvisited neighbour of its colour and is
	// dropped at once.
	for ( int s = 0; s < cwPAZZLE_TIP_NUM; ++s ) {
		int top = 0;
		stack[0] = s;
		while ( top >= 0 ) {
			const int c = stack[top];
			const int x = CellColumn( c );
			const int y = CellRow( c );
			const int neighbour[4] = {
				x > 0 ? c - 1 : -1,
				y > 0 ? c - kSide : -1,
				y < cwPAZZLE_TIP_Y_NUM - 1 ? c + kSide : -1,
				x < kSide - 1 ? c + 1 : -1,
			};
			bool pushed = false;
			for ( const int n : neighbour ) {
				if ( n < 0 || m_Cell[n].visited || m_Cell[n].color != m_Cell[c].color ) {
					continue;
				}
				m_Cell[n].group = m_Cell[c].group;
				m_Cell[n].visited = true;
				m_Cell[c].visited = true;
				stack[++top] = n;
				pushed = true;
				// One neighbour at a time: the flood goes deeper first, and this cell's neighbours
				// are scanned again when it is back on top.
				break;
			}
			if ( !pushed ) {
				--top;
			}
		}
	}
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		Group &g = m_Group[m_Cell[r].group];
		g.count += 1;
		g.color = m_Cell[r].color;
	}
}

void BoardModel::ClearGroups() {
	for ( Group &g : m_Group ) {
		g = Group{ 0, 0 };
	}
}

// Unused group numbers hold a count of 0, so connectNum must be at least 1 for the answer to mean
// anything.
bool BoardModel::HasClearableGroup( int connectNum ) const {
	for ( const Group &g : m_Group ) {
		if ( g.count >= connectNum ) {
			return true;
		}
	}
	return false;
}

// After the falls are recorded, one mark is a cell that was emptied and gets no falling tip, and
// two marks are an emptied cell that a tip falls into.
int BoardModel::FlagCount( int r ) const {
	return ( m_Cell[r].banished ? 1 : 0 ) + ( m_Cell[r].receives ? 1 : 0 ) + ( m_Cell[r].moving ? 1 : 0 );
}

int BoardModel::FallTarget( int r ) const {
	// An identifier below 100 is row 0; leaving here keeps the index below from going negative.
	if ( m_Cell[r].id < 100 || m_Cell[r].moving ) {
		return -1;
	}
	const int below = r - kSide;
	if ( !IsFree( below ) || m_Cell[below].receives ) {
		return r;
	}
	// A cell that receives a tip ends the drop even though it counts as free. With 0 and 6
	// cleared, the tip of 12 drops to 0; once that is recorded, the tip of 18 passes 12 and stops
	// at 6, above the receiving cell 0.
	int target = below;
	while ( target >= kSide ) {
		const int next = target - kSide;
		if ( !IsFree( next ) || m_Cell[next].receives ) {
			break;
		}
		target = next;
	}
	return target;
}

// The target's old colour is lost here, so its own tip must already be cleared or recorded as
// moving. Cell r keeps its old colour.
void BoardModel::RecordFall( int r, int target ) {
	m_Cell[r].moving = true;
	m_Cell[target].receives = true;
	m_Cell[target].color = m_Cell[r].color;
}

// Works in place: the write row never passes the read row, so no colour is overwritten before it
// is read. A column 3 1 1 1 4 2, bottom first, with rows 1 to 3 cleared becomes 3 4 2 and three
// unknowns.
void BoardModel::Collapse( int8_t colour[cwPAZZLE_TIP_NUM], uint64_t cleared ) {
	for ( int x = 0; x < kSide; ++x ) {
		int to = 0;
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			const int r = CellIndex( x, y );
			if ( ( ( cleared >> r ) & 1 ) == 0 ) {
				colour[CellIndex( x, to )] = colour[r];
				++to;
			}
		}
		for ( ; to < cwPAZZLE_TIP_Y_NUM; ++to ) {
			colour[CellIndex( x, to )] = kUnknown;
		}
	}
}

// Needs the falls of the whole board recorded first. With 0 and 6 cleared, the four tips above
// land in rows 0 to 3, and cells 24 and 30 are left with one mark; 24 comes first, then 30 once
// the caller has set taken[24].
int BoardModel::RefillCell( const bool taken[cwPAZZLE_TIP_NUM] ) const {
	for ( int k = 0; k < cwPAZZLE_TIP_NUM; ++k ) {
		if ( FlagCount( k ) == 1 && !taken[k] ) {
			return k;
		}
	}
	return -1;
}

// In that same column, cells 24 and 30 both get row 3: the search from 30 skips 24, which has one
// mark, and stops at 18, which has two. New tips of one column thus share one base.
int BoardModel::RefillBaseRow( int k ) const {
	const int kx = CellColumn( k );
	for ( int row = CellRow( k ) - 1; row >= 0; --row ) {
		if ( FlagCount( CellIndex( kx, row ) ) == 2 ) {
			return row;
		}
	}
	return 0;
}

int BoardModel::PatternColor( int p, int x, int y ) {
	// The table is written top row first while y counts from the bottom, so the row is flipped:
	// pattern 0 at (1, 0) reads the last row and gives 6.
	return kPattern[p][cwPAZZLE_TIP_Y_NUM - 1 - y][x];
}

// Counts tips wherever they lie, so true does not mean that a group is already connected. Colours
// outside 0 to 7, such as kUnknown, are not counted.
bool BoardModel::ColorNumEnough( const int colour[cwPAZZLE_TIP_NUM], int connectNum ) {
	int count[kColourCount] = {};
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		if ( colour[r] >= 0 && colour[r] < kColourCount ) {
			++count[colour[r]];
		}
	}
	for ( const int n : count ) {
		if ( n >= connectNum ) {
			return true;
		}
	}
	return false;
}

void BoardModel::ColourMasks( const int8_t colour[cwPAZZLE_TIP_NUM], uint64_t masks[kMaskColours] ) {
	for ( int c = 0; c < kMaskColours; ++c ) {
		masks[c] = 0;
	}
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		if ( colour[r] >= 0 && colour[r] < kMaskColours ) {
			// The one is widened before the shift because r goes up to 35, past the width of an
			// int.
			masks[colour[r]] |= uint64_t( 1 ) << r;
		}
	}
}

// Below level 12 one tip of each kind; from there the counts climb with
// every three levels, the change tips first.
int BoardModel::LoadOjamaArrival( int kind, int level ) {
	if ( level < 12 ) {
		return kind == kOjamaKindMove || kind == kOjamaKindChange || kind == kOjamaKindStop ? 1 : 0;
	}
	// q counts full blocks of nine levels and s the third within the block, so each three levels
	// add one tip to one kind. Change, stop and move get 2, 1, 1 at level 12, then 2, 2, 1 at 15,
	// 2, 2, 2 at 18 and 3, 2, 2 at 21.
	const int q = ( level - 12 ) / 9;
	const int s = ( ( level - 12 ) / 3 ) % 3;
	switch ( kind ) {
		case kOjamaKindChange: return q + 2;
		case kOjamaKindStop: return s == 0 ? q + 1 : q + 2;
		case kOjamaKindMove: return s == 2 ? q + 2 : q + 1;
		default: return 0;
	}
}

// The result can be zero or negative, which ArmOjama's loop takes as none. Level 6 gives change 2,
// stop 1 and move 0.
int BoardModel::OjamaAttackers( int kind, int level ) {
	const int share = level / kLevelsPerAttacker;
	switch ( kind ) {
		case kOjamaKindChange: return share;
		case kOjamaKindStop: return share - 1;
		case kOjamaKindMove: return share - 2;
		default: return 0;
	}
}

int BoardModel::OjamaCount( int kind, int level ) {
	// The floor of 1 also applies to a kind that LoadOjamaArrival answers with 0. The change tips
	// reach the cap of 8 at level 66.
	return std::clamp( LoadOjamaArrival( kind, level ), 1, kMaxAttackers );
}

void BoardModel::ClearOjamaLists( int kind ) {
	OjamaLists &lists = m_Ojama[kind];
	// Opens a new cycle: until this is cleared, ChooseOjama keeps its earlier choice.
	lists.chosenSet = false;
	for ( int i = 0; i < cwPAZZLE_TIP_NUM; ++i ) {
		lists.cand[i] = -1;
		lists.chosen[i] = -1;
	}
}

// The candidates are the unfrozen cells of the kind's colour, in index
// order. Only with more of them than n are n drawn, without repetition:
// a kind never turns every one of its tips against the board.
void BoardModel::ChooseOjama( int kind, int colour, int n ) {
	int *const cand = m_Ojama[kind].cand;
	int *const chosen = m_Ojama[kind].chosen;
	bool &chosenSet = m_Ojama[kind].chosenSet;
	int count = 0;
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		cand[r] = -1;
	}
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		if ( m_Cell[r].color == colour && m_TipState[CellColumn( r )][CellRow( r )] != kTipFrozen ) {
			cand[count++] = r;
		}
	}
	// The candidates are rebuilt on every call, but the choice is made once per cycle. A call with
	// too few candidates draws nothing and leaves the cycle open for a later try.
	if ( chosenSet || count <= n ) {
		return;
	}
	for ( int k = 0; k < n; ++k ) {
		const int pick = static_cast<int>( lrand48() % count );
		chosen[k] = cand[pick];
		// Closing the gap removes the picked cell and keeps the rest in index order. As count
		// started above n, the divisor of the draw never reaches zero.
		for ( int i = pick; i < count - 1; ++i ) {
			cand[i] = cand[i + 1];
		}
		cand[--count] = -1;
	}
	chosenSet = true;
}

// The first `attackers` chosen tips that still show the kind's colour and
// are not frozen start to attack.
void BoardModel::ArmOjama( int kind, int colour, int attackers, int attackState ) {
	const int *const chosen = m_Ojama[kind].chosen;
	for ( int k = 0; k < attackers && k < cwPAZZLE_TIP_NUM; ++k ) {
		const int r = chosen[k];
		if ( r < 0 ) {
			continue;
		}
		const int x = CellColumn( r );
		const int y = CellRow( r );
		// The board may have changed since the choice, so colour and state are checked again. A
		// tip that fails still uses up its place among the attackers; no later one replaces it.
		if ( m_TipColor[x][y] == colour && m_TipState[x][y] != kTipFrozen ) {
			m_TipState[x][y] = attackState;
		}
	}
}

void BoardModel::ClearMarks( bool marks[cwPAZZLE_TIP_X_NUM][cwPAZZLE_TIP_Y_NUM] ) {
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			marks[x][y] = false;
		}
	}
}

bool BoardModel::AnyTipInState( int state ) const {
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			if ( m_TipState[x][y] == state ) {
				return true;
			}
		}
	}
	return false;
}

// The nearest cell in index order, before or after r, that is not a move
// tip and belongs to a group big enough to clear (a tie goes forward); the
// step is the neighbour of r in that cell's direction. -1 when the side
// taken has no such cell.
int BoardModel::MoveStepOf( int r, int connectNum ) const {
	int ahead = -1;
	for ( int i = r + 1; i < cwPAZZLE_TIP_NUM && ahead < 0; ++i ) {
		if ( m_Cell[i].color != kMoveColor && m_Group[m_Cell[i].group].count >= connectNum ) {
			ahead = i;
		}
	}
	int behind = -1;
	for ( int i = r - 1; i >= 0 && behind < 0; --i ) {
		if ( m_Cell[i].color != kMoveColor && m_Group[m_Cell[i].group].count >= connectNum ) {
			behind = i;
		}
	}
	// A side without a match counts as if its target lay just off the board, and it can still win.
	// For r = 2 with a match at 10 and none before, 3 beats 8, the target is -1 and the tip does
	// not step.
	const int aheadDistance = ahead >= 0 ? ahead - r : cwPAZZLE_TIP_NUM - r;
	const int behindDistance = behind >= 0 ? r - behind : r + 1;
	const int target = behindDistance < aheadDistance ? behind : ahead;
	if ( target < 0 ) {
		return -1;
	}
	// Columns are closed before rows, so a sideways step never wraps: from 8 toward 15 the step is
	// 9. In the same column the step is one row up or down.
	const int column = CellColumn( r );
	const int targetColumn = CellColumn( target );
	if ( targetColumn > column ) {
		return r + 1;
	}
	if ( targetColumn < column ) {
		return r - 1;
	}
	return target > r ? r + cwPAZZLE_TIP_X_NUM : r - cwPAZZLE_TIP_X_NUM;
}

// A fresh direction every frame; a tip on an edge never throws off the board.
void BoardModel::AimRings() {
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			if ( m_TipState[x][y] != kTipOjamaChange ) {
				continue;
			}
			int d = static_cast<int>( lrand48() % 4 );
			// Turning back is always enough, even in a corner, since the one direction drawn can
			// cross just one edge and its opposite points inward.
			if ( y == cwPAZZLE_TIP_Y_NUM - 1 && d == kUp ) {
				d = kDown;
			} else if ( y == 0 && d == kDown ) {
				d = kUp;
			} else if ( x == 0 && d == kLeft ) {
				d = kRight;
			} else if ( x == cwPAZZLE_TIP_X_NUM - 1 && d == kRight ) {
				d = kLeft;
			}
			m_RingDir[x][y] = d;
		}
	}
}

// Judges the shown colours, which can differ from the logical ones while tips fall.
bool BoardModel::TipColorNumEnough( int connectNum ) const {
	int shown[cwPAZZLE_TIP_NUM];
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		shown[r] = m_TipColor[CellColumn( r )][CellRow( r )];
	}
	return ColorNumEnough( shown, connectNum );
}

// Each stop attacker aims at a random cell other than its own.
void BoardModel::AimHearts() {
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		const int x = CellColumn( r );
		const int y = CellRow( r );
		if ( m_TipState[x][y] == kTipOjamaStop ) {
			const int t = static_cast<int>( lrand48() % cwPAZZLE_TIP_NUM );
			// A draw of its own cell moves on to the next, and 35 wraps to 0.
			m_StopAim[x][y] = t == r ? ( t + 1 ) % cwPAZZLE_TIP_NUM : t;
		}
	}
}

// One thrown heart anywhere settles every target at once; until then the targets keep their marks.
// The thrown marks themselves stay set, and without freeze the targets are dropped with their
// states unchanged.
void BoardModel::FreezeStopTargets( bool freeze ) {
	bool thrown = false;
	for ( int x = 0; x < kSide; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			thrown = thrown || m_HeartThrown[x][y];
		}
	}
	if ( !thrown ) {
		return;
	}
	for ( int x = 0; x < kSide; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			if ( m_StopTarget[x][y] ) {
				if ( freeze ) {
					m_TipState[x][y] = kTipFrozen;
				}
				m_StopTarget[x][y] = false;
			}
		}
	}
}

// Colour and state must agree on the kind, since a tip can be recoloured or exchanged while its
// cell keeps the attacking state. Each kind is held to its own counter.
bool BoardModel::CanFree( int x, int y, int changeFrame, int stopFrame, int moveFrame ) const {
	const auto inWindow = StageRules::OjamaFreeable;
	const int colour = m_TipColor[x][y];
	const int state = m_TipState[x][y];
	return ( colour == kStopColor && state == kTipOjamaStop && inWindow( stopFrame ) )
		|| ( colour == kChangeColor && state == kTipOjamaChange && inWindow( changeFrame ) )
		|| ( colour == kMoveColor && state == kTipOjamaMove && inWindow( moveFrame ) );
}
