#pragma once
// A fresh director with a running scene, recording audio, host and settings,
// and a folder of stand-in pictures whose sizes the test chooses (only the
// PNG header is written: layout needs the size, not the pixels).

#include "audio/SoundControl.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/MemorySettingsStore.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/RecordingHostBridge.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "state/Localize.h"
#include "support/StubPicture.h"
#include "support/World.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

struct PictureSize {
	const char *path; // under "textures/"; written for both languages
	int width, height;
};

class ScreenTest : public ::testing::Test {
protected:
	void SetUp() override {
		ResetWorld();
		m_assets = std::filesystem::temp_directory_path() / ( "felbrook-screens-" + std::to_string( getpid() ) + "-" + TestName() );
		std::filesystem::remove_all( m_assets );
		m_director = std::make_unique<eng::Director>();
		m_director->GetTextureCache().SetAssetRoot( m_assets.string() );
		m_scene = new eng::Scene();
		m_scene->Init();
		m_director->RunWithScene( m_scene );
		m_audio = eng::RecordingAudioEngine();
		m_host.Clear();
		m_settings.Clear();
		eng::SetAudio( &m_audio );
		eng::SetHost( &m_host );
		eng::SetSettings( &m_settings );
	}

	void TearDown() override {
		m_director.reset();
		std::filesystem::remove_all( m_assets );
		ResetWorld();
	}

	// A fresh start for the next case of a table.
	void Restart() {
		TearDown();
		SetUp();
	}

	static std::string TestName() {
		const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
		std::string name = std::string( info->test_suite_name() ) + "-" + info->name();
		for ( char &c : name ) {
			if ( c == '/' ) {
				c = '_';
			}
		}
		return name;
	}

	// Writes a PNG header of the given size at "textures/<path>" and at its
	// English twin.
	void Picture( const PictureSize &p ) {
		for ( const char *root : { "textures/", "textures/english/" } ) {
			const std::filesystem::path file = m_assets / ( std::string( root ) + p.path );
			WriteStubPicture( file, p.width, p.height );
		}
	}
	template <size_t N>
	void Pictures( const PictureSize ( &list )[N] ) {
		for ( const PictureSize &p : list ) {
			Picture( p );
		}
	}

	// Adds a layer after running its creation hook, as the scene does.
	template <class L>
	L *Add( L *layer ) {
		EXPECT_TRUE( layer->Init() );
		m_scene->AddChild( layer, 0 );
		return layer;
	}

	void Frames( int n ) {
		for ( int i = 0; i < n; ++i ) {
			m_director->Step();
		}
	}
	void Down( float x, float y ) { Queue( eng::TouchPhase::Began, x, y ); }
	void Move( float x, float y ) { Queue( eng::TouchPhase::Moved, x, y ); }
	void Up( float x, float y ) { Queue( eng::TouchPhase::Ended, x, y ); }
	// A touch that begins at one point and ends at another, a frame apart.
	void Tap( float x, float y, float toX, float toY ) {
		Down( x, y );
		Frames( 1 );
		Up( toX, toY );
		Frames( 1 );
	}
	void Tap( float x, float y ) { Tap( x, y, x, y ); }
	void Queue( eng::TouchPhase phase, float x, float y ) {
		m_director->GetTouchDispatcher().Queue( phase, 0, eng::Vec2( x, y ) );
	}

	int Effects( const std::string &path ) const { return m_audio.CountOf( "effect", path ); }

	std::filesystem::path m_assets;
	std::unique_ptr<eng::Director> m_director;
	eng::Scene *m_scene = nullptr;
	eng::RecordingAudioEngine m_audio;
	eng::RecordingHostBridge m_host;
	eng::MemorySettingsStore m_settings;
};

// The point at the centre of a sprite, in scene coordinates.
inline eng::Vec2 Centre( const eng::Sprite *s ) {
	const eng::Rect box = s->BoundingBox();
	return eng::Vec2( box.MinX() + box.size.width * 0.5f, box.MinY() + box.size.height * 0.5f );
}
