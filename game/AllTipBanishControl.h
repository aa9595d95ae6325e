#pragma once
// The all-clear announcement: the text zooms in, shakes, sparkles and fades
// while five star bursts fly out around it.

#include "engine/Layer.h"
#include "game/NoticeState.h"
#include "game/SparkleSlots.h"

namespace eng {
class Sprite;
}
class StarEffect;

class AllTipBanishControl : public eng::Layer {
public:
	static constexpr int kSparkleSlots = 20;

	AllTipBanishControl();

	bool Init() override;
	void Update( float dt ) override;

	// 0 zooming in, 1 shaking, 2 acknowledged by the scene, 3 finished.
	int GetBanishState() const { return m_BanishState; }
	void SetBanishState( int state ) { m_BanishState = state; }

	int GetSparkleMask() const { return m_Sparkles.GetMask(); }
	static constexpr int kStarBursts = 5;
	StarEffect *GetStars( int i ) const { return m_Stars[i]; }

private:
	void ShowFrame();
	void StartShake();
	void CreateStars();
	void RemoveStars();

	eng::Sprite *m_Text = nullptr;
	StarEffect *m_Stars[kStarBursts] = {};
	SparkleSlots m_Sparkles;
	int m_SparkleWait = 0;
	int m_BanishState = kNoticeRunning;
	int m_Frame = 0;
	int m_FrameWait = 0;
};
