#pragma once
// The puzzle board as the game layer sees it: a layer that owns the board's
// background and the tip control, which owns the tips and the rules of play.
// The game layer creates it, reads its score every frame and releases it;
// everything else the board says goes through GameData.

#include "engine/Layer.h"

class PazzleBackbase;
class PazzleTipControl;
class PazzleTip;

class PazzleMain : public eng::Layer {
public:
	bool Init() override;
	void Update( float dt ) override;

	// Tears the tip control and the backbase down; returns 1.
	int Release();
	int getScore() const;

	// The layer with the tips and the rules, or null once released.
	PazzleTip *GetPazzleTip() const;

private:
	PazzleBackbase *m_Backbase = nullptr;
	PazzleTipControl *m_TipControl = nullptr;
};
