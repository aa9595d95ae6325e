#pragma once
// One-by-one touch dispatch. Touch events queued by the platform are
// delivered at the start of the next frame, before its updates.

#include "engine/Touch.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

class Layer;

class TouchDispatcher {
public:
	void AddHandler( Layer *layer, int priority );
	void RemoveHandler( Layer *layer );

	void Queue( TouchPhase phase, int id, const Vec2 &location );
	// Told of every touch as it is queued, whoever queues it (the platform
	// records the run's input with it); empty for none.
	using QueueListener = std::function<void( TouchPhase phase, int id, const Vec2 &location )>;
	void SetQueueListener( QueueListener listener ) { m_listener = std::move( listener ); }
	// Delivers everything queued since the last call.
	void Dispatch();
	// Ends every claimed touch with a cancel (the app left the foreground).
	void CancelAll();

private:
	struct Handler {
		Layer *layer;
		int priority;
		unsigned order;
	};
	struct Claim {
		int id;
		Layer *layer;
		Touch touch;
	};
	struct Event {
		TouchPhase phase;
		int id;
		Vec2 location;
	};

	void Deliver( const Event &e );
	Claim *FindClaim( int id );

	std::vector<Handler> m_handlers; // sorted by priority, then order
	std::vector<Claim> m_claims;
	std::vector<Event> m_queue;
	unsigned m_nextOrder = 0;
	QueueListener m_listener;
};

} // namespace eng
