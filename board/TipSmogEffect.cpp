/*
 * Shows one sprite that swells while it fades in and out, with its opacity as the only sign of
 * progress.
 */
#include "board/TipSmogEffect.h"

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "ui/DesignSpace.h"

bool TipSmogEffect::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	const float wmag = hud::WidthMag();
	const float hmag = hud::HeightMag();
	m_Puff = eng::Sprite::Create( "textures/effect/smog.png" );
	m_Puff->SetPosition( m_Center );
	// Starts at 1, not 0, so that getEffectOpacity does not report a faded puff before the fade-in
	// has begun.
	m_Puff->SetOpacity( 1 );
	m_Puff->SetScale( 0.3f * wmag, 0.3f * hmag );
	m_Puff->RunAction( new eng::Sequence( {
		new eng::Spawn( { new eng::FadeTo( 0.1f, 255 ), new eng::ScaleTo( 0.1f, 0.7f * wmag, 0.7f * hmag ) } ),
		new eng::Spawn( { new eng::FadeTo( 0.1f, 0 ), new eng::ScaleTo( 0.1f, 1.2f * wmag, 1.2f * hmag ) } ),
	} ) );
	AddChild( m_Puff );
	return true;
}

int TipSmogEffect::getEffectOpacity() const {
	return m_Puff != nullptr ? m_Puff->GetOpacity() : 0;
}
