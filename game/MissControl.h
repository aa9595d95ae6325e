#pragma once
// The miss announcement: the text falls, bounces once, spins and fades.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class MissControl : public eng::Layer {
public:
	bool Init() override;
	void Update( float dt ) override;

	// Its step: falling, bounced, resting, then finished for the scene to remove it.
	enum MissStep { kFalling = 0,
		kBounced = 1,
		kResting = 2,
		kFinished = 3 };
	int getMissState() const { return m_MissState; }

private:
	eng::Sprite *m_Text = nullptr;
	eng::Sprite *m_Shade = nullptr;
	float m_Speed = 0.0f;
	float m_Y = 0.0f;
	float m_Floor = 0.0f;
	int m_MissState = 0;
	int m_SoundWait = 0;
};
