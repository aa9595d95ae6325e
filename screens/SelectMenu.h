#pragma once
// The mode-select menu: the normal and free mode panels, the easy/hard
// switch, start over, back and, when a saved game exists, continue. The free
// play button exists but stays invisible and is never hit-tested.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class SelectMenu : public eng::Layer {
public:
	// Button numbers, as kept in m_TouchType.
	enum Button { kNone = 0,
		kStartOver,
		kFreePlay,
		kBack,
		kContinue };
	// Push index: a pushed button fades out, then the scene reads its choice;
	// kPushContinueAsked lasts one step while the continue question opens.
	enum Push {
		kPushIdle = 0,
		kPushStartOverFading = 1,
		kPushFreePlayFading = 2,
		kPushBackFading = 3,
		kPushStartOver = 4,
		kPushFreePlay = 5,
		kPushBack = 6,
		kPushContinueAsked = 7,
	};

	bool Init() override;
	void Update( float dt ) override;
	bool TouchBegan( const eng::Touch &touch ) override;
	void TouchEnded( const eng::Touch &touch ) override;

	void menuSetOn( int unused );
	int GetPushIndex() const { return m_PushIndex; }

	// For tests and the screen's dump.
	eng::Sprite *GetButton( int button ) const;
	eng::Sprite *GetEasyButton() const { return m_EasyButton; }
	eng::Sprite *GetHardButton() const { return m_HardButton; }
	int GetDifficulty() const { return m_Difficulty; }
	bool IsLocked() const { return m_Locked; }
	int GetTouchType() const { return m_TouchType; }

private:
	void PlaceButtons();
	void TintDifficulty();
	eng::Vec2 StartOverRest() const;

	int m_TouchType = kNone;
	int m_PushIndex = 0;
	int m_FadeAlpha = 255;
	eng::Sprite *m_NormalPanel = nullptr;
	eng::Sprite *m_FreePanel = nullptr;
	eng::Sprite *m_StartOverButton = nullptr;
	eng::Sprite *m_FreePlayButton = nullptr;
	eng::Sprite *m_BackButton = nullptr;
	eng::Sprite *m_ContinueButton = nullptr;
	eng::Sprite *m_EasyButton = nullptr;
	eng::Sprite *m_HardButton = nullptr;
	int m_Difficulty = 0;
	bool m_Locked = false;
};
