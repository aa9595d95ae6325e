#pragma once
// The stage-clear announcement: the text pops up, hops off the bottom, and a
// shade dims the board meanwhile.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class ClearControl : public eng::Layer {
public:
	bool Init() override;
	void Update( float dt ) override;

	// True once the text's last hop has ended.
	bool getOutFlag() const { return m_OutFlag; }

private:
	eng::Sprite *m_Text = nullptr;
	eng::Sprite *m_Shade = nullptr;
	bool m_OutFlag = false;
};
