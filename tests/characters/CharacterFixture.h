#pragma once
// A fresh director and game state per case, with the characters' pictures
// (header-only PNGs of fixed sizes, enough for layout and hit tests) and
// recording audio and host stand-ins.

#include "audio/SoundControl.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/RecordingHostBridge.h"
#include "engine/Scene.h"
#include "state/GameData.h"
#include "state/Localize.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

// A layer under the characters that records the touches it is offered,
// showing whether a character claimed them.
class TouchProbe : public eng::Layer {
public:
	bool TouchBegan( const eng::Touch & ) override {
		m_began++;
		return true;
	}
	int m_began = 0;
};

class CharacterTest : public ::testing::Test {
protected:
	void SetUp() override;
	void TearDown() override;

	void Tap( float x, float y );
	int EffectCount( const std::string &path ) const { return m_audio.CountOf( "effect", path ); }

	std::unique_ptr<eng::Director> m_director;
	eng::Scene *m_scene = nullptr;
	TouchProbe *m_probe = nullptr;
	eng::RecordingAudioEngine m_audio;
	eng::RecordingHostBridge m_host;
};
