#pragma once
// The big stage title shown while the quota panel plays a stage's intro.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class StageControl : public eng::Layer {
public:
	bool Init() override;
	void Update( float dt ) override;

	// True once the title has faded out.
	bool getOutFlag() const { return m_OutFlag; }

private:
	eng::Sprite *m_Title = nullptr;
	eng::Sprite *m_TitleDigits[2] = {};
	bool m_OutFlag = false;
};
