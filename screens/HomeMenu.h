#pragma once
// The home menu: the title logo with its first-visit intro (three hops,
// smoke, a white flash and a burst of stars), the maker's logo and the five
// buttons. A pushed button fades out and only then reports its push index.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class HomeMenu : public eng::Layer {
public:
	// Button numbers, as kept in m_TouchType.
	enum Button { kNone = 0,
		kStart,
		kQuit,
		kCredit,
		kOption,
		kHelp,
		kButtonCount };
	// Push index: a pushed button fades out, then the scene reads its choice.
	// The scene itself sets kPushQuit after a yes to the quit question.
	enum Push {
		kPushIdle = 0,
		kPushStartFading = 1,
		kPushSelect = 3,
		kPushQuit = 4,
		kPushCreditFading = 5,
		kPushStaffRoll = 6,
		kPushOptionFading = 7,
		kPushOption = 8,
	};

	static const int kSmogCount = 10;
	static const int kStarCount = 60;

	bool Init() override;
	void Update( float dt ) override;
	bool TouchBegan( const eng::Touch &touch ) override;
	void TouchEnded( const eng::Touch &touch ) override;

	void menuSetOn( int unused );
	void OpenBrowserURL();

	int GetEffectTime() const { return m_EffectTime; }
	int GetPushIndex() const { return m_PushIndex; }
	void SetPushIndex( int index ) { m_PushIndex = index; }

	// For tests and the screen's dump.
	eng::Sprite *GetButton( int button ) const;
	eng::Sprite *GetTitleLogo() const { return m_TitleLogo; }
	int GetTouchType() const { return m_TouchType; }
	int LiveEffectCount() const;

private:
	void StartBob();
	void SkipIntro();
	void PlaceButtons();
	void SmogBurst( float x, float y, int firstSlot, bool tinted );
	void FlashAndStars();
	void RemoveFadedEffects();

	int m_TouchType = kNone;
	int m_PushIndex = 0;
	int m_FadeAlpha = 255;
	eng::Sprite *m_StartButton = nullptr;
	eng::Sprite *m_QuitButton = nullptr;
	eng::Sprite *m_CreditButton = nullptr;
	eng::Sprite *m_OptionButton = nullptr;
	eng::Sprite *m_HelpButton = nullptr;
	eng::Sprite *m_Smog[kSmogCount] = {};
	eng::Sprite *m_Flash = nullptr;
	eng::Sprite *m_Star[kStarCount] = {};
	eng::Sprite *m_TitleLogo = nullptr;
	eng::Sprite *m_MakerLogo = nullptr;
	bool m_LogoSettled = false;
	int m_EffectTime = 0;
};
