/*
 * Declares the panel as one layer that holds a fixed set of sprites for eight colours and hides
 * those not in play. Init has to run before the getters are of use, since the sprite pointers are
 * null until then. After that Update polls GameData, brings the numbers up to date and advances
 * the stage draw by at most one state a frame.
 */
#pragma once
// The stage quota panel at the top right: each colour's remaining quota and
// the connection count. Its stage-draw step paces the stage intro and outro
// through GameData::sm_StageDrawState and owns the normal mode's level-up.

#include "engine/Layer.h"
#include "engine/Math.h"

namespace eng {
class Sprite;
}

class GameNorma : public eng::Layer {
public:
	static constexpr int kColours = 8;
	static constexpr int kQuotaDigits = 3;
	static constexpr int kMaxShownQuota = 999;

	bool Init() override;
	void Update( float dt ) override;

	void NormaBanishUpdate();
	void NormaStageUpdate();

	// The getters check no range: colours run 0 to 7 and quota places 0 to 2, the ones first.
	const eng::Sprite *GetIcon( int colour ) const { return m_Icons[colour]; }
	const eng::Sprite *GetGrayIcon( int colour ) const { return m_GrayIcons[colour]; }
	const eng::Sprite *GetNormaDigit( int colour, int j ) const { return m_NormaDigits[colour][j]; }
	const eng::Sprite *GetConnectDigit() const { return m_ConnectDigit; }
	const eng::Sprite *GetBottomStageDigit( int j ) const { return m_BottomStageDigits[j]; }

private:
	void BuildFrame();
	void BuildContent();
	void StageDrawStep();
	void QuotaDisplay();
	void BottomStageDisplay();
	void StartIntro();
	void SlideContent( bool in );
	void ResetSlid( eng::Sprite *sprite, const eng::Vec2 &rest );
	void ShowQuota( int colour, int quota );

	eng::Sprite *m_Back = nullptr;
	eng::Sprite *m_NormaText = nullptr;
	eng::Sprite *m_NormaTitle = nullptr;
	eng::Sprite *m_ConnectDigit = nullptr;
	eng::Sprite *m_StageLabel = nullptr;
	eng::Sprite *m_StageDigits[2] = {};
	eng::Sprite *m_Icons[kColours] = {};
	eng::Sprite *m_GrayIcons[kColours] = {};
	eng::Sprite *m_NormaDigits[kColours][kQuotaDigits] = {};
	eng::Sprite *m_BottomStageLabel = nullptr;
	eng::Sprite *m_BottomStageDigits[2] = {};
	// The values last drawn; -1 marks one that must be drawn afresh.
	int m_ShownConnect = 0;
	int m_ShownStage = 0;
	int m_ShownNorma[kColours] = {};
	// Rest positions in design units, not points.
	eng::Vec2 m_NormaPos = eng::Vec2( 255.0f, 460.0f );
	eng::Vec2 m_StagePos = eng::Vec2( 260.0f, 480.0f );
};
