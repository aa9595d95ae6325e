#pragma once
// The game-clear announcement: the text drops in flipping, with sparkles
// around it for as long as the layer lives. Removed with the game.

#include "engine/Layer.h"

namespace eng { class Sprite; }

class StageClearControl : public eng::Layer {
public:
	static constexpr int kSparkleSlots = 10;

	bool Init() override;
	void Update( float dt ) override;

	bool IsReady() const { return m_Ready; }
	int GetSparkleMask() const { return m_SparkleMask; }

private:
	eng::Sprite *m_Text = nullptr;
	eng::Sprite *m_Sparkles[kSparkleSlots] = {};
	int m_SparkleMask = 0;
	int m_SparkleWait = 0;
	bool m_Ready = false;
};
