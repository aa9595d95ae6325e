#pragma once
// The director runs one scene at a time and owns the per-frame machinery:
// scheduler, actions, touch dispatch and the texture cache. One director
// exists at a time (tests make a fresh one per case).
//
// One logic step (Step) does, in this order:
//   1. deliver the touches queued since the last step;
//   2. run the scheduled updates, in scheduling order;
//   3. step every running action by the frame interval;
//   4. advance a scene transition;
//   5. delete the nodes removed with clean-up during the step.

#include "engine/ActionManager.h"
#include "engine/Math.h"
#include "engine/RenderList.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

#include <vector>

namespace eng {

class Node;
class Scene;

enum class ResolutionPolicy { ShowAll };

// The design area the game is laid out in, x from the left and y from the
// bottom: the director's design and frame size until the game sets its own.
constexpr float kDesignWidth = 360.0f;
constexpr float kDesignHeight = 640.0f;

// The edges of a frame the game must not draw its figures under (a phone's
// status bar, notch or home indicator), in pixels; only the bands go there.
struct FrameInsets {
	int left = 0, top = 0, right = 0, bottom = 0;
	bool operator==( const FrameInsets & ) const = default;
};

// Where the design area lands in a window of some pixel size.
struct Viewport {
	float x = 0.0f, y = 0.0f; // top-left corner in pixels
	float scale = 1.0f; // pixels per design unit
	int frameWidth = static_cast<int>( kDesignWidth ), frameHeight = static_cast<int>( kDesignHeight );
};

class Director {
public:
	Director();
	~Director();

	static Director *Get();

	// Resolution.
	void SetDesignResolution( float width, float height, ResolutionPolicy policy );
	// The design area is fitted into the frame less its insets, and centred there.
	void SetFrameSize( int widthPixels, int heightPixels, const FrameInsets &insets = FrameInsets() );
	Size GetVisibleSize() const { return m_design; }
	const Viewport &GetViewport() const { return m_viewport; }
	Vec2 PixelToDesign( float px, float py ) const { return PixelToDesign( m_viewport, px, py ); }
	// The same through a viewport taken earlier (a touch keeps the one it began with).
	Vec2 PixelToDesign( const Viewport &vp, float px, float py ) const;

	void SetAnimationInterval( double seconds ) { m_interval = seconds; }
	double GetAnimationInterval() const { return m_interval; }

	// Scenes: the director takes ownership.
	void RunWithScene( Scene *scene );
	void ReplaceScene( Scene *scene );
	// The old scene fades into `colour` over half the duration, then the new
	// scene fades in out of it. The new scene runs from the start.
	void ReplaceSceneWithFade( Scene *scene, float duration, const Color3 &colour );
	Scene *GetRunningScene() const { return m_scene; }
	bool InTransition() const { return m_outgoing != nullptr; }

	void End() { m_ended = true; }
	bool IsEnded() const { return m_ended; }
	void StopAnimation() { m_animating = false; }
	void StartAnimation() { m_animating = true; }
	bool IsAnimating() const { return m_animating; }

	// One fixed logic step of the frame interval.
	void Step();
	long GetFrameCount() const { return m_frames; }
	// The frame as it stands, in drawing order.
	void BuildRenderList( RenderList &list ) const;

	Scheduler &GetScheduler() { return m_scheduler; }
	ActionManager &GetActionManager() { return m_actions; }
	TouchDispatcher &GetTouchDispatcher() { return m_touch; }
	TextureCache &GetTextureCache() { return m_textures; }
	const TextureCache &GetTextureCache() const { return m_textures; }

	// Deletes the node at the end of the current step (outside a step: at the
	// end of the next one), so the caller's pointer stays valid until then.
	void ReleaseLater( Node *node );
	size_t PendingReleaseCount() const { return m_graveyard.size(); }
	// Deletes what was released now, between steps (a scene replaced outside
	// a step whose nodes must be gone before the next scene is built).
	void DeleteReleased() { Purge(); }

private:
	void Purge();
	void FinishTransition();

	Size m_design = Size( kDesignWidth, kDesignHeight );
	Viewport m_viewport;
	FrameInsets m_insets;
	double m_interval = 1.0 / 60.0;

	Scene *m_scene = nullptr;
	Scene *m_outgoing = nullptr; // during a fade transition
	float m_transitionTime = 0.0f;
	float m_transitionElapsed = 0.0f;
	Color3 m_transitionColour;

	bool m_ended = false;
	bool m_animating = true;
	long m_frames = 0;

	Scheduler m_scheduler;
	ActionManager m_actions;
	TouchDispatcher m_touch;
	TextureCache m_textures;
	std::vector<Node *> m_graveyard;
};

} // namespace eng
