/*
 * Updates the scheduled nodes that are running, in list order. It holds plain pointers, so a node
 * must be unscheduled before it is destroyed.
 */
#include "engine/Scheduler.h"

#include "engine/Node.h"

#include <algorithm>

namespace eng {

void Scheduler::Schedule( Node *node ) {
	m_nodes.push_back( node );
}

void Scheduler::Unschedule( Node *node ) {
	auto it = std::find( m_nodes.begin(), m_nodes.end(), node );
	if ( it == m_nodes.end() ) {
		return;
	}
	// Erasing here would shift the later nodes under Update's index and skip one, so the slot is
	// emptied and Update removes it after the pass.
	if ( m_updating ) {
		*it = nullptr;
		m_dirty = true;
	} else {
		m_nodes.erase( it );
	}
}

void Scheduler::Update( float dt ) {
	m_updating = true;
	// Nodes scheduled during this pass wait for the next frame.
	const size_t count = m_nodes.size();
	for ( size_t i = 0; i < count; ++i ) {
		Node *node = m_nodes[i];
		if ( node != nullptr && node->IsRunning() ) {
			node->Update( dt );
		}
	}
	m_updating = false;
	if ( m_dirty ) {
		m_nodes.erase( std::remove( m_nodes.begin(), m_nodes.end(), nullptr ), m_nodes.end() );
		m_dirty = false;
	}
}

size_t Scheduler::Count() const {
	return static_cast<size_t>( std::count_if( m_nodes.begin(), m_nodes.end(), []( const Node *n ) { return n != nullptr; } ) );
}

} // namespace eng
