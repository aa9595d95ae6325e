#pragma once
// The application object: the engine's start-up, background and foreground hooks.

#include "engine/Application.h"

class AppDelegate : public eng::Application {
public:
	bool ApplicationDidFinishLaunching() override;
	void ApplicationDidEnterBackground() override;
	void ApplicationWillEnterForeground() override;
};
