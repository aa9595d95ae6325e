#pragma once
// The let's-go call before a stage's play starts. The board polls two flags:
// go (the text has reached full opacity: the sparkles start) and start (the
// text has faded out: the notice can go).

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class LetsgoControl : public eng::Layer {
public:
	bool Init() override;
	void Update( float dt ) override;

	bool getGoFlag() const { return m_GoFlag; }
	bool getStartFlag() const { return m_StartFlag; }
	const eng::Sprite *GetText() const { return m_Text; }

private:
	eng::Sprite *m_Text = nullptr;
	bool m_GoFlag = false;
	bool m_StartFlag = false;
};
