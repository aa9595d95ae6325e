#pragma once
// The node tree. A parent owns its children: removing a child with clean-up
// stops its actions and its update, detaches it and deletes it at the end of
// the current frame, so a pointer held on the stack of an update or a touch
// handler stays valid until that handler returns.

#include "engine/Math.h"

#include <string>
#include <vector>

namespace eng {

class Action;
class RenderList;

class Node {
public:
	Node();
	virtual ~Node();

	Node( const Node & ) = delete;
	Node &operator=( const Node & ) = delete;

	// The creation hook; true on success. The base does nothing.
	virtual bool Init() { return true; }
	// The per-frame step, called by the scheduler once ScheduleUpdate() was called.
	virtual void Update( float dt ) { (void)dt; }
	// Called when the node joins or leaves the running scene.
	virtual void OnEnter();
	virtual void OnExit();

	// Tree.
	void AddChild( Node *child, int zOrder = 0 );
	// With clean-up the child is stopped and deleted at the end of the frame;
	// without it the caller takes the child back.
	void RemoveChild( Node *child, bool cleanup = true );
	void RemoveFromParent( bool cleanup = true );
	void RemoveAllChildren( bool cleanup = true );
	void ReorderChild( Node *child, int zOrder );
	Node *GetParent() const { return m_parent; }
	const std::vector<Node *> &GetChildren() const { return m_children; }
	int GetZOrder() const { return m_zOrder; }
	bool IsRunning() const { return m_running; }

	// Geometry.
	void SetPosition( const Vec2 &p ) { m_position = p; }
	void SetPosition( float x, float y ) { m_position = Vec2( x, y ); }
	const Vec2 &GetPosition() const { return m_position; }
	float GetPositionX() const { return m_position.x; }
	float GetPositionY() const { return m_position.y; }
	void SetScale( float s ) {
		m_scaleX = s;
		m_scaleY = s;
	}
	void SetScale( float sx, float sy ) {
		m_scaleX = sx;
		m_scaleY = sy;
	}
	void SetScaleX( float s ) { m_scaleX = s; }
	void SetScaleY( float s ) { m_scaleY = s; }
	float GetScaleX() const { return m_scaleX; }
	float GetScaleY() const { return m_scaleY; }
	// Degrees, clockwise. SetRotation sets both axis angles; RotateBy can turn
	// the x and the y axis by different amounts.
	void SetRotation( float degrees ) {
		m_rotationX = degrees;
		m_rotationY = degrees;
	}
	void SetRotationX( float degrees ) { m_rotationX = degrees; }
	void SetRotationY( float degrees ) { m_rotationY = degrees; }
	float GetRotation() const { return m_rotationX; }
	float GetRotationX() const { return m_rotationX; }
	float GetRotationY() const { return m_rotationY; }
	void SetAnchorPoint( const Vec2 &a ) { m_anchor = a; }
	const Vec2 &GetAnchorPoint() const { return m_anchor; }
	void SetContentSize( const Size &s ) { m_contentSize = s; }
	const Size &GetContentSize() const { return m_contentSize; }

	// Look.
	void SetVisible( bool v ) { m_visible = v; }
	bool IsVisible() const { return m_visible; }
	void SetOpacity( int opacity );
	int GetOpacity() const { return m_opacity; }
	void SetColor( const Color3 &c ) { m_color = c; }
	const Color3 &GetColor() const { return m_color; }

	void SetTag( int tag ) { m_tag = tag; }
	int GetTag() const { return m_tag; }

	// Transforms: node space to parent space, and to the scene (world).
	Affine NodeToParentTransform() const;
	Affine NodeToWorldTransform() const;
	Vec2 ConvertToNodeSpace( const Vec2 &world ) const;
	Vec2 ConvertToWorldSpace( const Vec2 &local ) const;
	// The content rectangle in the parent's space.
	Rect BoundingBox() const;

	// Actions: the node takes ownership of the action.
	Action *RunAction( Action *action );
	void StopAllActions();
	void StopAction( Action *action );
	int NumberOfRunningActions() const;

	// Per-frame update, in the order in which nodes asked for it.
	void ScheduleUpdate();
	void UnscheduleUpdate();

	// Stops actions and update and drops touch handling (recursively).
	virtual void Cleanup();

	// Drawing: appends this subtree's quads in z-order.
	void Visit( RenderList &list, const Affine &parentToWorld ) const;

protected:
	// Emits the node's own quads; the base draws nothing.
	virtual void Draw( RenderList &list, const Affine &nodeToWorld ) const;

private:
	friend class ActionManager;
	void InsertChild( Node *child, int zOrder );

	Node *m_parent = nullptr;
	std::vector<Node *> m_children; // sorted by z-order, stable among equals
	int m_zOrder = 0;
	unsigned m_arrival = 0; // order of addition, for a stable sort
	bool m_running = false;

	Vec2 m_position;
	float m_scaleX = 1.0f;
	float m_scaleY = 1.0f;
	float m_rotationX = 0.0f;
	float m_rotationY = 0.0f;
	Vec2 m_anchor;
	Size m_contentSize;

	bool m_visible = true;
	int m_opacity = 255;
	Color3 m_color;
	int m_tag = -1;

	bool m_updateScheduled = false;
	std::vector<Action *> m_actions; // owned; stepped by the action manager
	bool m_inActionList = false;
};

} // namespace eng
