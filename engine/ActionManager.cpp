/*
 * Runs the actions of the tracked nodes. Slots given up during a pass are set to null and removed
 * after it, so positions stay valid while the list is walked.
 */
#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Node.h"

#include <algorithm>

namespace eng {

// Doesn't look for duplicates: a node entered twice would be stepped twice a frame.
void ActionManager::Track( Node *node ) {
	m_nodes.push_back( node );
}

void ActionManager::Forget( Node *node ) {
	auto it = std::find( m_nodes.begin(), m_nodes.end(), node );
	if ( it == m_nodes.end() ) {
		return;
	}
	if ( m_stepping ) {
		*it = nullptr;
		m_dirty = true;
	} else {
		m_nodes.erase( it );
	}
}

void ActionManager::Step( float dt ) {
	m_stepping = true;
	// An index and a fresh size each round keep the loop valid if a step adds nodes to the list.
	for ( size_t i = 0; i < m_nodes.size(); ++i ) {
		Node *node = m_nodes[i];
		if ( node == nullptr || !node->IsRunning() ) {
			continue;
		}
		std::vector<Action *> &actions = node->m_actions;
		for ( size_t k = 0; k < actions.size(); ) {
			Action *a = actions[k];
			if ( a->Step( dt ) >= 0.0f ) {
				delete a;
				// The next action slides into position k, so k must not advance.
				actions.erase( actions.begin() + static_cast<long>( k ) );
			} else {
				++k;
			}
		}
		// A node without actions leaves the list, so it only holds busy
		// nodes; checked here, while the node is at hand.
		if ( actions.empty() ) {
			node->m_inActionList = false;
			m_nodes[i] = nullptr;
			m_dirty = true;
		}
	}
	m_stepping = false;
	if ( m_dirty ) {
		m_nodes.erase( std::remove( m_nodes.begin(), m_nodes.end(), nullptr ), m_nodes.end() );
		m_dirty = false;
	}
}

} // namespace eng
