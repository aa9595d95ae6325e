#pragma once
// The first scene: the maker's logo on white waits, hops once with a sound
// and gives way to the master scene through a one-second fade through white.
// It also applies the stored volumes and preloads every sound.

#include "engine/Layer.h"

namespace eng {
class Scene;
class Sprite;
} // namespace eng
class FadeControl;

class LogoMode : public eng::Layer {
public:
	static constexpr int kWaitFrames = 120; // before the hop starts by itself
	static constexpr int kTouchWaitFrames = 70; // a touch starts the hop once the count is this low

	// A scene holding a new logo layer, for the start-up hook.
	static eng::Scene *scene();
	// Constructs and initialises a logo layer; null on failure.
	static LogoMode *create();

	bool Init() override;
	void Update( float dt ) override;
	bool TouchBegan( const eng::Touch &touch ) override;
	void TouchEnded( const eng::Touch &touch ) override;

	bool IsAnimated() const { return m_Animated; }
	bool IsEnded() const { return m_EndFlag; }
	int GetWaitCount() const { return m_WaitCount; }
	// How many times a logo scene has handed over to the master scene in this process.
	static int HandOverCount() { return sm_HandOvers; }
	// A run taken up again where it stood (a run record's snapshot).
	static void SetHandOverCount( int count ) { sm_HandOvers = count; }
	static void RegisterDump();

private:
	void StartHop();
	void HandOver();

	FadeControl *m_Fade = nullptr;
	eng::Sprite *m_LogoSprite = nullptr;
	eng::Sprite *m_LogoText = nullptr;
	eng::Sprite *m_WaitCover = nullptr;
	eng::Sprite *m_WhiteBack = nullptr;
	bool m_Animated = false;
	int m_WaitCount = kWaitFrames;
	bool m_EndFlag = false;

	static int sm_HandOvers;
};
