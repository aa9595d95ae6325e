#pragma once
// The combo announcement for a chain of two or more clears.

#include "engine/Layer.h"
#include "game/NoticeState.h"

namespace eng {
class Sprite;
}

class ComboBanishControl : public eng::Layer {
public:
	bool Init() override;
	void Update( float dt ) override;

	// 0 hopping, 1 fading, 2 acknowledged by the scene, 3 finished.
	int GetBanishState() const { return m_BanishState; }
	void SetBanishState( int state ) { m_BanishState = state; }

private:
	eng::Sprite *m_ComboText = nullptr;
	eng::Sprite *m_ComboDigits[2] = {};
	int m_Combo = 0;
	int m_BanishState = kNoticeRunning;
};
