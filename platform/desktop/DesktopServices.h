#pragma once
// The desktop's platform services, ready for the executable to install with
// eng::SetSettings, eng::SetAudio and eng::SetHost.

#include "platform/common/Options.h"
#include "platform/common/TomlSettingsStore.h"

#include "engine/AudioEngine.h"
#include "engine/HostBridge.h"

#include <memory>
#include <string>

namespace plat {

// $XDG_DATA_HOME/felbrook when that is an absolute path, else
// ~/.local/share/felbrook; "." when no home folder is known.
std::string DefaultDataDir();

// The store for `--data-dir`, or for the default folder. It also answers the
// help page's key: `--help-url` for this run only (never saved), else the
// stored value, else the default.
std::unique_ptr<TomlSettingsStore> CreateSettingsStore( const Options &options );

// The settings text as it stands in `dataDir` now ("" when there is none),
// for a run's record.
std::string ReadSettingsText( const std::string &dataDir );

// A store over a recorded run's settings text, held in memory: nothing the
// run writes is saved.
std::unique_ptr<TomlSettingsStore> CreateHeldSettingsStore( const std::string &text, const Options &options );

// The SDL audio engine reading sounds under `assetRoot`, from the audio
// module at `modulePath` (loaded now, so SDL2_mixer's libraries are no part
// of the start before); silent (and said so once on stderr) when the machine
// has no audio device or the module cannot be loaded.
std::unique_ptr<eng::AudioEngine> CreateAudioEngine( const std::string &assetRoot, const std::string &modulePath );

// The desktop host: no ads; the share and help pages open in the browser.
std::unique_ptr<eng::HostBridge> CreateHostBridge();

// The language code for eng::Application::SetCurrentLanguage: `--lang`, else
// the locale variables.
int DeviceLanguage( const Options &options );

} // namespace plat
