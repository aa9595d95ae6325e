#pragma once
// The game-clear announcement: the text drops in flipping, with sparkles
// around it for as long as the layer lives. Removed with the game.

#include "engine/Layer.h"
#include "game/SparkleSlots.h"

namespace eng {
class Sprite;
}

class StageClearControl : public eng::Layer {
public:
	static constexpr int kSparkleSlots = 10;

	StageClearControl();

	// The level just cleared was the last of its difficulty: the whole game is won.
	static bool IsFinalLevel();

	bool Init() override;
	void Update( float dt ) override;

	bool IsReady() const { return m_Ready; }
	int GetSparkleMask() const { return m_Sparkles.GetMask(); }
	const eng::Sprite *GetText() const { return m_Text; }

private:
	eng::Sprite *m_Text = nullptr;
	SparkleSlots m_Sparkles;
	int m_SparkleWait = 0;
	bool m_Ready = false;
};
