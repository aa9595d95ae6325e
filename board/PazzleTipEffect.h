#pragma once
// A burst of sparks: five rings of sixteen sparks that fly out from a centre,
// sink and fade. With its create flag off it is an empty layer; the board
// makes one of those for every cleared tip, and real bursts for the sparkles
// of the let's-go notice. Centre, colour type and create flag are set before
// Init.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class PazzleTipEffect : public eng::Layer {
public:
	static constexpr int kRingNum = 5;
	static constexpr int kSparkNum = 16;

	bool Init() override;
	void Update( float dt ) override;

	void setEffectCenterPos( const eng::Vec2 &p ) { m_Center = p; }
	void setEffectColorType( int type ) { m_ColorType = type; }
	void CreateFlag( bool on ) { m_CreateFlag = on; }

	const eng::Vec2 &GetCenter() const { return m_Center; }
	// The spark j of ring i, or null for the ring that is never shown.
	eng::Sprite *GetSpark( int ring, int j ) const { return m_Spark[ring][j]; }

protected:
	// Turns each spark away from the centre: only a drawn frame needs it.
	void Draw( eng::RenderList &list, const eng::Affine &nodeToWorld ) const override;

private:
	eng::Vec2 m_Center;
	int m_ColorType = 0;
	bool m_CreateFlag = false;
	eng::Sprite *m_Spark[kRingNum][kSparkNum] = {};
	eng::Vec2 m_SparkPos[kRingNum][kSparkNum];
	eng::Vec2 m_SparkVel[kRingNum][kSparkNum];
	float m_Fall = 0.0f;
	bool m_Moved = false; // an update ran: until then the sparks are unturned
};
