// The felbrook executable: parses the command line, sets up the engine and
// the platform services, and runs the game in a window or headless.

#include "app/AppDelegate.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/Printable.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/RecordingHostBridge.h"
#include "engine/SettingsStore.h"
#include "platform/common/FrameLoop.h"
#include "platform/common/Options.h"
#include "platform/common/RunRecord.h"
#include "platform/desktop/DeferredAudioEngine.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/WindowRunner.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsDirectory( const std::string &path ) {
	struct stat st {};
	return stat( path.c_str(), &st ) == 0 && S_ISDIR( st.st_mode );
}

std::string ExecutableDir() {
	char buf[4096];
	const ssize_t n = readlink( "/proc/self/exe", buf, sizeof( buf ) - 1 );
	if ( n <= 0 ) {
		return ".";
	}
	buf[n] = '\0';
	std::string path( buf );
	const size_t slash = path.rfind( '/' );
	return slash == std::string::npos ? "." : path.substr( 0, slash );
}

// Where an installed game keeps its pictures and sounds, from its executable's
// folder ("bin/" -> "share/felbrook/"); the build sets it from the install layout.
#ifndef FELBROOK_ASSETS_FROM_BIN
#define FELBROOK_ASSETS_FROM_BIN "../share/felbrook"
#endif

// Where an installed game keeps its audio module, from its executable's
// folder; the build sets it from the install layout.
#ifndef FELBROOK_AUDIO_FROM_BIN
#define FELBROOK_AUDIO_FROM_BIN "../lib/felbrook/felbrook-audio.so"
#endif

// The audio module beside the executable (a build tree), else the installed one.
std::string FindAudioModule() {
	const std::string exe = ExecutableDir();
	const std::string beside = exe + "/felbrook-audio.so";
	return access( beside.c_str(), R_OK ) == 0 ? beside : exe + "/" + FELBROOK_AUDIO_FROM_BIN;
}

// --assets wins; else the folder beside the executable (a build tree), else
// the installed one, both found from the executable so that an unpacked
// package runs from any prefix.
std::string FindAssets( const plat::Options &options ) {
	if ( !options.assetDir.empty() ) {
		if ( IsDirectory( options.assetDir ) ) {
			return options.assetDir;
		}
		std::fprintf( stderr, "felbrook: --assets %s is not a folder; looking beside the game instead\n",
			eng::Printable( options.assetDir ).c_str() );
	}
	const std::string exe = ExecutableDir();
	const std::string beside = exe + "/assets";
	if ( IsDirectory( beside ) ) {
		return beside;
	}
	const std::string installed = exe + "/" + FELBROOK_ASSETS_FROM_BIN;
	if ( !IsDirectory( installed ) ) {
		std::fprintf( stderr, "felbrook: no pictures and sounds in %s or %s; give their folder with --assets\n",
			eng::Printable( beside ).c_str(), eng::Printable( installed ).c_str() );
	}
	return installed;
}

} // namespace

int main( int argc, char **argv ) {
	plat::Options options;
	const plat::ParseResult parsed = plat::ParseOptions( argc, argv, options );
	if ( !parsed.ok ) {
		std::fprintf( stderr, "felbrook: %s\n%s", eng::Printable( parsed.error ).c_str(), plat::UsageText() );
		return 2;
	}
	if ( options.showHelp ) {
		std::printf( "%s", plat::UsageText() );
		return 0;
	}
	eng::ReplayParseResult replay;
	if ( !plat::LoadReplayFile( options.replayFile, replay ) ) {
		return 2;
	}
	if ( !options.shotsDir.empty() ) {
		replay.folder = options.shotsDir;
	}
	// A run's record plays on the clock, language and settings it started with.
	plat::RunInfo recorded;
	std::string notARecord;
	const bool isRecord = !replay.notes.empty() && plat::ReadRunInfo( replay, recorded, notARecord );
	if ( isRecord && !options.seeded ) {
		options.seeded = true;
		options.seed = recorded.start.clock;
	}
	if ( isRecord && options.frames < 0 ) {
		// To where it was last saved or ended, past its last input if need be.
		options.frames = std::max( recorded.length, plat::RunLength( -1, replay, 0 ) );
	}
	if ( isRecord && recorded.start.build != plat::BuildId() ) {
		std::fprintf( stderr, "felbrook: this run was recorded by another build (%s); it may play differently\n",
			eng::Printable( recorded.start.build ).c_str() );
	}
	// Live play too runs on the seeded clock, from the time it starts, so
	// that its record plays back on the same clock.
	const long clock = options.seeded ? options.seed : static_cast<long>( std::time( nullptr ) );
	eng::UseSeededClock( clock );
	eng::Director director;
	director.GetTextureCache().SetAssetRoot( FindAssets( options ) );

	// The saved data and settings live on disk in both modes; a recorded
	// run's are held in memory and never written.
	const std::string dataDir = options.dataDir.empty() ? plat::DefaultDataDir() : options.dataDir;
	const std::string settingsText = plat::ReadSettingsText( dataDir );
	std::unique_ptr<plat::TomlSettingsStore> settings =
		isRecord ? plat::CreateHeldSettingsStore( recorded.start.settings, options )
				 : plat::CreateSettingsStore( options );
	eng::SetSettings( settings.get() );
	std::unique_ptr<eng::HostBridge> host;
	std::unique_ptr<eng::AudioEngine> audio;
	plat::DeferredAudioEngine *deferredAudio = nullptr;
	eng::RecordingHostBridge recordingHost;
	eng::RecordingAudioEngine recordingAudio;
	if ( options.headless ) {
		eng::SetHost( &recordingHost );
		eng::SetAudio( &recordingAudio );
	} else {
		host = plat::CreateHostBridge();
		eng::SetHost( host.get() );
		// The audio device opens once the first frame is shown.
		const std::string assetRoot = director.GetTextureCache().GetAssetRoot();
		auto opensLater = std::make_unique<plat::DeferredAudioEngine>(
			[assetRoot]() { return plat::CreateAudioEngine( assetRoot, FindAudioModule() ); } );
		deferredAudio = opensLater.get();
		audio = std::move( opensLater );
		eng::SetAudio( audio.get() );
	}
	const int language = isRecord && options.lang.empty() ? recorded.start.language : plat::DeviceLanguage( options );
	eng::Application::SetCurrentLanguage( language );
	// Pictures packed for this language's game, when the build made them.
	director.GetTextureCache().LoadAtlasFile(
		language == eng::kLanguageJapanese ? "atlas/index-ja.txt" : "atlas/index-en.txt" );

	int code = 0;
	{
		AppDelegate app;
		const plat::RunStart start{ plat::BuildId(), language, clock,
			settings->MovedAsidePath().empty() ? settingsText : "" };
		if ( options.headless ) {
			code = plat::RunHeadless( options, replay, app, start );
		} else {
			plat::WindowPlay play;
			play.replay = &replay;
			play.dataDir = dataDir;
			play.start = start;
			play.live = { audio.get(), host.get(), settings.get(), options.helpUrl };
			play.firstFrameShown = [deferredAudio]() { deferredAudio->Open(); };
			code = plat::RunWindow( options, app, play );
		}
	}
	eng::SetAudio( nullptr );
	eng::SetHost( nullptr );
	eng::SetSettings( nullptr );
	if ( code == plat::kStartAgain ) {
		// A run that failed to come back leaves the game in its state: start afresh.
		settings.reset();
		execv( "/proc/self/exe", argv );
		std::fprintf( stderr, "felbrook: cannot start again: %s\n", std::strerror( errno ) );
		return 1;
	}
	return code;
}
