/*
 * Ties a layer's place in the director's touch dispatcher to its time in the running scene.
 * SetTouchEnabled stores the wish, OnEnter acts on it, and OnExit, Cleanup and the destructor undo
 * it. m_registered keeps repeated calls from adding or removing the handler twice.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace eng {

Layer::Layer() {
	const Director *director = Director::Get();
	SetContentSize( director != nullptr ? director->GetVisibleSize() : Size( kDesignWidth, kDesignHeight ) );
}

Layer::~Layer() {
	Unregister();
}

bool Layer::Init() {
	return true;
}

void Layer::OnEnter() {
	Node::OnEnter();
	if ( m_touchEnabled ) {
		Register();
	}
}

void Layer::OnExit() {
	Unregister();
	Node::OnExit();
}

void Layer::Cleanup() {
	Unregister();
	m_touchEnabled = false;
	Node::Cleanup();
}

void Layer::SetTouchEnabled( bool enabled, int priority ) {
	// The dispatcher gets the priority only through AddHandler, so a change from 0 to 5 must
	// unregister first and then register again.
	if ( m_registered && ( !enabled || priority != m_touchPriority ) ) {
		Unregister();
	}
	m_touchEnabled = enabled;
	m_touchPriority = priority;
	if ( enabled && IsRunning() ) {
		Register();
	}
}

void Layer::Register() {
	if ( m_registered ) {
		return;
	}
	Director *director = Director::Get();
	if ( director != nullptr ) {
		director->GetTouchDispatcher().AddHandler( this, m_touchPriority );
		m_registered = true;
	}
}

void Layer::Unregister() {
	if ( !m_registered ) {
		return;
	}
	Director *director = Director::Get();
	if ( director != nullptr ) {
		director->GetTouchDispatcher().RemoveHandler( this );
	}
	m_registered = false;
}

} // namespace eng
