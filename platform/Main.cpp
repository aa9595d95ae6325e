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
#include "platform/common/Options.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/WindowRunner.h"

#include <cstdio>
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
	if ( options.seeded ) {
		eng::UseSeededClock( options.seed );
	}
	eng::Director director;
	director.GetTextureCache().SetAssetRoot( FindAssets( options ) );

	// The saved data and settings live on disk in both modes. Headless runs
	// never reach a browser or a sound device: they record instead.
	std::unique_ptr<plat::TomlSettingsStore> settings = plat::CreateSettingsStore( options );
	eng::SetSettings( settings.get() );
	std::unique_ptr<eng::HostBridge> host;
	std::unique_ptr<eng::AudioEngine> audio;
	eng::RecordingHostBridge recordingHost;
	eng::RecordingAudioEngine recordingAudio;
	if ( options.headless ) {
		eng::SetHost( &recordingHost );
		eng::SetAudio( &recordingAudio );
	} else {
		host = plat::CreateHostBridge();
		eng::SetHost( host.get() );
		audio = plat::CreateAudioEngine( director.GetTextureCache().GetAssetRoot() );
		eng::SetAudio( audio.get() );
	}
	const int language = plat::DeviceLanguage( options );
	eng::Application::SetCurrentLanguage( language );
	// Pictures packed for this language's game, when the build made them.
	director.GetTextureCache().LoadAtlasFile(
		language == eng::kLanguageJapanese ? "atlas/index-ja.txt" : "atlas/index-en.txt" );

	int code = 0;
	{
		AppDelegate app;
		code = options.headless ? plat::RunHeadless( options, app ) : plat::RunWindow( options, app );
	}
	eng::SetAudio( nullptr );
	eng::SetHost( nullptr );
	eng::SetSettings( nullptr );
	return code;
}
