#pragma once
// The whole game run in-process, as the executable runs it headless: the
// real application object, the generated pictures, the desktop settings
// store on a fresh folder, recording audio and host, a seeded clock, and
// optionally the player bot sending its touches before every step.

#include "app/AllScene.h"
#include "app/AppDelegate.h"
#include "app/AutoPlayer.h"
#include "audio/SoundControl.h"
#include "board/PazzleMain.h"
#include "board/PazzleTip.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/RecordingHostBridge.h"
#include "engine/Sprite.h"
#include "game/GameMode.h"
#include "platform/TempDir.h"
#include "platform/common/TomlSettingsStore.h"
#include "state/GameData.h"
#include "support/World.h"

#include <functional>
#include <memory>
#include <string>

class GameRun {
public:
	GameRun( long seed, bool withBot, const std::string &dataDir = "" ) {
		m_dataDir = dataDir.empty() ? m_temp.Path() : dataDir;
		ResetWorld();
		eng::UseSeededClock( seed );
		m_director = std::make_unique<eng::Director>();
		m_director->GetTextureCache().SetAssetRoot( FELBROOK_BUILD_ASSETS );
		m_store = std::make_unique<plat::TomlSettingsStore>( m_dataDir );
		eng::SetSettings( m_store.get() );
		eng::SetAudio( &m_audio );
		eng::SetHost( &m_host );
		eng::Application::SetCurrentLanguage( 0 );
		if ( withBot ) {
			m_bot = std::make_unique<AutoPlayer>();
		}
		m_started = m_app.ApplicationDidFinishLaunching();
	}
	~GameRun() {
		m_bot.reset();
		m_director.reset();
		ResetWorld();
	}

	bool Started() const { return m_started; }
	const std::string &DataDir() const { return m_dataDir; }
	eng::Director &Director() { return *m_director; }
	AutoPlayer *Bot() { return m_bot.get(); }
	// The test takes over from the bot (or gives the game back).
	void SetBotPlaying( bool playing ) { m_botPlaying = playing; }
	long FrameCount() const { return m_frames; }

	// One frame as the headless loop runs it.
	void Frame() {
		if ( m_bot != nullptr && m_botPlaying ) {
			m_bot->Step();
		}
		m_director->Step();
		eng::AdvanceClockTick();
		++m_frames;
	}
	void Frames( long n ) {
		for ( long i = 0; i < n && !m_director->IsEnded(); ++i ) {
			Frame();
		}
	}
	// Runs until `done` holds after a frame; false when it did not within `limit` frames.
	bool RunUntil( const std::function<bool()> &done, long limit ) {
		for ( long i = 0; i < limit; ++i ) {
			if ( m_director->IsEnded() ) {
				return done();
			}
			Frame();
			if ( done() ) {
				return true;
			}
		}
		return false;
	}

	void Touch( eng::TouchPhase phase, const eng::Vec2 &p ) { m_director->GetTouchDispatcher().Queue( phase, 0, p ); }
	// A finger down for a few frames and lifted where it went down.
	void Tap( const eng::Vec2 &p ) {
		Touch( eng::TouchPhase::Began, p );
		Frames( 3 );
		Touch( eng::TouchPhase::Ended, p );
		Frame();
	}
	static eng::Vec2 CentreOf( const eng::Sprite *sprite ) {
		const eng::Rect box = sprite->BoundingBox();
		const eng::Vec2 centre( box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f );
		return sprite->GetParent()->ConvertToWorldSpace( centre );
	}

	AllScene *Scene() const { return dynamic_cast<AllScene *>( m_director->GetRunningScene() ); }
	int SceneState() const {
		const AllScene *scene = Scene();
		return scene != nullptr ? scene->GetSceneState() : -100;
	}
	PazzleTip *Board() const {
		const AllScene *scene = Scene();
		if ( scene == nullptr || scene->GetGameMode() == nullptr || scene->GetGameMode()->GetPazzleMain() == nullptr ) {
			return nullptr;
		}
		return scene->GetGameMode()->GetPazzleMain()->GetPazzleTip();
	}
	bool InState( int mode, int step ) const { return SceneState() == AllScene::State( mode, step ); }

	eng::RecordingAudioEngine &Audio() { return m_audio; }
	eng::RecordingHostBridge &Host() { return m_host; }

private:
	TempDir m_temp;
	std::string m_dataDir;
	eng::RecordingAudioEngine m_audio;
	eng::RecordingHostBridge m_host;
	std::unique_ptr<plat::TomlSettingsStore> m_store;
	std::unique_ptr<eng::Director> m_director;
	std::unique_ptr<AutoPlayer> m_bot;
	AppDelegate m_app;
	bool m_started = false;
	bool m_botPlaying = true;
	long m_frames = 0;
};

// Nodes under `node`, itself included.
inline int CountNodes( const eng::Node *node ) {
	int n = 1;
	for ( const eng::Node *child : node->GetChildren() ) {
		n += CountNodes( child );
	}
	return n;
}
