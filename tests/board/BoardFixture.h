#pragma once
// A board on the headless engine: a fresh director and game-data store per
// test, the board built as the game layer builds it, a given 6 x 6 colour
// layout loaded into it, touches queued in design units, frames stepped one
// by one, and the cells, the sounds and GameData read back.

#include "audio/SoundControl.h"
#include "board/PazzleMain.h"
#include "board/PazzleTip.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "state/Localize.h"
#include "support/World.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

// Rows from the top (y = 5) down, one digit a cell from column 0.
using Layout = std::array<const char *, 6>;

// A board on which no two neighbours share a colour: nothing connects.
inline const Layout kNoGroups = {
	"234123",
	"412341",
	"234123",
	"412341",
	"234123",
	"412341",
};

class BoardTest : public ::testing::Test {
protected:
	struct Sound {
		long frame;
		std::string path;
	};

	void SetUp() override {
		ResetWorld();
		GameData::GameModeInit();
		GameData::SetCredit( GameData::kStartCredits );
		eng::UseSeededClock( 20240601 );
		eng::SetAudio( &m_audio );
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
	void Restart() {
		TearDown();
		SetUp();
	}

	// Builds the board; GameData (level, mode, credits) is set before.
	void Build() {
		m_main = new PazzleMain();
		ASSERT_TRUE( m_main->Init() );
		m_scene->AddChild( m_main );
		m_tip = m_main->GetPazzleTip();
		ASSERT_NE( m_tip, nullptr );
	}
	// Builds the board and lets the first stage start: the tips drop in and
	// the board waits for the player's move.
	void BuildAndPlay() {
		Build();
		GameData::SetStageDrawState( GameData::kStagePlay );
		ASSERT_GT( FramesUntil( [this]() { return State() == GameData::kPazzleMove; } ), 0 );
	}

	void Load( const Layout &rows ) {
		for ( int y = 0; y < 6; ++y ) {
			for ( int x = 0; x < 6; ++x ) {
				m_tip->SetCellColor( x, y, rows[5 - y][x] - '0' );
			}
		}
	}
	// The logical colours, rows from the top, in the layout's notation.
	std::vector<std::string> Rows() const {
		std::vector<std::string> rows;
		for ( int y = 5; y >= 0; --y ) {
			std::string row;
			for ( int x = 0; x < 6; ++x ) {
				row += static_cast<char>( '0' + m_tip->GetCellColor( x, y ) );
			}
			rows.push_back( row );
		}
		return rows;
	}
	static std::vector<std::string> Rows( const Layout &l ) {
		return std::vector<std::string>( l.begin(), l.end() );
	}

	int State() const { return m_tip->GetBoardState(); }
	eng::Vec2 Home( int x, int y ) const { return m_tip->GetHomePos( x, y ); }

	// Ends the move as the timer does when it runs out.
	void EndMove() { GameData::SetTime( 0 ); }
	// Ends the move and plays the turn out to the next move phase.
	void PlayTurn() {
		EndMove();
		Frames( 1 );
		ASSERT_GT( FramesUntil( [this]() { return State() == GameData::kPazzleMove; } ), 0 );
	}

	void Touch( eng::TouchPhase phase, const eng::Vec2 &p, int finger = 0 ) {
		m_director->GetTouchDispatcher().Queue( phase, finger, p );
	}
	void Down( int x, int y, int finger = 0 ) { Touch( eng::TouchPhase::Began, Home( x, y ), finger ); }
	void MoveTo( int x, int y, int finger = 0 ) { Touch( eng::TouchPhase::Moved, Home( x, y ), finger ); }
	void Up( int x, int y, int finger = 0 ) { Touch( eng::TouchPhase::Ended, Home( x, y ), finger ); }

	void Frames( int n ) {
		for ( int i = 0; i < n; ++i ) {
			const size_t before = m_audio.Calls().size();
			m_director->Step();
			const std::vector<eng::RecordingAudioEngine::Call> &calls = m_audio.Calls();
			for ( size_t c = before; c < calls.size(); ++c ) {
				if ( calls[c].what == "effect" ) {
					m_sounds.push_back( Sound{ m_director->GetFrameCount(), calls[c].path } );
				}
			}
		}
	}
	template <typename F>
	int FramesUntil( F done, int limit = 3000 ) {
		for ( int frame = 1; frame <= limit; ++frame ) {
			Frames( 1 );
			if ( done() ) {
				return frame;
			}
		}
		return -1;
	}
	// Frames at which `path` was played, from frame `from` on.
	std::vector<long> SoundFrames( const std::string &path, long from = 0 ) const {
		std::vector<long> frames;
		for ( const Sound &s : m_sounds ) {
			if ( s.path == path && s.frame >= from ) {
				frames.push_back( s.frame );
			}
		}
		return frames;
	}
	long Frame() const { return m_director->GetFrameCount(); }

	eng::RecordingAudioEngine m_audio;
	std::unique_ptr<eng::Director> m_director;
	eng::Scene *m_scene = nullptr;
	PazzleMain *m_main = nullptr;
	PazzleTip *m_tip = nullptr;
	std::vector<Sound> m_sounds;
};
