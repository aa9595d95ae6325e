#pragma once
// The staff roll: a title block and seven staff pages that fade in, hold and
// fall away with small bounces, with the staff-roll music once. It reports
// its end after a fixed number of updates or when the player touches the
// screen.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class EndingMode : public eng::Layer {
public:
	static const int kEndUpdates = 8000;
	static const int kLastPage = 5;

	bool Init() override;
	void Update( float dt ) override;
	bool TouchBegan( const eng::Touch &touch ) override;
	void TouchEnded( const eng::Touch &touch ) override;

	bool GetEndFlag() const { return m_EndFlag; }

	// For tests and the screen's dump.
	eng::Sprite *GetPage() const { return m_Page; }
	bool IsTitleSwapped() const { return m_TitleSwapped; }

private:
	void SwapTitle();
	void NextPage();
	eng::Vec2 FromCentre( float dy ) const;

	eng::Sprite *m_Background = nullptr;
	eng::Sprite *m_Title = nullptr;
	eng::Sprite *m_TitleDrop = nullptr;
	eng::Sprite *m_Title2 = nullptr;
	eng::Sprite *m_Title3 = nullptr;
	eng::Sprite *m_Page = nullptr;
	eng::Sprite *m_Company = nullptr;
	bool m_Skip = false;
	int m_EndCount = kEndUpdates;
	int m_PageCount = 0;
	bool m_TitleSwapped = false;
	bool m_EndFlag = false;
};
