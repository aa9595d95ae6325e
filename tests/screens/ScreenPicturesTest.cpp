// Every screen built with the generated art, in Japanese and in English:
// each picture a screen asks for is in its language's atlas, the laid-out screen is saved as a
// picture under the build folder for people to look at, and it looks the
// same pixel for pixel with every quad drawn as with the hidden quads (and
// the clear under an opaque backdrop) left out.
#include "ScreenFixture.h"
#include "support/SamePixels.h"

#include "app/EndingMode.h"
#include "audio/OptionMode.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/RenderList.h"
#include "platform/headless/Screenshot.h"
#include "screens/ResultMode.h"
#include "screens/SelectMode.h"
#include "screens/TitleMode.h"

#include <cstdlib>
#include <functional>

namespace {

struct ScreenCase {
	const char *name;
	bool stageBackground; // the master scene's background shows behind it
	std::function<void()> prepare;
	std::function<eng::Layer *()> create;
	int frames; // how long it runs before the picture is taken
};

void CheckpointRun() {
	GameData::SetGameClear( GameData::kGameCleared );
	GameData::SetLevel( 5 );
	GameData::SetScore( 1234567 );
	GameData::SetMaxComboNum( 7 );
	GameData::SetMaxConnectNum( 12 );
	GameData::AddBanishAllNum( 2 );
	const int counts[8] = { 120, 85, 230, 64, 512, 9, 47, 0 };
	for ( int c = 0; c < 8; ++c ) {
		GameData::AddTipBanishNum( c, counts[c] );
	}
}

} // namespace

class ScreenPictures : public ScreenTest {
protected:
	void SetUp() override {
		ScreenTest::SetUp();
		// The atlas alone, as the web page has it: a picture its language's
		// pages lack is missing, not read loose from the build's folder.
		std::filesystem::create_directories( m_assets );
		std::error_code ignored;
		std::filesystem::create_directory_symlink( std::filesystem::path( FELBROOK_BUILD_ASSETS ) / "atlas",
			m_assets / "atlas", ignored );
	}
	void TearDown() override {
		ScreenTest::TearDown();
		eng::UseWallClock();
	}

	// Runs the screen from a fresh start, drawn from the language's atlas
	// pages as the game draws it, and returns its picture: with the hidden
	// quads left out (`cut`) or with every quad.
	std::vector<uint8_t> Shoot( const ScreenCase &s, const std::string &lang, bool cut, const std::string &file ) {
		Restart();
		// The same random draws every time, so both pictures show one frame.
		eng::UseSeededClock( 1 );
		srand48( 1 );
		Localize::sm_Lang = lang == "ja" ? eng::kLanguageJapanese : eng::kLanguageEnglish;
		EXPECT_TRUE( m_director->GetTextureCache().LoadAtlasFile( "atlas/index-" + lang + ".txt" ) );
		s.prepare();
		if ( s.stageBackground ) {
			eng::Sprite *bg = eng::Sprite::Create( "textures/bg/stagebg.png" );
			bg->SetPosition( 180.0f, 320.0f );
			bg->SetScale( 360.0f / 480.0f, 640.0f / 320.0f );
			m_scene->AddChild( bg, 0 );
		}
		Add( s.create() );
		Frames( s.frames );
		EXPECT_TRUE( m_director->GetTextureCache().MissingPaths().empty() )
			<< "missing: " << *m_director->GetTextureCache().MissingPaths().begin();
		eng::RenderList list;
		list.SetKeepHidden( !cut );
		m_director->BuildRenderList( list );
		if ( !file.empty() ) {
			EXPECT_TRUE( plat::SaveScreenshot( list, file ) );
		}
		return plat::ScreenshotPixels( list );
	}
};

TEST_F( ScreenPictures, EveryScreenFindsItsPicturesInBothLanguagesAndLooksTheSameWithoutItsHiddenQuads ) {
	if ( !std::filesystem::exists( std::filesystem::path( FELBROOK_BUILD_ASSETS ) / "textures" ) ) {
		GTEST_SKIP() << "the build has not generated its pictures";
	}
	const ScreenCase screens[] = {
		{ "title-intro", true, [] {}, [] { return new TitleMode(); }, 150 },
		{ "title", true, [] { GameData::SetStartTitleFlag( true ); }, [] { return new TitleMode(); }, 60 },
		{ "select", true, [] {}, [] { return new SelectMode(); }, 30 },
		{ "select-saved", true, [] { GameData::SetSaveDataHit( true ); }, [] { return new SelectMode(); }, 30 },
		{ "options", true, [] { GameData::SetBGMVolume( 0.7f ); GameData::SetSEVolume( 0.3f ); },
			[] { return new OptionMode(); }, 30 },
		{ "result", false, CheckpointRun, [] { return new ResultMode(); }, 240 },
		{ "result-over", false, [] { GameData::SetLevel( 1 ); GameData::SetScore( 980 ); },
			[] { return new ResultMode(); }, 240 },
		{ "staffroll", false, [] {}, [] { return new EndingMode(); }, 500 },
		{ "staffroll-last", false, [] {}, [] { return new EndingMode(); }, 3300 },
	};
	const std::filesystem::path out = std::filesystem::path( FELBROOK_BINARY_DIR ) / "screen-pictures";
	std::filesystem::create_directories( out );
	for ( const char *lang : { "ja", "en" } ) {
		for ( const ScreenCase &s : screens ) {
			SCOPED_TRACE( std::string( s.name ) + " " + lang );
			const std::vector<uint8_t> every = Shoot( s, lang, false, "" );
			const std::vector<uint8_t> cut = Shoot( s, lang, true, ( out / ( std::string( s.name ) + "-" + lang + ".png" ) ).string() );
			EXPECT_TRUE( SamePixels( every, cut, 360 ) );
		}
	}
}
