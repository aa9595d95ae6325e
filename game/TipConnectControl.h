#pragma once
// The first child of the game layer. It draws nothing; its creation only
// refreshes the design-to-screen factors that the layers after it use.

#include "engine/Layer.h"

class TipConnectControl : public eng::Layer {
public:
	bool Init() override;
	void Update( float dt ) override;

private:
	float m_WidthMag = 1.0f;
	float m_HeightMag = 1.0f;
};
