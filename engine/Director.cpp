#include "engine/Director.h"

#include "engine/Node.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

Director *g_director = nullptr;

} // namespace

Director::Director() {
	g_director = this;
	SetFrameSize( static_cast<int>( kDesignWidth ), static_cast<int>( kDesignHeight ) );
}

Director::~Director() {
	// Scenes and the nodes waiting for deletion go before the machinery they use.
	Purge();
	delete m_outgoing;
	m_outgoing = nullptr;
	delete m_scene;
	m_scene = nullptr;
	Purge();
	if ( g_director == this ) {
		g_director = nullptr;
	}
}

Director *Director::Get() {
	return g_director;
}

void Director::SetDesignResolution( float width, float height, ResolutionPolicy ) {
	m_design = Size( width, height );
	SetFrameSize( m_viewport.frameWidth, m_viewport.frameHeight, m_insets );
}

void Director::SetFrameSize( int widthPixels, int heightPixels, const FrameInsets &insets ) {
	// Show all: the whole design area is visible, scaled uniformly and centred
	// in the safe part of the frame, with bands on the sides that do not fit
	// the design's shape and under the insets. Insets that leave less than a
	// pixel of frame are ignored: a figure under them beats no game.
	m_viewport.frameWidth = std::max( widthPixels, 1 );
	m_viewport.frameHeight = std::max( heightPixels, 1 );
	const bool fits = insets.left >= 0 && insets.top >= 0 && insets.right >= 0 && insets.bottom >= 0 && insets.left + insets.right < m_viewport.frameWidth && insets.top + insets.bottom < m_viewport.frameHeight;
	m_insets = fits ? insets : FrameInsets();
	const float safeWidth = static_cast<float>( m_viewport.frameWidth - m_insets.left - m_insets.right );
	const float safeHeight = static_cast<float>( m_viewport.frameHeight - m_insets.top - m_insets.bottom );
	m_viewport.scale = std::min( safeWidth / m_design.width, safeHeight / m_design.height );
	m_viewport.x = static_cast<float>( m_insets.left ) + ( safeWidth - m_design.width * m_viewport.scale ) * 0.5f;
	m_viewport.y = static_cast<float>( m_insets.top ) + ( safeHeight - m_design.height * m_viewport.scale ) * 0.5f;
}

Vec2 Director::PixelToDesign( const Viewport &vp, float px, float py ) const {
	const float x = ( px - vp.x ) / vp.scale;
	const float yFromTop = ( py - vp.y ) / vp.scale;
	return Vec2( x, m_design.height - yFromTop );
}

void Director::RunWithScene( Scene *scene ) {
	if ( m_scene != nullptr ) {
		ReplaceScene( scene );
		return;
	}
	m_scene = scene;
	if ( m_scene != nullptr ) {
		m_scene->OnEnter();
	}
}

void Director::ReplaceScene( Scene *scene ) {
	if ( m_outgoing != nullptr ) {
		FinishTransition();
	}
	Scene *old = m_scene;
	m_scene = scene;
	if ( old != nullptr ) {
		old->OnExit();
		old->Cleanup();
		ReleaseLater( old );
	}
	if ( m_scene != nullptr ) {
		m_scene->OnEnter();
	}
}

void Director::ReplaceSceneWithFade( Scene *scene, float duration, const Color3 &colour ) {
	if ( m_outgoing != nullptr ) {
		FinishTransition();
	}
	m_outgoing = m_scene;
	if ( m_outgoing != nullptr ) {
		// The old scene stops at once; it is only drawn while the colour rises.
		m_outgoing->OnExit();
	}
	m_scene = scene;
	m_transitionTime = std::max( duration, 0.0f );
	m_transitionElapsed = 0.0f;
	m_transitionColour = colour;
	if ( m_scene != nullptr ) {
		m_scene->OnEnter();
	}
	if ( m_outgoing == nullptr || m_transitionTime <= 0.0f ) {
		FinishTransition();
	}
}

void Director::FinishTransition() {
	if ( m_outgoing != nullptr ) {
		m_outgoing->Cleanup();
		ReleaseLater( m_outgoing );
		m_outgoing = nullptr;
	}
	m_transitionElapsed = m_transitionTime = 0.0f;
}

void Director::Step() {
	const float dt = static_cast<float>( m_interval );
	m_touch.Dispatch();
	m_scheduler.Update( dt );
	m_actions.Step( dt );
	if ( m_outgoing != nullptr ) {
		m_transitionElapsed += dt;
		if ( m_transitionElapsed + 1e-5f >= m_transitionTime ) {
			FinishTransition();
		}
	}
	Purge();
	++m_frames;
}

void Director::BuildRenderList( RenderList &list ) const {
	list.Clear( m_design.width, m_design.height );
	const Affine identity;
	if ( m_outgoing == nullptr ) {
		if ( m_scene != nullptr ) {
			m_scene->Visit( list, identity );
		}
		return;
	}
	// First half: the old scene under a rising colour; second half: the new
	// scene under a falling one.
	const float half = m_transitionTime * 0.5f;
	float alpha;
	if ( m_transitionElapsed < half ) {
		m_outgoing->Visit( list, identity );
		alpha = half > 0.0f ? m_transitionElapsed / half : 1.0f;
	} else {
		if ( m_scene != nullptr ) {
			m_scene->Visit( list, identity );
		}
		alpha = half > 0.0f ? 1.0f - ( m_transitionElapsed - half ) / half : 0.0f;
	}
	alpha = std::clamp( alpha, 0.0f, 1.0f );
	list.AddSolid( 0.0f, 0.0f, m_design.width, m_design.height, m_transitionColour.r, m_transitionColour.g,
		m_transitionColour.b, static_cast<uint8_t>( std::lround( alpha * 255.0f ) ) );
}

void Director::ReleaseLater( Node *node ) {
	if ( node == nullptr ) {
		return;
	}
	// Always deferred, so that the caller's pointer stays valid until the
	// end of the current (or next) step.
	m_graveyard.push_back( node );
}

void Director::Purge() {
	// Deleting a node can release more (its destructor may remove others).
	while ( !m_graveyard.empty() ) {
		std::vector<Node *> dead;
		dead.swap( m_graveyard );
		for ( Node *n : dead ) {
			delete n;
		}
	}
}

} // namespace eng
