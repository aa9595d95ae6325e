/*
 * Runs the node tree: child order and ownership, entering and leaving the scene, transforms,
 * actions and drawing. Children stay sorted by z-order and then arrival, so Visit draws in one
 * pass without sorting. OnEnter and OnExit travel from parent to children, and m_running decides
 * whether a child added or removed needs that call. The director's scheduler and action manager
 * know nodes by pointer, and two flags remember whether this node was handed to them.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/RenderList.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace eng {

namespace {

unsigned g_arrivalCounter = 0;

bool ComesBefore( const Node *a, const Node *b, unsigned arrivalA, unsigned arrivalB ) {
	if ( a->GetZOrder() != b->GetZOrder() ) {
		return a->GetZOrder() < b->GetZOrder();
	}
	return arrivalA < arrivalB;
}

} // namespace

Node::Node() {}

Node::~Node() {
	// Children still attached die with their parent.
	for ( Node *child : m_children ) {
		// Cleared first, so that the dying child has no pointer to a parent already being
		// destroyed.
		child->m_parent = nullptr;
		delete child;
	}
	m_children.clear();
	Director *director = Director::Get();
	if ( director != nullptr ) {
		if ( m_updateScheduled ) {
			director->GetScheduler().Unschedule( this );
		}
		if ( m_inActionList ) {
			director->GetActionManager().Forget( this );
		}
	}
	for ( Action *a : m_actions ) {
		delete a;
	}
}

void Node::OnEnter() {
	m_running = true;
	// The loop goes by index because an OnEnter that adds a sibling may reallocate the vector and
	// would invalidate an iterator.
	for ( size_t i = 0; i < m_children.size(); ++i ) {
		m_children[i]->OnEnter();
	}
}

void Node::OnExit() {
	m_running = false;
	for ( size_t i = 0; i < m_children.size(); ++i ) {
		m_children[i]->OnExit();
	}
}

void Node::InsertChild( Node *child, int zOrder ) {
	child->m_zOrder = zOrder;
	child->m_arrival = ++g_arrivalCounter;
	// The fresh arrival number puts the child behind siblings of equal z-order: a 2 added to 0, 2,
	// 5 lands between 2 and 5.
	auto it = std::upper_bound( m_children.begin(), m_children.end(), child, []( const Node *a, const Node *b ) {
		return ComesBefore( a, b, a->m_arrival, b->m_arrival );
	} );
	m_children.insert( it, child );
}

void Node::AddChild( Node *child, int zOrder ) {
	// A child that has a parent is refused, so no node gets two owners. To move one, remove it
	// without clean-up first.
	if ( child == nullptr || child->m_parent != nullptr || child == this ) {
		return;
	}
	child->m_parent = this;
	InsertChild( child, zOrder );
	if ( m_running ) {
		child->OnEnter();
	}
}

void Node::RemoveChild( Node *child, bool cleanup ) {
	if ( child == nullptr || child->m_parent != this ) {
		return;
	}
	// Searched from the back: short-lived effects are the children added last.
	auto it = std::find( m_children.rbegin(), m_children.rend(), child );
	if ( it == m_children.rend() ) {
		return;
	}
	// The base() of a reverse iterator lies one element further on, hence the std::next.
	m_children.erase( std::next( it ).base() );
	// m_parent stays set until OnExit returns, so the child can still reach its parent there.
	if ( child->m_running ) {
		child->OnExit();
	}
	child->m_parent = nullptr;
	if ( cleanup ) {
		child->Cleanup();
		Director *director = Director::Get();
		if ( director != nullptr ) {
			director->ReleaseLater( child );
		} else {
			delete child;
		}
	}
}

void Node::RemoveFromParent( bool cleanup ) {
	if ( m_parent != nullptr ) {
		m_parent->RemoveChild( this, cleanup );
	}
}

void Node::RemoveAllChildren( bool cleanup ) {
	while ( !m_children.empty() ) {
		RemoveChild( m_children.back(), cleanup );
	}
}

void Node::ReorderChild( Node *child, int zOrder ) {
	if ( child == nullptr || child->m_parent != this ) {
		return;
	}
	auto it = std::find( m_children.begin(), m_children.end(), child );
	if ( it == m_children.end() ) {
		return;
	}
	m_children.erase( it );
	// The child gets a new arrival number, so reordering to its present z-order still moves it in
	// front of its equals. It does not leave or re-enter the scene.
	InsertChild( child, zOrder );
}

void Node::SetOpacity( int opacity ) {
	m_opacity = std::clamp( opacity, 0, 255 );
}

Affine Node::NodeToParentTransform() const {
	// Translate to the position, turn the two axes, scale, then move the
	// anchor point of the content to the origin.
	Affine t;
	if ( m_rotationX == 0.0f && m_rotationY == 0.0f ) {
		t.a = m_scaleX;
		t.d = m_scaleY;
	} else {
		// Clockwise rotation in a y-up space: the x axis turns by rotY, the y axis by rotX.
		const float radX = m_rotationX * 3.14159265358979f / 180.0f;
		const float radY = m_rotationY * 3.14159265358979f / 180.0f;
		// With both angles at 90 and scale 1 this gives a = 0, b = -1, c = 1, d = 0: the x axis
		// points down and the y axis right.
		t.a = std::cos( radY ) * m_scaleX;
		t.b = -std::sin( radY ) * m_scaleX;
		t.c = std::sin( radX ) * m_scaleY;
		t.d = std::cos( radX ) * m_scaleY;
	}
	const float ax = m_anchor.x * m_contentSize.width;
	const float ay = m_anchor.y * m_contentSize.height;
	// Chosen so that the anchor lands on m_position. A 100 by 50 node with anchor (0.5, 0.5),
	// scale 2 and position (200, 100) gets tx = 200 - 100 = 100 and ty = 100 - 50 = 50.
	t.tx = m_position.x - ( t.a * ax + t.c * ay );
	t.ty = m_position.y - ( t.b * ax + t.d * ay );
	return t;
}

Affine Node::NodeToWorldTransform() const {
	Affine t = NodeToParentTransform();
	for ( const Node *p = m_parent; p != nullptr; p = p->m_parent ) {
		// The parent acts after everything gathered so far, so it stands on the left of Concat.
		t = p->NodeToParentTransform().Concat( t );
	}
	return t;
}

Vec2 Node::ConvertToNodeSpace( const Vec2 &world ) const {
	return NodeToWorldTransform().Inverse().Apply( world );
}

Vec2 Node::ConvertToWorldSpace( const Vec2 &local ) const {
	return NodeToWorldTransform().Apply( local );
}

Rect Node::BoundingBox() const {
	return TransformRect( NodeToParentTransform(), Rect( 0.0f, 0.0f, m_contentSize.width, m_contentSize.height ) );
}

Action *Node::RunAction( Action *action ) {
	if ( action == nullptr ) {
		return nullptr;
	}
	m_actions.push_back( action );
	action->StartWithTarget( this );
	// One Track call serves all of the node's actions. Without a director the flag stays false, so
	// the next RunAction tries again.
	if ( !m_inActionList ) {
		Director *director = Director::Get();
		if ( director != nullptr ) {
			director->GetActionManager().Track( this );
			m_inActionList = true;
		}
	}
	return action;
}

void Node::StopAllActions() {
	for ( Action *a : m_actions ) {
		delete a;
	}
	m_actions.clear();
}

void Node::StopAction( Action *action ) {
	auto it = std::find( m_actions.begin(), m_actions.end(), action );
	if ( it != m_actions.end() ) {
		delete *it;
		m_actions.erase( it );
	}
}

int Node::NumberOfRunningActions() const {
	return static_cast<int>( m_actions.size() );
}

void Node::ScheduleUpdate() {
	if ( m_updateScheduled ) {
		return;
	}
	Director *director = Director::Get();
	if ( director != nullptr ) {
		director->GetScheduler().Schedule( this );
		m_updateScheduled = true;
	}
}

void Node::UnscheduleUpdate() {
	if ( !m_updateScheduled ) {
		return;
	}
	Director *director = Director::Get();
	if ( director != nullptr ) {
		director->GetScheduler().Unschedule( this );
	}
	m_updateScheduled = false;
}

void Node::Cleanup() {
	StopAllActions();
	UnscheduleUpdate();
	for ( Node *child : m_children ) {
		// The call is virtual, so a Layer further down also drops its touch registration.
		child->Cleanup();
	}
}

void Node::Visit( RenderList &list, const Affine &parentToWorld ) const {
	if ( !m_visible ) {
		return;
	}
	const Affine toWorld = parentToWorld.Concat( NodeToParentTransform() );
	size_t i = 0;
	// Children with a negative z-order are drawn behind the node's own quads, the others in front.
	// The sorted list lets the second loop go on where this one stops.
	for ( ; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i ) {
		m_children[i]->Visit( list, toWorld );
	}
	Draw( list, toWorld );
	for ( ; i < m_children.size(); ++i ) {
		m_children[i]->Visit( list, toWorld );
	}
}

void Node::Draw( RenderList &, const Affine & ) const {}

} // namespace eng
