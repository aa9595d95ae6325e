#pragma once
// A full-screen cover above the screens. Its owner drives the opacity one
// step per frame, towards transparent (CheckFadeInSet) or opaque
// (CheckFadeOutSet), and learns from the result when the fade is over. A
// second, timed mode tints the cover and raises a flag 60 updates later.

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class FadeControl : public eng::Layer {
public:
	static constexpr int kWhite = 0;
	static constexpr int kBlack = 1;
	static constexpr int kActionUpdates = 60; // updates from a timed tint to its flag

	bool Init() override;
	void Update( float dt ) override;

	// One step towards transparent; true once the cover is fully transparent.
	bool CheckFadeInSet( float step );
	// One step towards opaque; true once the cover is fully opaque.
	bool CheckFadeOutSet( float step );
	void SetFadeColor( int colour );
	void SetActionFadeColor( int colour, float seconds );
	bool GetActionFlag() const { return m_ActionFlag; }

	float GetFadeValue() const { return m_FadeValue; }
	const eng::Sprite *GetSprite() const { return m_FadeSprite; }

private:
	eng::Sprite *m_FadeSprite = nullptr;
	float m_FadeValue = 255.0f;
	bool m_FadeOutEnd = false;
	bool m_FadeInEnd = false;
	int m_ActionCount = 0;
	bool m_ActionFlag = false;
};
