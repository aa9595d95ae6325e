#include "engine/Scene.h"

#include "engine/Director.h"

namespace eng {

bool Scene::Init() {
	const Director *director = Director::Get();
	SetContentSize( director != nullptr ? director->GetVisibleSize() : Size( 360.0f, 640.0f ) );
	return true;
}

} // namespace eng
