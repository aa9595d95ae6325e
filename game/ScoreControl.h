#pragma once
// The score board at the top right. It is also the route by which the
// board's score reaches GameData every frame.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class ScoreControl : public eng::Layer {
public:
	static constexpr int kDigits = 10;
	static constexpr int kCommas = 3;

	bool Init() override;
	void Update( float dt ) override;

	void setScore( int score );
	int GetShownScore() const { return m_ShownScore; }
	const eng::Sprite *GetDigit( int i ) const { return m_ScoreDigits[i]; }
	const eng::Sprite *GetComma( int k ) const { return m_Commas[k]; }

private:
	eng::Sprite *m_Board = nullptr;
	eng::Sprite *m_ScoreDigits[kDigits] = {};
	eng::Sprite *m_Commas[kCommas] = {};
	int m_ShownDigit[kDigits] = {};
	int m_Score = 0;
	int m_ShownScore = -1;
};
