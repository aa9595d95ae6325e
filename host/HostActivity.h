#pragma once
// The two calls the game makes on the engine's host activity: posting a
// text to Twitter and opening the help page in the browser. Both are
// fire-and-forget; a host without the methods ignores them.

#include <string>

class HostActivity {
public:
	// The Java class that hosts the engine, and the game's own activity,
	// which carries the ad methods.
	static const char *const kHostActivityClass;
	static const char *const kGameActivityClass;

	// Settings-store key of the help page address, and its default.
	static const char *const kHelpUrlKey;
	static const char *const kDefaultHelpUrl;

	// Does nothing for a null text.
	static void TwitterPost( const char *text );
	static void LaunchUrl( const std::string &url );

	// The help page address from the settings store. Anything but an http or
	// https address falls back to the default, so a damaged setting can never
	// hand the browser a file path or a command.
	static std::string HelpPageUrl();
};
