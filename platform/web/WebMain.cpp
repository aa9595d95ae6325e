// The game in a browser tab: reads the page's address as the desktop reads
// its command line, sets up the engine and the browser's services, and hands
// the tab's animation frames to the runner. main returns at once; the game
// lives on in the page.

#include "app/AppDelegate.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Printable.h"
#include "engine/StateDump.h"
#include "engine/TextureCache.h"
#include "platform/common/Language.h"
#include "platform/common/Options.h"
#include "platform/common/RunRecord.h"
#include "platform/common/RunRestore.h"
#include "platform/common/TomlSettingsStore.h"
#include "platform/web/LocalStorageMedium.h"
#include "platform/web/WebAudioEngine.h"
#include "platform/web/WebHostBridge.h"
#include "platform/web/WebRunner.h"
#include "platform/web/WebShell.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Everything the page keeps for as long as it is open.
struct Page {
	plat::Options options;
	eng::ReplayParseResult replay;
	std::unique_ptr<eng::Director> director;
	std::unique_ptr<plat::TomlSettingsStore> settings;
	plat::WebAudioEngine audio;
	plat::WebHostBridge host;
	std::unique_ptr<AppDelegate> app;
	std::unique_ptr<plat::WebRunner> runner;
	std::string text; // the last string handed to the page
};

Page *g_page = nullptr;

// The address's settings arrive as command-line words, one a line, and are
// checked as the desktop checks its flags; bad ones leave the defaults.
plat::Options ReadOptions() {
	std::vector<std::string> words = { "felbrook" };
	std::istringstream lines( plat::shell::BootText( "args" ) );
	for ( std::string line; std::getline( lines, line ); ) {
		words.push_back( line );
	}
	std::vector<char *> argv;
	for ( std::string &w : words ) {
		argv.push_back( w.data() );
	}
	plat::Options options;
	const plat::ParseResult parsed = plat::ParseOptions( static_cast<int>( argv.size() ), argv.data(), options );
	if ( !parsed.ok ) {
		std::fprintf( stderr, "felbrook: the page address: %s; starting with the defaults\n",
			eng::Printable( parsed.error ).c_str() );
		return plat::Options();
	}
	return options;
}

// The replay served beside the page; a bad one is reported with its line and
// the game runs without it.
eng::ReplayParseResult ReadReplay() {
	eng::ReplayParseResult none;
	none.ok = true;
	const std::string name = plat::shell::BootText( "replay-name" );
	if ( name.empty() ) {
		return none;
	}
	const eng::ReplayParseResult replay = eng::ParseReplay( plat::shell::BootText( "replay" ) );
	if ( !replay.ok ) {
		std::fprintf( stderr, "felbrook: replay %s, line %d: %s; playing without it\n", eng::Printable( name ).c_str(),
			replay.errorLine, eng::Printable( replay.error ).c_str() );
		return none;
	}
	return replay;
}

int PageLanguage( const plat::Options &options ) {
	if ( !options.lang.empty() ) {
		return plat::ChooseLanguage( options.lang );
	}
	return plat::LanguageOfLocale( plat::shell::BootText( "language" ) );
}

// The canvas's pixels per design unit, as the director will letter-box it.
float CanvasPixelsPerUnit() {
	double cssWidth = 0.0, cssHeight = 0.0;
	emscripten_get_element_css_size( "#canvas", &cssWidth, &cssHeight );
	const double ratio = emscripten_get_device_pixel_ratio();
	return static_cast<float>( std::min( cssWidth * ratio / eng::kDesignWidth, cssHeight * ratio / eng::kDesignHeight ) );
}

// The atlas set for the language at the canvas's density ("en", "ja@3"):
// the sharper sets are WebP, so a browser without it, or a set the site
// lacks, takes the one-unit pictures.
std::string AtlasSet( int language ) {
	const std::string lang = language == eng::kLanguageJapanese ? "ja" : "en";
	const int density = plat::shell::BootText( "webp" ).empty() ? 1 : eng::TextureCache::DensityFor( CanvasPixelsPerUnit() );
	const std::string dense = density > 1 ? lang + "@" + std::to_string( density ) : lang;
	return plat::shell::BootText( ( "atlas-" + dense ).c_str() ).empty() ? lang : dense;
}

const char *Keep( std::string text ) {
	g_page->text = std::move( text );
	return g_page->text.c_str();
}

} // namespace

// window.felbrook's questions, asked by the page's shell.
extern "C" {

EMSCRIPTEN_KEEPALIVE long felbrook_frame() {
	return g_page != nullptr && g_page->runner != nullptr ? g_page->runner->Frames() : 0;
}

EMSCRIPTEN_KEEPALIVE const char *felbrook_dumps() {
	return g_page != nullptr && g_page->runner != nullptr ? Keep( g_page->runner->DumpsJson() ) : "[]";
}

EMSCRIPTEN_KEEPALIVE const char *felbrook_stats() {
	return g_page != nullptr && g_page->runner != nullptr ? Keep( g_page->runner->Stats().ToJson() ) : "null";
}

EMSCRIPTEN_KEEPALIVE const char *felbrook_state() {
	return g_page != nullptr && g_page->runner != nullptr ? Keep( eng::StateDump::ToJson( g_page->runner->Frames() ) ) : "null";
}

// Another tab of the game saved its settings (the storage event).
EMSCRIPTEN_KEEPALIVE void felbrook_settings_changed() {
	if ( g_page != nullptr && g_page->settings != nullptr ) {
		g_page->settings->Reload();
	}
}

EMSCRIPTEN_KEEPALIVE const char *felbrook_board() {
	return g_page != nullptr && g_page->runner != nullptr ? Keep( plat::BoardText() ) : "";
}

EMSCRIPTEN_KEEPALIVE const char *felbrook_last_run() {
	return g_page != nullptr && g_page->runner != nullptr ? Keep( g_page->runner->LastRun() ) : "";
}

EMSCRIPTEN_KEEPALIVE void felbrook_set_hidden( int hidden ) {
	if ( g_page != nullptr && g_page->runner != nullptr ) {
		g_page->runner->SetHidden( hidden != 0 );
	}
}

} // extern "C"

int main() {
	g_page = new Page();
	Page &page = *g_page;
	page.options = ReadOptions();
	page.replay = ReadReplay();
	// Live play too runs on the seeded clock, from the time it starts, so
	// that its record plays back on the same clock.
	const long clock = page.options.seeded ? page.options.seed : static_cast<long>( std::time( nullptr ) );
	eng::UseSeededClock( clock );
	page.director = std::make_unique<eng::Director>();
	page.director->GetTextureCache().SetAssetRoot( "assets" );

	// The settings text as it stands at the start, for the run's record.
	std::string settingsText, unread;
	if ( plat::LocalStorageMedium( plat::LocalStorageMedium::DefaultKey() ).Read( settingsText, unread ) != plat::MediumRead::Text ) {
		settingsText.clear();
	}
	page.settings = std::make_unique<plat::TomlSettingsStore>(
		std::make_unique<plat::LocalStorageMedium>( plat::LocalStorageMedium::DefaultKey() ) );
	plat::ApplyHelpUrl( *page.settings, page.options.helpUrl );
	eng::SetSettings( page.settings.get() );
	eng::SetAudio( &page.audio );
	eng::SetHost( &page.host );

	const int language = PageLanguage( page.options );
	eng::Application::SetCurrentLanguage( language );
	plat::shell::UseLanguage( language == eng::kLanguageJapanese );
	// Only this language's pictures are fetched, at the canvas's density.
	const std::string set = AtlasSet( language );
	if ( !page.director->GetTextureCache().LoadAtlasIndex( plat::shell::BootText( ( "atlas-" + set ).c_str() ) ) ) {
		std::fprintf( stderr, "felbrook: the atlas index %s is malformed; pictures will be missing\n", set.c_str() );
	}

	page.app = std::make_unique<AppDelegate>();
	const plat::RunStart start{ plat::BuildId(), language, clock,
		page.settings->MovedAsidePath().empty() ? settingsText : "" };
	const plat::LiveServices live{ &page.audio, &page.host, page.settings.get(), page.options.helpUrl };
	page.runner = std::make_unique<plat::WebRunner>( page.options, page.replay, *page.app, start, live );
	if ( !page.runner->Open() ) {
		plat::shell::NoGraphics();
		return 1;
	}
	page.runner->Start();
	return 0;
}
