#include "bot/MovePlanner.h"

#include <algorithm>
#include <cstring>

namespace {

// Chain links looked at: a fifth link hardly ever follows from known tips.
const int kMaxLinks = 4;
// Worth of one cleared tip in the first link; each further link adds more.
const int kTipWorth = 10;
const int kLinkBonus = 6;
// Colours whose quota is still open count this many times.
const int kNeedWeight = 3;

int Weight( const MovePlanner::Rules &rules, int colour ) {
	return colour >= 0 && colour < BoardModel::kColourCount && rules.need[colour] > 0 ? kNeedWeight : 1;
}

} // namespace

MovePlanner::MovePlanner( int width, int depth ) : m_width( width ), m_depth( depth ) {
	m_beam.reserve( width * 4 );
	m_next.reserve( width * 4 );
	// At most every start cell and width nodes a level are kept; the set
	// stays at most a quarter full.
	size_t slots = 64;
	while ( slots < 4 * static_cast<size_t>( cwPAZZLE_TIP_NUM + width * depth ) ) {
		slots *= 2;
	}
	m_seen.assign( slots, 0 );
}

void MovePlanner::ForgetSeen() {
	std::fill( m_seen.begin(), m_seen.end(), 0 );
	m_seenZero = false;
}

bool MovePlanner::Seen( uint64_t hash ) const {
	if ( hash == 0 ) {
		return m_seenZero;
	}
	const size_t mask = m_seen.size() - 1;
	for ( size_t i = hash & mask;; i = ( i + 1 ) & mask ) {
		if ( m_seen[i] == hash ) {
			return true;
		}
		if ( m_seen[i] == 0 ) {
			return false;
		}
	}
}

void MovePlanner::MarkSeen( uint64_t hash ) {
	if ( hash == 0 ) {
		m_seenZero = true;
		return;
	}
	const size_t mask = m_seen.size() - 1;
	size_t i = hash & mask;
	while ( m_seen[i] != 0 && m_seen[i] != hash ) {
		i = ( i + 1 ) & mask;
	}
	m_seen[i] = hash;
}

// Summed group by group on the board's bit masks: a group of s tips adds
// for each of its tips what a tip of its size is worth.
MovePlanner::ColourPart MovePlanner::CountColour( uint64_t mask, int weight, int connectNum ) {
	ColourPart p{ 0, 0, 0 };
	for ( uint64_t left = mask; left != 0; ) {
		const uint64_t group = BoardModel::GroupOf( left, left & ( ~left + 1 ) );
		left &= ~group;
		const int size = BoardModel::CountCells( group );
		if ( size >= connectNum ) {
			p.cleared |= group;
			p.count += size;
			p.value += size * weight * kTipWorth;
		} else if ( size >= 2 ) {
			// Groups that are on their way count a little, so that the beam
			// keeps arrangements that a few more cells will finish.
			p.value += size * weight * ( size - 1 );
		}
	}
	return p;
}

void MovePlanner::CountAll( const int8_t color[cwPAZZLE_TIP_NUM], const Rules &rules, Parts &parts ) {
	BoardModel::ColourMasks( color, parts.masks );
	for ( int c = 0; c < BoardModel::kMaskColours; ++c ) {
		parts.part[c] = CountColour( parts.masks[c], Weight( rules, c ), rules.connectNum );
	}
}

MovePlanner::Outcome MovePlanner::Finish( const int8_t color[cwPAZZLE_TIP_NUM], const Parts &parts, const Rules &rules ) {
	Outcome out;
	uint64_t clearedMask = 0;
	for ( const ColourPart &p : parts.part ) {
		clearedMask |= p.cleared;
		out.cleared += p.count;
		out.value += p.value;
	}
	if ( clearedMask == 0 ) {
		return out;
	}
	int8_t board[cwPAZZLE_TIP_NUM];
	std::memcpy( board, color, sizeof( board ) );
	for ( int link = 1;; ++link ) {
		++out.links;
		// The board's gravity; the columns refill from above with tips the
		// bot cannot know.
		BoardModel::Collapse( board, clearedMask );
		if ( link >= kMaxLinks ) {
			break;
		}
		uint64_t masks[BoardModel::kMaskColours];
		BoardModel::ColourMasks( board, masks );
		clearedMask = 0;
		for ( int c = 0; c < BoardModel::kMaskColours; ++c ) {
			const int weight = Weight( rules, c );
			for ( uint64_t left = masks[c]; left != 0; ) {
				const uint64_t group = BoardModel::GroupOf( left, left & ( ~left + 1 ) );
				left &= ~group;
				const int size = BoardModel::CountCells( group );
				if ( size >= rules.connectNum ) {
					clearedMask |= group;
					out.cleared += size;
					out.value += size * weight * ( kTipWorth + kLinkBonus * link );
				}
			}
		}
		if ( clearedMask == 0 ) {
			break;
		}
	}
	return out;
}

MovePlanner::Outcome MovePlanner::Evaluate( const int8_t color[cwPAZZLE_TIP_NUM], const Rules &rules ) {
	Parts parts;
	CountAll( color, rules, parts );
	return Finish( color, parts, rules );
}

uint64_t MovePlanner::Hash( const int8_t color[cwPAZZLE_TIP_NUM], int held ) {
	uint64_t h = 1469598103934665603ull;
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		h = ( h ^ static_cast<uint8_t>( color[r] + 2 ) ) * 1099511628211ull;
	}
	return ( h ^ static_cast<uint64_t>( held ) ) * 1099511628211ull;
}

void MovePlanner::Start( const Board &board, const Rules &rules ) {
	m_rules = rules;
	std::memcpy( m_movable, board.movable, sizeof( m_movable ) );
	m_beam.clear();
	m_steps.clear();
	ForgetSeen();
	m_level = 0;
	m_best = Evaluate( board.color, rules );
	m_bestPath.clear();
	for ( int s = 0; s < cwPAZZLE_TIP_NUM; ++s ) {
		if ( !board.movable[s] || board.color[s] < 0 ) {
			continue;
		}
		Node n;
		std::memcpy( n.color, board.color, sizeof( n.color ) );
		CountAll( n.color, rules, n.parts );
		n.held = static_cast<int8_t>( s );
		n.previous = -1;
		m_steps.push_back( Step{ n.held, -1 } );
		n.parent = static_cast<int>( m_steps.size() ) - 1;
		n.value = m_best.value;
		n.hash = Hash( n.color, s );
		m_beam.push_back( n );
		MarkSeen( n.hash );
	}
	m_done = m_beam.empty();
}

void MovePlanner::Consider( const Node &from, int cell ) {
	int8_t color[cwPAZZLE_TIP_NUM];
	std::memcpy( color, from.color, sizeof( color ) );
	std::swap( color[from.held], color[cell] );
	const uint64_t hash = Hash( color, cell );
	if ( Seen( hash ) ) {
		return;
	}
	m_next.push_back( from );
	Node &n = m_next.back();
	std::memcpy( n.color, color, sizeof( color ) );
	n.hash = hash;
	n.previous = from.held;
	n.held = static_cast<int8_t>( cell );
	m_steps.push_back( Step{ n.held, from.parent } );
	n.parent = static_cast<int>( m_steps.size() ) - 1;
	// Only the two colours that changed cells are counted again; two tips of
	// one colour trading places change no mask and no count.
	const int a = n.color[from.held];
	const int b = n.color[cell];
	if ( a != b ) {
		const uint64_t both = ( uint64_t( 1 ) << from.held ) | ( uint64_t( 1 ) << cell );
		for ( const int c : { a, b } ) {
			if ( c >= 0 && c < BoardModel::kMaskColours ) {
				n.parts.masks[c] ^= both;
				n.parts.part[c] = CountColour( n.parts.masks[c], Weight( m_rules, c ), m_rules.connectNum );
			}
		}
	}
	// Every cell entered costs a frame of the move time.
	n.value = Finish( n.color, n.parts, m_rules ).value - ( m_level + 1 );
}

bool MovePlanner::Deepen() {
	if ( m_done ) {
		return true;
	}
	m_next.clear();
	for ( const Node &node : m_beam ) {
		const int x = CellColumn( node.held );
		const int y = CellRow( node.held );
		const int near[4] = { x > 0 ? node.held - 1 : -1, x < cwPAZZLE_TIP_X_NUM - 1 ? node.held + 1 : -1,
			y > 0 ? node.held - cwPAZZLE_TIP_X_NUM : -1, y < cwPAZZLE_TIP_X_NUM - 1 ? node.held + cwPAZZLE_TIP_X_NUM : -1 };
		for ( const int cell : near ) {
			if ( cell >= 0 && cell != node.previous && m_movable[cell] ) {
				Consider( node, cell );
			}
		}
	}
	KeepBest();
	++m_level;
	m_done = m_beam.empty() || m_level >= m_depth;
	return m_done;
}

void MovePlanner::KeepBest() {
	// The nodes stay where they are; their order is sorted. The comparisons,
	// and so the order, are those of sorting the nodes themselves.
	m_order.resize( m_next.size() );
	for ( size_t i = 0; i < m_order.size(); ++i ) {
		m_order[i] = static_cast<int>( i );
	}
	std::sort( m_order.begin(), m_order.end(), [this]( int i, int j ) {
		const Node &a = m_next[i];
		const Node &b = m_next[j];
		return a.value != b.value ? a.value > b.value : a.hash < b.hash;
	} );
	m_beam.clear();
	for ( const int i : m_order ) {
		const Node &n = m_next[i];
		if ( static_cast<int>( m_beam.size() ) >= m_width ) {
			break;
		}
		if ( !m_beam.empty() && m_beam.back().hash == n.hash ) {
			continue;
		}
		m_beam.push_back( n );
		MarkSeen( n.hash );
		RecordIfBest( n );
	}
}

void MovePlanner::RecordIfBest( const Node &node ) {
	if ( node.value <= m_best.value ) {
		return;
	}
	m_best = Evaluate( node.color, m_rules );
	m_best.value = node.value;
	m_bestPath.clear();
	for ( int i = node.parent; i >= 0; i = m_steps[i].parent ) {
		m_bestPath.push_back( m_steps[i].cell );
	}
	std::reverse( m_bestPath.begin(), m_bestPath.end() );
}
