#pragma once
// The board's background square and the frame bars above and below it. Its
// background sprite's bounding box is the board rectangle the tips are laid
// out in.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class PazzleBackbase : public eng::Layer {
public:
	bool Init() override;

	// Lower-left and upper-right corners of the background sprite's box.
	eng::Vec2 BackbaseMinPos() const;
	eng::Vec2 BackbaseMaxPos() const;
	eng::Sprite *BackbaseHitbox() const { return m_Background; }
	// Removes the background sprite; returns 1.
	int Release();

private:
	eng::Rect BoardRect() const;

	eng::Sprite *m_Background = nullptr;
};
