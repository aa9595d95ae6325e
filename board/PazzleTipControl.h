#pragma once
// Holds the tip layer: hands it the board corners before it is built, so the
// tips are placed from them, and forwards the score.

#include "engine/Layer.h"

class PazzleTip;

class PazzleTipControl : public eng::Layer {
public:
	bool Init() override;
	void Update( float dt ) override;

	void BackbaseMinPos( const eng::Vec2 &p ) { m_BoardMin = p; }
	void BackbaseMaxPos( const eng::Vec2 &p ) { m_BoardMax = p; }
	// Releases and removes the tip layer; returns 1.
	int Release();
	int getScore() const;

	PazzleTip *GetPazzleTip() const { return m_PazzleTip; }

private:
	eng::Vec2 m_BoardMin;
	eng::Vec2 m_BoardMax;
	PazzleTip *m_PazzleTip = nullptr;
};
