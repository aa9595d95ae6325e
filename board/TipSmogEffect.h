#pragma once
// A puff of smoke on a tip that a ring recoloured: it swells and fades in a
// fifth of a second. The board removes it once it has faded.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class TipSmogEffect : public eng::Layer {
public:
	bool Init() override;

	void setEffectCenterPos( const eng::Vec2 &p ) { m_Center = p; }
	// The puff's opacity; 0 once it has faded.
	int getEffectOpacity() const;
	const eng::Sprite *GetPuff() const { return m_Puff; }

private:
	eng::Vec2 m_Center;
	eng::Sprite *m_Puff = nullptr;
};
