/*
 * Builds the settings store, audio engine and host bridge that the rest of the program uses
 * through engine interfaces. Both store makers end in ApplyHelpUrl and differ only in the medium
 * beneath: a folder on disk or a text in memory. Audio comes from a library loaded at run time,
 * with a silent engine taking over when loading fails.
 */
#include "platform/desktop/DesktopServices.h"

#include "platform/common/FileSettingsMedium.h"
#include "platform/common/Language.h"
#include "platform/common/RunRestore.h"
#include "platform/desktop/DesktopHostBridge.h"
#include "platform/module/AudioModule.h"

#include "engine/Printable.h"
#include "engine/RecordingAudioEngine.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

namespace plat {

std::string DefaultDataDir() {
	const char *xdg = std::getenv( "XDG_DATA_HOME" );
	// The base directory rules ignore a relative XDG_DATA_HOME.
	if ( xdg != nullptr && xdg[0] == '/' ) {
		return std::string( xdg ) + "/felbrook";
	}
	const char *home = std::getenv( "HOME" );
	// An unset or empty HOME falls back to the user's password entry, which may be missing too.
	// With HOME=/home/u the result is /home/u/.local/share/felbrook.
	if ( home == nullptr || home[0] == '\0' ) {
		const struct passwd *pw = getpwuid( getuid() );
		home = pw != nullptr ? pw->pw_dir : nullptr;
	}
	if ( home == nullptr || home[0] == '\0' ) {
		return ".";
	}
	return std::string( home ) + "/.local/share/felbrook";
}

std::unique_ptr<TomlSettingsStore> CreateSettingsStore( const Options &options ) {
	auto store = std::make_unique<TomlSettingsStore>( options.dataDir.empty() ? DefaultDataDir() : options.dataDir );
	ApplyHelpUrl( *store, options.helpUrl );
	return store;
}

std::string ReadSettingsText( const std::string &dataDir ) {
	FileSettingsMedium medium( dataDir );
	std::string text, error;
	// Reads through the medium without a store, so the text is neither parsed nor checked for its
	// closing line here. A failed read also gives "".
	return medium.Read( text, error ) == MediumRead::Text ? text : "";
}

std::unique_ptr<TomlSettingsStore> CreateHeldSettingsStore( const std::string &text, const Options &options ) {
	auto store = std::make_unique<TomlSettingsStore>( std::make_unique<HeldSettingsMedium>( text ) );
	ApplyHelpUrl( *store, options.helpUrl );
	return store;
}

std::unique_ptr<eng::AudioEngine> CreateAudioEngine( const std::string &assetRoot, const std::string &modulePath ) {
	// Its own symbols, not the game's: the module keeps its copies to itself.
	void *module = dlopen( modulePath.c_str(), RTLD_NOW | RTLD_LOCAL );
	// dlsym runs only on a loaded module, because a null handle can mean a search of the program's
	// own global symbols.
	const auto make = module != nullptr
		? reinterpret_cast<FelbrookMakeAudioEngine *>( dlsym( module, FELBROOK_AUDIO_ENTRY ) )
		: nullptr;
	if ( make == nullptr ) {
		// One dlerror call covers a failed dlopen and a missing symbol. It may return null, and it
		// clears the message, so the result is kept.
		const char *why = dlerror();
		std::fprintf( stderr, "felbrook: cannot load the audio module %s (%s); running silent\n",
			eng::Printable( modulePath ).c_str(), eng::Printable( why != nullptr ? why : "no entry point" ).c_str() );
		return std::make_unique<eng::RecordingAudioEngine>();
	}
	// The module stays loaded to the end: the engine's code lives in it.
	return std::unique_ptr<eng::AudioEngine>( make( assetRoot.c_str() ) );
}

std::unique_ptr<eng::HostBridge> CreateHostBridge() {
	return std::make_unique<DesktopHostBridge>();
}

int DeviceLanguage( const Options &options ) {
	return ChooseLanguage( options.lang );
}

} // namespace plat
