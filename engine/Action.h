#pragma once
// Timed actions. Every running action is stepped once per frame by the
// frame interval, after the frame's scheduled updates (see engine/README.md
// for the exact timing rules). A node owns the actions it runs.

#include "engine/Math.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace eng {

class Node;
class Sprite;

class Action {
public:
	virtual ~Action() = default;

	// Binds the action to its target and records the start values. The
	// first Step follows in the same frame.
	virtual void StartWithTarget( Node *target );
	// Advances by dt seconds. Returns the part of dt left over once the
	// action has finished (0 or more), or a negative value while it runs.
	virtual float Step( float dt ) = 0;
	virtual float GetDuration() const = 0;

	void SetTag( int tag ) { m_tag = tag; }
	int GetTag() const { return m_tag; }

protected:
	Node *m_target = nullptr;
	bool m_done = false;
	int m_tag = -1;
};

// An action that runs for a duration and maps the elapsed fraction t in
// [0, 1] to the target's state. A duration of 0 applies t = 1 on its first step.
class IntervalAction : public Action {
public:
	explicit IntervalAction( float duration );
	void StartWithTarget( Node *target ) override;
	float Step( float dt ) override;
	float GetDuration() const override { return m_duration; }
	virtual void Update( float t ) = 0;

protected:
	float m_duration;
	double m_elapsed = 0.0;
};

class DelayTime : public IntervalAction {
public:
	explicit DelayTime( float duration ) : IntervalAction( duration ) {}
	void Update( float ) override {}
};

class MoveTo : public IntervalAction {
public:
	MoveTo( float duration, const Vec2 &to ) : IntervalAction( duration ), m_to( to ) {}
	void StartWithTarget( Node *target ) override;
	void Update( float t ) override;

private:
	Vec2 m_from;
	Vec2 m_to;
};

class MoveBy : public IntervalAction {
public:
	MoveBy( float duration, const Vec2 &delta ) : IntervalAction( duration ), m_delta( delta ) {}
	void StartWithTarget( Node *target ) override;
	void Update( float t ) override;

private:
	Vec2 m_from;
	Vec2 m_delta;
};

// Hops to a point: x and y move linearly while `jumps` arcs of `height`
// are added to y; the end position is exactly the target point.
class JumpTo : public IntervalAction {
public:
	JumpTo( float duration, const Vec2 &to, float height, int jumps )
		: IntervalAction( duration ), m_to( to ), m_height( height ), m_jumps( jumps ) {}
	void StartWithTarget( Node *target ) override;
	void Update( float t ) override;

private:
	Vec2 m_from;
	Vec2 m_to;
	float m_height;
	int m_jumps;
};

class ScaleTo : public IntervalAction {
public:
	ScaleTo( float duration, float s ) : IntervalAction( duration ), m_toX( s ), m_toY( s ) {}
	ScaleTo( float duration, float sx, float sy ) : IntervalAction( duration ), m_toX( sx ), m_toY( sy ) {}
	void StartWithTarget( Node *target ) override;
	void Update( float t ) override;

private:
	float m_fromX = 1.0f, m_fromY = 1.0f;
	float m_toX, m_toY;
};

class RotateTo : public IntervalAction {
public:
	RotateTo( float duration, float degrees ) : IntervalAction( duration ), m_to( degrees ) {}
	void StartWithTarget( Node *target ) override;
	void Update( float t ) override;

private:
	float m_from = 0.0f;
	float m_to;
};

// Turns the x and the y axis angles by separate amounts.
class RotateBy : public IntervalAction {
public:
	RotateBy( float duration, float degrees ) : IntervalAction( duration ), m_byX( degrees ), m_byY( degrees ) {}
	RotateBy( float duration, float degreesX, float degreesY )
		: IntervalAction( duration ), m_byX( degreesX ), m_byY( degreesY ) {}
	void StartWithTarget( Node *target ) override;
	void Update( float t ) override;

private:
	float m_fromX = 0.0f, m_fromY = 0.0f;
	float m_byX, m_byY;
};

class FadeTo : public IntervalAction {
public:
	FadeTo( float duration, int opacity ) : IntervalAction( duration ), m_to( opacity ) {}
	void StartWithTarget( Node *target ) override;
	void Update( float t ) override;

private:
	int m_from = 255;
	int m_to;
};

class TintTo : public IntervalAction {
public:
	TintTo( float duration, const Color3 &to ) : IntervalAction( duration ), m_to( to ) {}
	TintTo( float duration, int r, int g, int b );
	void StartWithTarget( Node *target ) override;
	void Update( float t ) override;

private:
	Color3 m_from;
	Color3 m_to;
};

// Sets or clears a sprite's vertical flip, at once.
class FlipY : public IntervalAction {
public:
	explicit FlipY( bool flip ) : IntervalAction( 0.0f ), m_flip( flip ) {}
	void Update( float t ) override;

private:
	bool m_flip;
};

// A frame animation: the sprite shows picture k from k * delay seconds on.
class Animate : public IntervalAction {
public:
	Animate( const std::vector<std::string> &frames, float delayPerFrame, bool restoreOriginal = false );
	void StartWithTarget( Node *target ) override;
	void Update( float t ) override;

private:
	std::vector<std::string> m_frames;
	float m_delay;
	bool m_restore;
	std::string m_original;
	int m_shown = -1;
};

// Eases wrap one interval action: t^rate for ease-in, t^(1/rate) for ease-out.
class EaseIn : public IntervalAction {
public:
	EaseIn( IntervalAction *inner, float rate );
	~EaseIn() override;
	void StartWithTarget( Node *target ) override;
	void Update( float t ) override;

private:
	IntervalAction *m_inner;
	float m_rate;
};

class EaseOut : public IntervalAction {
public:
	EaseOut( IntervalAction *inner, float rate );
	~EaseOut() override;
	void StartWithTarget( Node *target ) override;
	void Update( float t ) override;

private:
	IntervalAction *m_inner;
	float m_rate;
};

// Runs its actions one after another. When one ends inside a frame, the next
// starts in the same frame with the time left over, so any zero-length
// actions that follow take effect in that frame too.
class Sequence : public Action {
public:
	Sequence( std::initializer_list<Action *> actions );
	explicit Sequence( const std::vector<Action *> &actions );
	~Sequence() override;
	void StartWithTarget( Node *target ) override;
	float Step( float dt ) override;
	float GetDuration() const override;

private:
	std::vector<Action *> m_actions;
	size_t m_current = 0;
};

// Runs its actions together; it ends when the longest has ended.
class Spawn : public Action {
public:
	Spawn( std::initializer_list<Action *> actions );
	explicit Spawn( const std::vector<Action *> &actions );
	~Spawn() override;
	void StartWithTarget( Node *target ) override;
	float Step( float dt ) override;
	float GetDuration() const override;

private:
	struct Member {
		Action *action;
		float leftover; // negative while the member runs
	};
	std::vector<Member> m_members;
};

// Restarts its action whenever it ends; never done. An inner action of
// length 0 runs once a frame.
class RepeatForever : public Action {
public:
	explicit RepeatForever( Action *inner );
	~RepeatForever() override;
	void StartWithTarget( Node *target ) override;
	float Step( float dt ) override;
	float GetDuration() const override { return m_inner->GetDuration(); }

private:
	Action *m_inner;
};

} // namespace eng
