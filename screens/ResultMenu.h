#pragma once
// The results screen: the figures of the run so far (score, stage, longest
// chain, biggest bunch, all-clears and the tips cleared per colour, with
// bars), over a gallery picture picked by level. Its buttons continue the
// run at a checkpoint, return to the title or post the result. The save
// button exists but stays invisible and is never hit-tested.

#include "engine/Layer.h"
#include "ui/PostText.h"

#include <string>

namespace eng {
class Sprite;
}

class ResultMenu : public eng::Layer {
public:
	// Button numbers, as kept in m_TouchType.
	enum Button { kNone = 0,
		kContinue,
		kTitle,
		kSave,
		kTweet };
	// Push index: a pushed button fades out, then the scene reads its choice;
	// the save question and the tweet each last one step.
	enum Push {
		kPushIdle = 0,
		kPushContinueFading = 1,
		kPushTitleFading = 2,
		kPushSaveAsked = 3,
		kPushContinue = 4,
		kPushTitle = 5,
		kPushTweet = 7,
	};

	static const int kColours = 8;
	static const int kCountDigits = 4;
	static const int kScoreDigits = 10;
	static const int kScoreCommas = 3;
	static const int kFrameLines = 34;
	static const int kPostBufferSize = hud::kPostBufferSize;

	bool Init() override;
	void Update( float dt ) override;
	bool TouchBegan( const eng::Touch &touch ) override;
	void TouchEnded( const eng::Touch &touch ) override;

	void menuSetOn( int unused );
	int GetPushIndex() const { return m_PushIndex; }
	static std::string GetBackFileName( int index );
	static void TwitterWrite( const char *text );

	// The post text of the run in the game data, as the tweet button sends it.
	// Never longer than kPostBufferSize - 1 bytes.
	static std::string FormatPostText();
	// Whether the continue button is offered for the run in the game data.
	static bool ContinueOffered();

	// For tests and the screen's dump.
	eng::Sprite *GetButton( int button ) const;
	eng::Sprite *GetBackground() const { return m_Background; }
	eng::Sprite *const *GetScoreDigits() const { return m_ScoreDigit; }
	eng::Sprite *const *GetScoreCommas() const { return m_ScoreComma; }
	eng::Sprite *const *GetCountDigits( int colour ) const { return m_CountDigit[colour]; }
	eng::Sprite *GetColourBar( int colour ) const { return m_ColourBar[colour]; }
	eng::Sprite *const *GetStageDigits() const { return m_StageDigit; }
	eng::Sprite *const *GetComboDigits() const { return m_ComboDigit; }
	eng::Sprite *const *GetLinkDigits() const { return m_LinkDigit; }
	eng::Sprite *const *GetAllClearDigits() const { return m_AllClearDigit; }

private:
	void BuildBackground( int level );
	void BuildButtons();
	void BuildCaptions();
	void BuildColourTable();
	void BuildBigNumbers( int level );
	void BuildFrame();
	void PlaceButtons();

	int m_TouchType = kNone;
	int m_PushIndex = 0;
	int m_FadeAlpha = 255;
	bool m_ContinueOffered = false;
	eng::Sprite *m_ContinueButton = nullptr;
	eng::Sprite *m_TitleButton = nullptr;
	eng::Sprite *m_SaveButton = nullptr;
	eng::Sprite *m_TweetButton = nullptr;
	eng::Sprite *m_ScoreLabel = nullptr;
	eng::Sprite *m_TipIcon[kColours] = {};
	eng::Sprite *m_CountDigit[kColours][kCountDigits] = {};
	eng::Sprite *m_ColourBar[kColours] = {};
	eng::Sprite *m_ScoreDigit[kScoreDigits] = {};
	eng::Sprite *m_ScoreComma[kScoreCommas] = {};
	eng::Sprite *m_Shade = nullptr;
	eng::Sprite *m_StageLabel = nullptr;
	eng::Sprite *m_StageDigit[2] = {};
	eng::Sprite *m_ComboLabel = nullptr;
	eng::Sprite *m_ComboDigit[2] = {};
	eng::Sprite *m_LinkLabel = nullptr;
	eng::Sprite *m_LinkDigit[2] = {};
	eng::Sprite *m_AllClearLabel = nullptr;
	eng::Sprite *m_AllClearDigit[2] = {};
	eng::Sprite *m_Background = nullptr;
	eng::Sprite *m_FrameLine[kFrameLines] = {};
};
