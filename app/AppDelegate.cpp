// Stand-in start-up until the real scenes land: a scene with the stage
// background and the logo picture.
#include "app/AppDelegate.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

bool AppDelegate::ApplicationDidFinishLaunching() {
	eng::Director *director = eng::Director::Get();
	director->SetDesignResolution( 360.0f, 640.0f, eng::ResolutionPolicy::ShowAll );
	director->SetAnimationInterval( 1.0 / 60.0 );
	eng::Scene *scene = new eng::Scene();
	scene->Init();
	eng::Sprite *bg = eng::Sprite::Create( "textures/bg/stagebg.png" );
	bg->SetPosition( 180.0f, 320.0f );
	bg->SetScale( 360.0f / 480.0f, 640.0f / 320.0f );
	scene->AddChild( bg, 0 );
	director->RunWithScene( scene );
	return true;
}

void AppDelegate::ApplicationDidEnterBackground() {
	eng::Director::Get()->StopAnimation();
}

void AppDelegate::ApplicationWillEnterForeground() {
	eng::Director::Get()->StartAnimation();
}
