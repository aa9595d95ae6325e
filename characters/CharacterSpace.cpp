/*
 * Scales design positions to the visible screen, reading the Director's visible size anew on each
 * call; without a Director both factors are 1 and a position passes through unchanged.
 */
#include "characters/CharacterSpace.h"

#include "engine/Director.h"

namespace characters {

namespace {

const float kDesignWidth = 360.0f;
const float kDesignHeight = 640.0f;

} // namespace

float MagX() {
	const eng::Director *director = eng::Director::Get();
	return director != nullptr ? director->GetVisibleSize().width / kDesignWidth : 1.0f;
}

float MagY() {
	const eng::Director *director = eng::Director::Get();
	return director != nullptr ? director->GetVisibleSize().height / kDesignHeight : 1.0f;
}

eng::Vec2 DesignPoint( float x, float y ) {
	return eng::Vec2( x * MagX(), y * MagY() );
}

} // namespace characters
