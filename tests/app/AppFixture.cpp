/*
 * Sets up the surroundings of a case and drives the real scene by hand. SetUp installs the
 * fixture's own audio, host and settings objects before making the director, and StartAllScene
 * gives it a scene. Time then moves only through Frames, one director step at a time.
 */
#include "AppFixture.h"

#include "support/StubPicture.h"
#include "support/World.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

std::string AssetRoot() {
	// Static, so the pictures are written on the first call only and later cases in the same
	// process reuse the folder.
	static const std::string root = [] {
		const std::filesystem::path dir = std::filesystem::path( FELBROOK_BINARY_DIR ) / "app_test_assets";
		const std::filesystem::path textures = dir / "textures";
		WriteStubPicture( textures / "fade/whitefade.png", 4, 4 );
		WriteStubPicture( textures / "fade/fade.png", 4, 4 );
		WriteStubPicture( textures / "info/infoWindow.png", 300, 240 );
		for ( int i = 0; i <= 9; ++i ) {
			WriteStubPicture( textures / ( "suji/wl" + std::to_string( i ) + ".png" ), 20, 30 );
		}
		// The empty prefix writes to textures itself, so both language folders get the same names.
		for ( const char *language : { "", "english/" } ) {
			const std::filesystem::path twin = textures / language;
			for ( const char *name : { "info/infoText00.png", "info/infoText01.png", "info/infoText02.png",
					  "info/caution.png", "info/clearstagetext.png", "info/clearscoretext.png", "info/difficulttext.png",
					  "info/easytext.png", "info/hardtext.png" } ) {
				WriteStubPicture( twin / name, 120, 30 );
			}
			WriteStubPicture( twin / "button/menu_yes.png", 80, 40 );
			WriteStubPicture( twin / "button/menu_no.png", 80, 40 );
		}
		return dir.string();
	}();
	return root;
}

} // namespace

void AppTest::SetUp() {
	ResetWorld();
	eng::SetAudio( &m_audio );
	eng::SetHost( &m_host );
	eng::SetSettings( &m_store );
	m_director = std::make_unique<eng::Director>();
	m_director->GetTextureCache().SetAssetRoot( AssetRoot() );
}

void AppTest::TearDown() {
	// Reset here because the director, declared first, would otherwise be destroyed after the
	// audio, host and settings members.
	m_director.reset();
	ResetWorld();
}

AllScene *AppTest::StartAllScene() {
	AllScene *scene = new AllScene();
	EXPECT_TRUE( scene->Init() );
	m_director->RunWithScene( scene );
	return scene;
}

void AppTest::Frames( int n ) {
	for ( int i = 0; i < n; ++i ) {
		m_director->Step();
	}
}

void AppTest::Down( const eng::Vec2 &p ) {
	m_director->GetTouchDispatcher().Queue( eng::TouchPhase::Began, 0, p );
}

void AppTest::Up( const eng::Vec2 &p ) {
	m_director->GetTouchDispatcher().Queue( eng::TouchPhase::Ended, 0, p );
}

eng::Vec2 AppTest::CentreOf( const eng::Sprite *sprite ) {
	// The box is in the parent's coordinates, so the sprite must have a parent. A box at 10, 20
	// sized 80 by 40 gives 50, 40 before conversion.
	const eng::Rect box = sprite->BoundingBox();
	const eng::Vec2 centre( box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f );
	return sprite->GetParent()->ConvertToWorldSpace( centre );
}
