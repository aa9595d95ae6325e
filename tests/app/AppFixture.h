#pragma once
// A fresh director, game state, sound state and settings store per case,
// with recording audio and host stand-ins and header-only pictures (enough
// for layout and hit tests) for the shell's layers.

#include "app/AllScene.h"
#include "app/InfoWindow.h"
#include "audio/SoundControl.h"
#include "engine/Director.h"
#include "engine/MemorySettingsStore.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/RecordingHostBridge.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "state/Localize.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class AppTest : public ::testing::Test {
protected:
	void SetUp() override;
	void TearDown() override;

	// The master scene, created as the logo scene creates it and run at once.
	AllScene *StartAllScene();
	void Frames( int n );
	void Down( const eng::Vec2 &p );
	void Up( const eng::Vec2 &p );
	void Tap( const eng::Vec2 &p ) {
		Down( p );
		Up( p );
	}
	static eng::Vec2 CentreOf( const eng::Sprite *sprite );
	int Effects( const std::string &path ) const { return m_audio.CountOf( "effect", path ); }
	int Effects( int number ) const {
		return Effects( SoundControl::LoadSoundFile( SoundControl::kKindEffect, number ) );
	}

	std::unique_ptr<eng::Director> m_director;
	eng::RecordingAudioEngine m_audio;
	eng::RecordingHostBridge m_host;
	eng::MemorySettingsStore m_store;
};
