#pragma once
// The credit counter at the top left. A new run starts with three credits;
// a game that continues a cleared run keeps its count.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class CreditControl : public eng::Layer {
public:
	bool Init() override;
	void Update( float dt ) override;

	int GetShownCredit() const { return m_ShownCredit; }
	const eng::Sprite *GetDigit() const { return m_Digit; }
	const eng::Sprite *GetOldDigit() const { return m_OldDigit; }

private:
	eng::Sprite *m_Icon = nullptr;
	eng::Sprite *m_Times = nullptr;
	eng::Sprite *m_Digit = nullptr;
	eng::Sprite *m_OldDigit = nullptr;
	int m_ShownCredit = 0;
};
