#pragma once
// Steps every running action of every running node once per frame, in the
// order in which the nodes first got an action. Finished actions are
// deleted after their last step.

#include <cstddef>
#include <vector>

namespace eng {

class Node;

class ActionManager {
public:
	void Step( float dt );
	void Track( Node *node );
	void Forget( Node *node );

private:
	std::vector<Node *> m_nodes;
	bool m_stepping = false;
	bool m_dirty = false;
};

} // namespace eng
