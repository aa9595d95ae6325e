#include "board/BoardModel.h"

namespace {

const int kSide = cwPAZZLE_TIP_X_NUM;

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

// Bit r of a mask is cell r. Shifting by one moves a cell sideways, so the
// column it would wrap out of is masked off first.
constexpr uint64_t kBoard = ( uint64_t( 1 ) << cwPAZZLE_TIP_NUM ) - 1;
constexpr uint64_t ColumnMask( int x ) {
	uint64_t m = 0;
	for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
		m |= uint64_t( 1 ) << ( x + kSide * y );
	}
	return m;
}
constexpr uint64_t kNotLeft = kBoard & ~ColumnMask( 0 );
constexpr uint64_t kNotRight = kBoard & ~ColumnMask( kSide - 1 );

uint64_t Spread( uint64_t m ) {
	return m | ( ( m & kNotRight ) << 1 ) | ( ( m & kNotLeft ) >> 1 ) | ( ( m << kSide ) & kBoard ) | ( m >> kSide );
}

} // namespace

void BoardModel::ResetCell( int r ) {
	Cell &c = m_Cell[r];
	c.x = r % kSide;
	c.y = r / kSide;
	c.id = c.x + 100 * c.y;
	c.group = r;
	c.visited = false;
	c.banished = false;
	c.receives = false;
	c.moving = false;
}

void BoardModel::GroupSearch() {
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		m_Cell[r].group = r;
		m_Cell[r].visited = false;
	}
	int stack[cwPAZZLE_TIP_NUM + 1];
	for ( int s = 0; s < cwPAZZLE_TIP_NUM; ++s ) {
		int top = 0;
		stack[0] = s;
		while ( top >= 0 ) {
			const int c = stack[top];
			const int x = c % kSide;
			const int y = c / kSide;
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

bool BoardModel::HasClearableGroup( int connectNum ) const {
	for ( const Group &g : m_Group ) {
		if ( g.count >= connectNum ) {
			return true;
		}
	}
	return false;
}

int BoardModel::FlagCount( int r ) const {
	return ( m_Cell[r].banished ? 1 : 0 ) + ( m_Cell[r].receives ? 1 : 0 ) + ( m_Cell[r].moving ? 1 : 0 );
}

int BoardModel::FallTarget( int r ) const {
	if ( m_Cell[r].id < 100 || m_Cell[r].moving ) {
		return -1;
	}
	const int below = r - kSide;
	if ( !IsFree( below ) || m_Cell[below].receives ) {
		return r;
	}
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

void BoardModel::RecordFall( int r, int target ) {
	m_Cell[r].moving = true;
	m_Cell[target].receives = true;
	m_Cell[target].color = m_Cell[r].color;
}

int BoardModel::RefillCell( const bool taken[cwPAZZLE_TIP_NUM] ) const {
	for ( int k = 0; k < cwPAZZLE_TIP_NUM; ++k ) {
		if ( FlagCount( k ) == 1 && !taken[k] ) {
			return k;
		}
	}
	return -1;
}

int BoardModel::RefillBaseRow( int k ) const {
	const int kx = k % kSide;
	for ( int row = k / kSide - 1; row >= 0; --row ) {
		if ( FlagCount( kx + kSide * row ) == 2 ) {
			return row;
		}
	}
	return 0;
}

int BoardModel::PatternColor( int p, int x, int y ) {
	return kPattern[p][cwPAZZLE_TIP_Y_NUM - 1 - y][x];
}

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

void BoardModel::GroupSizes( const int8_t colour[cwPAZZLE_TIP_NUM], int size[cwPAZZLE_TIP_NUM] ) {
	// Colour 8 has a picture too, though the board never deals it.
	const int kTipColours = kColourCount + 1;
	uint64_t byColour[kTipColours] = {};
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		size[r] = 0;
		if ( colour[r] >= 0 && colour[r] < kTipColours ) {
			byColour[colour[r]] |= uint64_t( 1 ) << r;
		}
	}
	for ( uint64_t left : byColour ) {
		while ( left != 0 ) {
			// Grow the group of the lowest cell left until it stops growing.
			uint64_t group = left & ( ~left + 1 );
			for ( ;; ) {
				const uint64_t grown = Spread( group ) & left;
				if ( grown == group ) {
					break;
				}
				group = grown;
			}
			left &= ~group;
			const int n = __builtin_popcountll( group );
			for ( uint64_t m = group; m != 0; m &= m - 1 ) {
				size[__builtin_ctzll( m )] = n;
			}
		}
	}
}
