/*
 * Picks the data folder and builds the desktop's settings store, audio engine, host bridge and
 * language for the caller to own. Both store makers construct the store first, which loads its
 * text, and then apply the help address, because that step looks at the stored value.
 */
#include "platform/desktop/DesktopServices.h"

#include "platform/common/FileSettingsMedium.h"
#include "platform/common/Language.h"
#include "platform/common/RunRestore.h"
#include "platform/desktop/DesktopHostBridge.h"
#include "platform/sdl/SdlAudioEngine.h"

#include <cstdlib>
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
	if ( home == nullptr || home[0] == '\0' ) {
		// The passwd entry belongs to the C library and a later lookup may overwrite it; the path
		// is copied into a string on return.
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

// An empty dataDir is passed on as it is here, not turned into the default folder as in
// CreateSettingsStore.
std::string ReadSettingsText( const std::string &dataDir ) {
	FileSettingsMedium medium( dataDir );
	std::string text, error;
	// A locked or failed read gives the same empty text as a missing one, and its error is
	// dropped.
	return medium.Read( text, error ) == MediumRead::Text ? text : "";
}

std::unique_ptr<TomlSettingsStore> CreateHeldSettingsStore( const std::string &text, const Options &options ) {
	auto store = std::make_unique<TomlSettingsStore>( std::make_unique<HeldSettingsMedium>( text ) );
	ApplyHelpUrl( *store, options.helpUrl );
	return store;
}

std::unique_ptr<eng::AudioEngine> CreateAudioEngine( const std::string &assetRoot ) {
	return std::make_unique<SdlAudioEngine>( assetRoot );
}

std::unique_ptr<eng::HostBridge> CreateHostBridge() {
	return std::make_unique<DesktopHostBridge>();
}

int DeviceLanguage( const Options &options ) {
	return ChooseLanguage( options.lang );
}

} // namespace plat
