#pragma once
// The root of a tree that the director runs. Its content size is the visible size.

#include "engine/Node.h"

namespace eng {

class Scene : public Node {
public:
	bool Init() override;
};

} // namespace eng
