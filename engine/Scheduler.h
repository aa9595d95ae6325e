#pragma once
// Per-frame updates, run in the order in which they were scheduled. A node
// scheduled during a pass first runs on the next frame; a node unscheduled
// during a pass is skipped from then on. Only nodes in the running scene run.

#include <cstddef>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
	void Schedule( Node *node );
	void Unschedule( Node *node );
	void Update( float dt );
	size_t Count() const;

private:
	std::vector<Node *> m_nodes;
	bool m_updating = false;
	bool m_dirty = false;
};

} // namespace eng
