#include "engine/TouchDispatcher.h"

#include "engine/Layer.h"

#include <algorithm>

namespace eng {

void TouchDispatcher::AddHandler( Layer *layer, int priority ) {
	RemoveHandler( layer );
	const Handler h{ layer, priority, m_nextOrder++ };
	auto it = std::upper_bound( m_handlers.begin(), m_handlers.end(), h, []( const Handler &a, const Handler &b ) {
		return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
	} );
	m_handlers.insert( it, h );
}

void TouchDispatcher::RemoveHandler( Layer *layer ) {
	m_handlers.erase( std::remove_if( m_handlers.begin(), m_handlers.end(),
						  [layer]( const Handler &h ) { return h.layer == layer; } ),
		m_handlers.end() );
	// A claimed touch of a layer that went away ends with it.
	for ( Claim &c : m_claims ) {
		if ( c.layer == layer ) {
			c.layer = nullptr;
		}
	}
}

void TouchDispatcher::Queue( TouchPhase phase, int id, const Vec2 &location ) {
	m_queue.push_back( Event{ phase, id, location } );
	if ( m_listener ) {
		m_listener( phase, id, location );
	}
}

TouchDispatcher::Claim *TouchDispatcher::FindClaim( int id ) {
	for ( Claim &c : m_claims ) {
		if ( c.id == id ) {
			return &c;
		}
	}
	return nullptr;
}

void TouchDispatcher::Dispatch() {
	// Handlers may queue nothing, but they may add or remove handlers.
	std::vector<Event> events;
	events.swap( m_queue );
	for ( const Event &e : events ) {
		Deliver( e );
	}
}

void TouchDispatcher::Deliver( const Event &e ) {
	if ( e.phase == TouchPhase::Began ) {
		// A new touch with an id still held (a lost release) ends the old one first.
		if ( FindClaim( e.id ) != nullptr ) {
			Deliver( Event{ TouchPhase::Cancelled, e.id, e.location } );
		}
		Touch t;
		t.id = e.id;
		t.location = t.previous = t.start = e.location;
		const std::vector<Handler> snapshot = m_handlers;
		for ( const Handler &h : snapshot ) {
			const bool stillThere = std::any_of( m_handlers.begin(), m_handlers.end(),
				[&h]( const Handler &x ) { return x.layer == h.layer && x.order == h.order; } );
			if ( !stillThere ) {
				continue;
			}
			if ( h.layer->TouchBegan( t ) ) {
				// A layer that removed itself while claiming swallows the
				// touch but hears nothing more of it.
				const bool kept = std::any_of( m_handlers.begin(), m_handlers.end(),
					[&h]( const Handler &x ) { return x.layer == h.layer; } );
				m_claims.push_back( Claim{ e.id, kept ? h.layer : nullptr, t } );
				break;
			}
		}
		return;
	}
	Claim *c = FindClaim( e.id );
	if ( c == nullptr ) {
		return;
	}
	c->touch.previous = c->touch.location;
	c->touch.location = e.location;
	const Touch t = c->touch;
	Layer *layer = c->layer;
	if ( e.phase != TouchPhase::Moved ) {
		m_claims.erase( m_claims.begin() + ( c - m_claims.data() ) );
	}
	if ( layer == nullptr ) {
		return;
	}
	switch ( e.phase ) {
		case TouchPhase::Moved:
			layer->TouchMoved( t );
			break;
		case TouchPhase::Ended:
			layer->TouchEnded( t );
			break;
		case TouchPhase::Cancelled:
			layer->TouchCancelled( t );
			break;
		case TouchPhase::Began:
			break;
	}
}

void TouchDispatcher::CancelAll() {
	while ( !m_claims.empty() ) {
		const Claim c = m_claims.front();
		Deliver( Event{ TouchPhase::Cancelled, c.id, c.touch.location } );
	}
}

} // namespace eng
