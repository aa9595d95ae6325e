#pragma once
// The game's one yes/no dialog. It asks whether to save the progress (0),
// whether to continue the saved game (1) or whether to quit (2). Menus never
// touch it: they post the question number and the request flag in GameData,
// the master scene opens and closes the window, and the answer comes back
// through GameData::GetInfoAnser().

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class InfoWindow : public eng::Layer {
public:
	static constexpr int kScoreDigits = 10;
	static constexpr int kStageDigits = 2;
	static constexpr int kMaxScoreShown = 99999999;

	bool Init() override;
	void Update( float dt ) override;
	bool TouchBegan( const eng::Touch &touch ) override;
	void TouchEnded( const eng::Touch &touch ) override;

	void InfoWindowOpen( int number );
	void InfoWindowClose();

	int GetAnswerState() const { return m_AnswerState; }
	bool IsClosing() const { return m_Closing; }
	const eng::Sprite *GetWindowSprite() const { return m_WindowSprite; }
	const eng::Sprite *GetTextSprite() const { return m_TextSprite; }
	const eng::Sprite *GetCautionSprite() const { return m_CautionSprite; }
	const eng::Sprite *GetYesButton() const { return m_YesButton; }
	const eng::Sprite *GetNoButton() const { return m_NoButton; }
	const eng::Sprite *GetDifficultySprite() const { return m_DifficultySprite; }
	const eng::Sprite *GetStageLabel() const { return m_StageLabel; }
	const eng::Sprite *GetScoreDigit( int i ) const { return m_ScoreDigits[i]; }
	const eng::Sprite *GetStageDigit( int j ) const { return m_StageDigits[j]; }

private:
	void CreateSprites( int number );
	void ShowDigits( eng::Sprite *const *digits, int count, int value );
	// The sprites that open and close with the window, except the dimmer.
	int GatherScaled( eng::Sprite **out ) const;
	bool FadePressed( eng::Sprite *button );
	void RemoveSprites();

	eng::Sprite *m_WindowSprite = nullptr;
	eng::Sprite *m_TextSprite = nullptr;
	eng::Sprite *m_DimSprite = nullptr;
	eng::Sprite *m_CautionSprite = nullptr;
	eng::Sprite *m_YesButton = nullptr;
	eng::Sprite *m_NoButton = nullptr;
	eng::Sprite *m_StageLabel = nullptr;
	eng::Sprite *m_ScoreLabel = nullptr;
	eng::Sprite *m_DifficultyLabel = nullptr;
	eng::Sprite *m_StageDigits[kStageDigits] = {};
	eng::Sprite *m_ScoreDigits[kScoreDigits] = {};
	eng::Sprite *m_DifficultySprite = nullptr;
	int m_TextNumber = 0;
	float m_DimOpacity = 0.0f;
	bool m_Closing = false;
	int m_TouchType = 0; // 0 none, 1 yes, 2 no
	int m_AnswerState = 0; // 0 waiting, 1 yes pressed, 2 no pressed, 3 yes handled, 4 no handled
	int m_FadeAlpha = 255;
};
