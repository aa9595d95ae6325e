#pragma once
// The application object: the engine's start-up, background and foreground
// hooks. It remembers when the app last went to the background, for the
// game's time accounting.

#include "engine/Application.h"

class AppDelegate : public eng::Application {
public:
	bool ApplicationDidFinishLaunching() override;
	void ApplicationDidEnterBackground() override;
	void ApplicationWillEnterForeground() override;

	int getHomeTime() const { return m_HomeTime; }
	bool getHomeFlag() const { return m_HomeFlag; }
	void setHomeFlag( bool flag ) { m_HomeFlag = flag; }

	// The application object in use, or null when none is an AppDelegate.
	static AppDelegate *GetApp();

private:
	int m_HomeTime = 0; // seconds part of the time of day at the last visit to the background
	bool m_HomeFlag = false; // set when the app goes to the background
};
