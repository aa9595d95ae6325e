/*
 * Gives each test its own director running an empty scene. Tests add nodes to that scene and queue
 * touches, and nothing is delivered or updated until Frames steps the director. Tearing down the
 * director ends the scene too.
 */
#pragma once
// A fresh director with a running scene, stepped frame by frame.

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <memory>

class EngineTest : public ::testing::Test {
protected:
	void SetUp() override {
		m_director = std::make_unique<eng::Director>();
		m_scene = new eng::Scene();
		m_scene->Init();
		m_director->RunWithScene( m_scene );
	}
	void TearDown() override { m_director.reset(); }

	void Frames( int n ) {
		for ( int i = 0; i < n; ++i ) {
			m_director->Step();
		}
	}
	void Touch( eng::TouchPhase phase, float x, float y, int id = 0 ) {
		m_director->GetTouchDispatcher().Queue( phase, id, eng::Vec2( x, y ) );
	}

	std::unique_ptr<eng::Director> m_director;
	// Not owned here: the director deletes the scene, also when another scene replaces it, after
	// which this pointer must not be used.
	eng::Scene *m_scene = nullptr;
};
