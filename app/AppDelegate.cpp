/*
 * Starts the app with the logo scene at 60 frames a second and pauses animation and music in the
 * background. The time of leaving is kept with a flag, which stays set until the in-game step
 * takes the time and clears it.
 */
#include "app/AppDelegate.h"

#include "app/LogoMode.h"
#include "audio/SoundControl.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "state/GameData.h"
#include "state/Localize.h"

AppDelegate *AppDelegate::GetApp() {
	return dynamic_cast<AppDelegate *>( eng::Application::Get() );
}

bool AppDelegate::ApplicationDidFinishLaunching() {
	eng::Director *director = eng::Director::Get();
	director->SetDesignResolution( eng::kDesignWidth, eng::kDesignHeight, eng::ResolutionPolicy::ShowAll );
	director->SetAnimationInterval( 1.0 / 60.0 );
	GameData::RegisterDump();
	Localize::RegisterDump();
	LogoMode::RegisterDump();
	SoundControl::RegisterDump();
	director->RunWithScene( LogoMode::scene() );
	return true;
}

void AppDelegate::ApplicationDidEnterBackground() {
	eng::Director::Get()->StopAnimation();
	eng::Audio().PauseMusic();
	struct timeval now;
	eng::CurrentTimeOfDay( &now );
	// Whole seconds only; a later visit to the background overwrites a time not yet taken.
	m_HomeTime = static_cast<int>( now.tv_sec );
	m_HomeFlag = true;
}

void AppDelegate::ApplicationWillEnterForeground() {
	eng::Director::Get()->StartAnimation();
	eng::Audio().ResumeMusic();
}
