#pragma once
// The all-clear announcement: the text zooms in, shakes, sparkles and fades.

#include "engine/Layer.h"

namespace eng { class Sprite; }

class AllTipBanishControl : public eng::Layer {
public:
	static constexpr int kStars = 5;
	static constexpr int kSparkleSlots = 20;

	bool Init() override;
	void Update( float dt ) override;

	// 0 zooming in, 1 shaking, 2 acknowledged by the scene, 3 finished.
	int GetBanishState() const { return m_BanishState; }
	void SetBanishState( int state ) { m_BanishState = state; }

private:
	eng::Sprite *m_Text = nullptr;
	eng::Layer *m_Stars[kStars] = {};
	eng::Sprite *m_Sparkles[kSparkleSlots] = {};
	int m_SparkleMask = 0;
	int m_SparkleWait = 0;
	int m_BanishState = 0;
	int m_Frame = 0;
	int m_FrameWait = 0;
};
