/*
 * Builds a fresh engine around each character case and takes it down again. SetUp resets the game
 * state, installs the recording audio and host, then runs one scene on a new director, with a
 * touch probe at the bottom. The pictures come from a folder that AssetRoot fills on its first
 * call; later calls in the same process return the same path. Tap only queues its two touches, so
 * a case must step the director before it can see their effect.
 */
#include "CharacterFixture.h"

#include "support/StubPicture.h"
#include "support/World.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string AssetRoot() {
	static const std::string root = [] {
		const std::filesystem::path dir = std::filesystem::path( FELBROOK_BINARY_DIR ) / "characters_test_assets";
		for ( const char *language : { "", "english/" } ) {
			const std::filesystem::path textures = dir / "textures" / language;
			for ( int i = 0; i < 5; ++i ) {
				char name[64];
				std::snprintf( name, sizeof( name ), "queen/queenshout%02d.png", i );
				WriteStubPicture( textures / name, 200, 100 );
				// The two series are numbered one apart: i = 4 writes queenshout04.png and
				// queenshaut05.png.
				std::snprintf( name, sizeof( name ), "queen/queenshaut%02d.png", i + 1 );
				WriteStubPicture( textures / name, 200, 100 );
			}
			WriteStubPicture( textures / "text/stageclear.png", 120, 40 );
		}
		for ( const char *name : { "queen00", "queen01", "queen02" } ) {
			WriteStubPicture( dir / "textures/queen" / ( std::string( name ) + ".png" ), 120, 160 );
		}
		for ( int i = 0; i <= 9; ++i ) {
			char name[64];
			std::snprintf( name, sizeof( name ), "ouji00_%02d.png", i );
			WriteStubPicture( dir / "textures/ouji" / name, 80, 100 );
		}
		WriteStubPicture( dir / "textures/ouji/ouji_shadow_00.png", 80, 20 );
		return dir.string();
	}();
	return root;
}

} // namespace

void CharacterTest::SetUp() {
	ResetWorld();
	eng::SetAudio( &m_audio );
	eng::SetHost( &m_host );
	// A fixed seed makes draws from the drand48 family repeat from run to run.
	srand48( 1234 );

	m_director = std::make_unique<eng::Director>();
	m_director->GetTextureCache().SetAssetRoot( AssetRoot() );
	m_scene = new eng::Scene();
	m_scene->Init();
	m_director->RunWithScene( m_scene );
	m_probe = new TouchProbe();
	m_probe->Init();
	m_probe->SetTouchEnabled( true, 10 );
	m_scene->AddChild( m_probe, 0 );
}

void CharacterTest::TearDown() {
	m_director.reset();
	ResetWorld();
}

void CharacterTest::Tap( float x, float y ) {
	m_director->GetTouchDispatcher().Queue( eng::TouchPhase::Began, 0, eng::Vec2( x, y ) );
	m_director->GetTouchDispatcher().Queue( eng::TouchPhase::Ended, 0, eng::Vec2( x, y ) );
}
