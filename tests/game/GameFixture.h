#pragma once
// A fresh director with a running scene and a fresh game-data store, stepped
// frame by frame, with the sounds recorded.

#include "audio/SoundControl.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/MemorySettingsStore.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "state/GameData.h"
#include "state/Localize.h"
#include "support/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

class GameLayerTest : public ::testing::Test {
protected:
	void SetUp() override {
		ResetWorld();
		srand48( 7 );
		m_audio.Clear();
		eng::SetAudio( &m_audio );
		m_settings.Clear();
		eng::SetSettings( &m_settings );
		m_director = std::make_unique<eng::Director>();
		m_director->GetTextureCache().SetAssetRoot( FELBROOK_BUILD_ASSETS );
		m_scene = new eng::Scene();
		m_scene->Init();
		m_director->RunWithScene( m_scene );
	}
	void TearDown() override {
		m_director.reset();
		ResetWorld();
	}

	// A clean slate for the next case of a table.
	void Restart() {
		TearDown();
		SetUp();
	}

	template <typename T>
	T *Add( int z = 0 ) {
		T *layer = new T();
		EXPECT_TRUE( layer->Init() );
		m_scene->AddChild( layer, z );
		return layer;
	}
	void Frames( int n ) {
		for ( int i = 0; i < n; ++i ) {
			m_director->Step();
		}
	}
	// A tap: down, then up one frame later, both at (x, y).
	void Tap( float x, float y ) {
		Touch( eng::TouchPhase::Began, x, y );
		Frames( 1 );
		Touch( eng::TouchPhase::Ended, x, y );
		Frames( 1 );
	}
	void Touch( eng::TouchPhase phase, float x, float y ) {
		m_director->GetTouchDispatcher().Queue( phase, 0, eng::Vec2( x, y ) );
	}
	// Steps until `done` holds; the frames it took, or -1 after `limit`.
	template <typename F>
	int FramesUntil( F done, int limit = 2000 ) {
		for ( int frame = 1; frame <= limit; ++frame ) {
			Frames( 1 );
			if ( done() ) {
				return frame;
			}
		}
		return -1;
	}

	eng::RecordingAudioEngine m_audio;
	eng::MemorySettingsStore m_settings;
	std::unique_ptr<eng::Director> m_director;
	eng::Scene *m_scene = nullptr;
};
