#pragma once
// One drifting pepper flake of the final celebration; the scene keeps a set.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class PeperStorm : public eng::Layer {
public:
	bool Init() override;
	void Update( float dt ) override;

	void SetPeperPos( const eng::Vec2 &pos );
	// (centre.x + r cos a, centre.y - r sin a).
	static eng::Vec2 CirclePosition( const eng::Vec2 &centre, float radius, float angle );

	const eng::Sprite *GetFlake() const { return m_Flake; }

private:
	void NewLook();

	eng::Sprite *m_Flake = nullptr;
	float m_Drift = 0.0f;
	float m_SpinX = 0.0f;
	float m_SpinY = 0.0f;
};
