#pragma once
// The notice shown while a board on which no colour can connect is replaced:
// "no more groups" and "shuffle" over a shade. The board polls the start
// flag, set once the first text has faded out.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class ShuffleControl : public eng::Layer {
public:
	bool Init() override;
	void Update( float dt ) override;

	bool getGoFlag() const { return m_GoFlag; }
	bool getStartFlag() const { return m_StartFlag; }

private:
	eng::Sprite *m_NoneText = nullptr;
	eng::Sprite *m_ShuffleText = nullptr;
	eng::Sprite *m_Shade = nullptr;
	bool m_GoFlag = false;
	bool m_StartFlag = false;
};
