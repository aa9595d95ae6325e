#pragma once
// The options menu: two sliders for the music and the effect volume, heard
// at once while dragged, and the cancel and settle buttons. Cancel gives the
// audio engine back the volumes of entry; settle saves the new ones.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class OptionMenu : public eng::Layer {
public:
	// Button numbers, as kept in m_TouchType.
	enum Button { kNone = 0,
		kCancel,
		kSettle };
	// Push index: a pushed button fades out, then the scene reads the choice.
	enum Push { kPushIdle = 0,
		kPushCancelFading = 1,
		kPushSettleFading = 2,
		kPushCancel = 4,
		kPushSettle = 5 };
	// Sliders, as kept in m_SliderTouch.
	enum Slider { kNoSlider = 0,
		kMusic,
		kEffects };

	bool Init() override;
	void Update( float dt ) override;
	bool TouchBegan( const eng::Touch &touch ) override;
	void TouchMoved( const eng::Touch &touch ) override;
	void TouchEnded( const eng::Touch &touch ) override;

	void menuSetOn( int unused );
	int GetPushIndex() const { return m_PushIndex; }

	// For tests and the screen's dump.
	eng::Sprite *GetCancelButton() const { return m_CancelButton; }
	eng::Sprite *GetSettleButton() const { return m_SettleButton; }
	eng::Sprite *GetTrack( int slider ) const { return slider == kMusic ? m_BGMBar : m_SEBar; }
	eng::Sprite *GetKnob( int slider ) const { return slider == kMusic ? m_BGMKnob : m_SEKnob; }
	int GetSliderTouch() const { return m_SliderTouch; }
	int GetTouchType() const { return m_TouchType; }

private:
	// Moves the slider's knob to `x` and sets its volume, when `at` lies over
	// the track and within `band` design units above or below it.
	bool DragSlider( int slider, const eng::Vec2 &at, float band );
	void PlaceKnob( int slider, float volume );

	int m_TouchType = kNone;
	int m_SliderTouch = kNoSlider;
	int m_FadeAlpha = 255;
	float m_StartBGMVolume = 0.5f;
	float m_StartSEVolume = 0.5f;
	eng::Sprite *m_CancelButton = nullptr;
	eng::Sprite *m_SettleButton = nullptr;
	eng::Sprite *m_Dim = nullptr;
	eng::Sprite *m_BGMBar = nullptr;
	eng::Sprite *m_SEBar = nullptr;
	eng::Sprite *m_BGMKnob = nullptr;
	eng::Sprite *m_SEKnob = nullptr;
	eng::Sprite *m_BGMTitle = nullptr;
	eng::Sprite *m_SETitle = nullptr;
	eng::Sprite *m_MaxLabel[2] = {};
	eng::Sprite *m_MuteLabel[2] = {};
	int m_PushIndex = 0;
};
