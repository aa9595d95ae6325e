#pragma once
// A burst of stars for the all-clear notice: five rings of six stars fly out
// from a centre, spinning ever slower while they grow and fade. With its
// create flag off it is an empty layer. Centre, colour type and create flag
// are set before Init.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class StarEffect : public eng::Layer {
public:
	static constexpr int kRingNum = 5;
	static constexpr int kStarNum = 6;

	bool Init() override;
	void Update( float dt ) override;

	void setEffectCenterPos( const eng::Vec2 &p ) { m_Center = p; }
	void setEffectColorType( int type ) { m_ColorType = type; }
	void CreateFlag( bool on ) { m_CreateFlag = on; }

	const eng::Vec2 &GetCenter() const { return m_Center; }
	// Star j of ring i, or null for the rings that are never shown.
	eng::Sprite *GetStar( int ring, int j ) const { return m_Star[ring][j]; }
	float GetSpinAngle() const { return m_SpinAngle; }

protected:
	// Turns each star by its spin: only a drawn frame needs it.
	void Draw( eng::RenderList &list, const eng::Affine &nodeToWorld ) const override;

private:
	eng::Vec2 m_Center;
	int m_ColorType = 0;
	bool m_CreateFlag = false;
	eng::Sprite *m_Star[kRingNum][kStarNum] = {};
	eng::Vec2 m_StarPos[kRingNum][kStarNum];
	eng::Vec2 m_StarVel[kRingNum][kStarNum];
	float m_SpinAngle = 0.0f;
	float m_Spin = 5.0f;
	bool m_Moved = false; // an update ran: until then the stars are unturned
};
