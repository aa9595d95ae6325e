// An hour of game time (216,000 frames) played by the bot, and another by a
// storm of random touches, with the board's invariants checked every frame.
#include "e2e/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

const long kHour = 60L * 60L * 60L;
// The scene tree is counted this often; a leak shows as growth between thirds of the run.
const long kCountEvery = 600;
// Far more nodes than any screen has (the busiest, the final celebration, has about 600).
const int kNodeCeiling = 4000;
// What the last third of the run may hold beyond the busiest moment of the first.
const int kNodeGrowthAllowed = 100;

class BoardWatch {
public:
	// Checks one frame; returns false (with the failure recorded) on the first broken rule.
	bool Check( const GameRun &run ) {
		const PazzleTip *board = run.Board();
		const bool inGame = board != nullptr;
		if ( !inGame ) {
			m_board = nullptr;
			m_gameScore = -1;
			m_lastState = -1;
			return true;
		}
		if ( board != m_board ) {
			// A new game layer: a continued game starts from the score so far.
			m_board = board;
			m_boardScore = board->getScore();
			m_gameScore = GameData::GetScore();
			m_lastState = board->GetBoardState();
		}
		for ( int x = 0; x < 6; ++x ) {
			for ( int y = 0; y < 6; ++y ) {
				if ( board->GetTipSprite( x, y ) == nullptr ) {
					ADD_FAILURE() << "frame " << run.FrameCount() << ": cell " << x << "," << y << " has no tip sprite";
					return false;
				}
			}
		}
		if ( board->getScore() < m_boardScore || GameData::GetScore() < m_gameScore ) {
			ADD_FAILURE() << "frame " << run.FrameCount() << ": the score fell from " << m_boardScore << " to "
						  << board->getScore() << " (shown " << m_gameScore << " to " << GameData::GetScore() << ")";
			return false;
		}
		m_boardScore = board->getScore();
		m_gameScore = GameData::GetScore();
		const int state = board->GetBoardState();
		if ( m_lastState == GameData::kPazzleSettle && state != GameData::kPazzleSettle ) {
			++m_settles;
			if ( !CheckSettled( *board, run.FrameCount() ) ) {
				return false;
			}
		}
		m_lastState = state;
		return true;
	}
	int Settles() const { return m_settles; }

private:
	// After a settle every cell holds a colour 0..7 and shows exactly it.
	static bool CheckSettled( const PazzleTip &board, long frame ) {
		for ( int x = 0; x < 6; ++x ) {
			for ( int y = 0; y < 6; ++y ) {
				const int colour = board.GetCellColor( x, y );
				const std::string shown = board.GetTipSprite( x, y )->GetTexturePath();
				if ( colour < 0 || colour > 7 || board.GetTipColor( x, y ) != colour || shown != GameData::GetTipFileName( colour ) ) {
					ADD_FAILURE() << "frame " << frame << ": cell " << x << "," << y << " holds colour " << colour
								  << ", shows colour " << board.GetTipColor( x, y ) << " as " << shown;
					return false;
				}
			}
		}
		return true;
	}

	const PazzleTip *m_board = nullptr;
	int m_boardScore = 0;
	int m_gameScore = -1;
	int m_lastState = -1;
	int m_settles = 0;
};

struct NodeWatch {
	int firstThirdMax = 0;
	int lastThirdMax = 0;
	int overallMax = 0;

	void Sample( const GameRun &run, long frame, long total ) {
		const AllScene *scene = run.Scene();
		if ( scene == nullptr ) {
			return;
		}
		const int n = CountNodes( scene );
		overallMax = std::max( overallMax, n );
		if ( frame < total / 3 ) {
			firstThirdMax = std::max( firstThirdMax, n );
		} else if ( frame >= 2 * total / 3 ) {
			lastThirdMax = std::max( lastThirdMax, n );
		}
	}
	void Expect() const {
		EXPECT_LT( overallMax, kNodeCeiling );
		EXPECT_LE( lastThirdMax, firstThirdMax + kNodeGrowthAllowed )
			<< "the scene tree grew from " << firstThirdMax << " to " << lastThirdMax << " nodes";
	}
};

// Random fingers: taps and drags of random length anywhere on the screen.
class TouchStorm {
public:
	explicit TouchStorm( unsigned seed ) : m_random( seed ) {}

	void Step( GameRun &run ) {
		if ( m_down ) {
			if ( --m_left <= 0 ) {
				run.Touch( eng::TouchPhase::Ended, m_at );
				m_down = false;
			} else {
				m_at = Wander( m_at );
				run.Touch( eng::TouchPhase::Moved, m_at );
			}
			return;
		}
		if ( m_random() % 4 != 0 ) {
			return;
		}
		// Two statements: the order of draws inside one argument list differs
		// between compilers, and the storm must be the same for all of them.
		const float y = static_cast<float>( m_random() % 640 );
		const float x = static_cast<float>( m_random() % 360 );
		m_at = eng::Vec2( x, y );
		// Quitting would end the hour early: the storm leaves the title's quit button alone.
		if ( run.InState( AllScene::kModeTitle, AllScene::kStepRun ) && m_at.x > 195.0f && m_at.y < 150.0f ) {
			return;
		}
		run.Touch( eng::TouchPhase::Began, m_at );
		m_down = true;
		m_left = 1 + static_cast<int>( m_random() % 40 );
	}

private:
	eng::Vec2 Wander( const eng::Vec2 &p ) {
		const float dx = static_cast<float>( static_cast<int>( m_random() % 61 ) - 30 );
		const float dy = static_cast<float>( static_cast<int>( m_random() % 61 ) - 30 );
		return eng::Vec2( std::clamp( p.x + dx, 0.0f, 359.0f ), std::clamp( p.y + dy, 0.0f, 639.0f ) );
	}

	std::mt19937 m_random;
	bool m_down = false;
	int m_left = 0;
	eng::Vec2 m_at;
};

} // namespace

TEST( Soak, BotPlaysAnHourWithTheBoardSound ) {
	GameRun run( 1, true );
	ASSERT_TRUE( run.Started() );
	BoardWatch board;
	NodeWatch nodes;
	int bestLevel = 0;
	for ( long frame = 0; frame < kHour; ++frame ) {
		run.Frame();
		ASSERT_FALSE( run.Director().IsEnded() ) << "the game quit at frame " << frame;
		ASSERT_TRUE( board.Check( run ) );
		if ( frame % kCountEvery == 0 ) {
			nodes.Sample( run, frame, kHour );
		}
		bestLevel = std::max( bestLevel, GameData::GetLevel() );
	}
	nodes.Expect();
	// The bot gets through whole runs; every turn ended in a settle that was checked.
	EXPECT_GE( bestLevel, 3 );
	EXPECT_GT( board.Settles(), 500 );
	EXPECT_GE( run.Bot()->GetGamesStarted(), 3 );
}

TEST( Soak, StormOfTouchesForAnHour ) {
	GameRun run( 2, false );
	ASSERT_TRUE( run.Started() );
	BoardWatch board;
	NodeWatch nodes;
	TouchStorm storm( 2 );
	long framesInGame = 0;
	for ( long frame = 0; frame < kHour; ++frame ) {
		storm.Step( run );
		run.Frame();
		ASSERT_FALSE( run.Director().IsEnded() ) << "the game quit at frame " << frame;
		ASSERT_TRUE( board.Check( run ) );
		if ( frame % kCountEvery == 0 ) {
			nodes.Sample( run, frame, kHour );
		}
		framesInGame += run.Board() != nullptr ? 1 : 0;
	}
	nodes.Expect();
	// The storm found its way into games and played turns in them.
	EXPECT_GT( framesInGame, kHour / 10 );
	EXPECT_GT( board.Settles(), 20 );
}
