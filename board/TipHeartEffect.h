#pragma once
// Hearts bubbling up around a frozen tip. The board runs its step and moves
// its centre with the tip; every heart that has faded out is rolled again.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class TipHeartEffect : public eng::Layer {
public:
	static constexpr int kHeartNum = 10;

	bool Init() override;
	// One step: every heart that has faded out is rolled again.
	void Update( float dt ) override;

	void setEffectCenterPos( const eng::Vec2 &p ) { m_Center = p; }
	const eng::Vec2 &GetCenter() const { return m_Center; }
	const eng::Sprite *GetHeart( int i ) const { return m_Heart[i]; }

private:
	void RollHeart( int i, float size );

	eng::Vec2 m_Center;
	eng::Sprite *m_Heart[kHeartNum] = {};
};
