/*
 * Keeps a pointer to the application constructed last, for Get to return.
 */
#include "engine/Application.h"

namespace eng {

namespace {

Application *g_application = nullptr;

} // namespace

int Application::s_language = kLanguageEnglish;

Application::Application() {
	g_application = this;
}

Application::~Application() {
	// Destroying an older application leaves a newer one registered.
	if ( g_application == this ) {
		g_application = nullptr;
	}
}

Application *Application::Get() {
	return g_application;
}

} // namespace eng
