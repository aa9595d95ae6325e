#pragma once
// A full-screen node that can take single touches. Touch handling is
// one-by-one: handlers are asked in order of priority (lower number first,
// then in the order they were enabled), the first that claims a touch in
// TouchBegan receives its moves and its end, and no other handler sees it.

#include "engine/Node.h"
#include "engine/Touch.h"

namespace eng {

class Layer : public Node {
public:
	Layer();
	~Layer() override;

	bool Init() override;
	void OnEnter() override;
	void OnExit() override;
	void Cleanup() override;

	void SetTouchEnabled( bool enabled, int priority = 0 );

	// Return true to claim the touch.
	virtual bool TouchBegan( const Touch &touch ) {
		(void)touch;
		return false;
	}
	virtual void TouchMoved( const Touch &touch ) { (void)touch; }
	virtual void TouchEnded( const Touch &touch ) { (void)touch; }
	virtual void TouchCancelled( const Touch &touch ) { TouchEnded( touch ); }

private:
	void Register();
	void Unregister();

	bool m_touchEnabled = false;
	int m_touchPriority = 0;
	bool m_registered = false;
};

} // namespace eng
