#pragma once
// The time-up display put up by the scene when the credits are gone: the
// text falls in and bounces to rest over a shaded board.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class TimeUpControl : public eng::Layer {
public:
	bool Init() override;
	void Update( float dt ) override;

	const eng::Sprite *GetText() const { return m_Text; }

private:
	eng::Sprite *m_Text = nullptr;
	eng::Sprite *m_Shade = nullptr;
	float m_Speed = 0.0f;
	float m_Y = 0.0f;
	float m_Floor = 0.0f;
};
