/*
 * Sizes a scene to the director's visible size, or to the design size when there is no director.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace eng {

bool Scene::Init() {
	const Director *director = Director::Get();
	SetContentSize( director != nullptr ? director->GetVisibleSize() : Size( kDesignWidth, kDesignHeight ) );
	return true;
}

} // namespace eng
