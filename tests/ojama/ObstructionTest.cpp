// The obstruction tips on the board: who attacks, how each kind attacks,
// the tap that frees an attacker, and how frozen tips thaw.

#include "ObstructionFixture.h"

#include "board/TipHeartEffect.h"
#include "board/TipSmogEffect.h"

#include <algorithm>
#include <set>

namespace {

int At( int x, int y ) {
	return CellIndex( x, y );
}

} // namespace

TEST( ObstructionArrival, CountsPerLevel ) {
	struct Case {
		int level;
		int change, stop, move;
	};
	const Case cases[] = {
		{ 0, 1, 1, 1 },
		{ 9, 1, 1, 1 },
		{ 11, 1, 1, 1 },
		{ 12, 2, 1, 1 },
		{ 15, 2, 2, 1 },
		{ 18, 2, 2, 2 },
		{ 21, 3, 2, 2 },
		{ 24, 3, 3, 2 },
		{ 27, 3, 3, 3 },
		{ 30, 4, 3, 3 },
		{ 100, 11, 11, 11 },
	};
	for ( const Case &c : cases ) {
		EXPECT_EQ( BoardModel::LoadOjamaArrival( BoardModel::kOjamaKindChange, c.level ), c.change ) << c.level;
		EXPECT_EQ( BoardModel::LoadOjamaArrival( BoardModel::kOjamaKindStop, c.level ), c.stop ) << c.level;
		EXPECT_EQ( BoardModel::LoadOjamaArrival( BoardModel::kOjamaKindMove, c.level ), c.move ) << c.level;
		EXPECT_EQ( BoardModel::LoadOjamaArrival( 3, c.level ), 0 ) << c.level;
	}
}

// Of the chosen tips, change tips attack level / 3 at most, stop tips one
// fewer, move tips two fewer.
TEST( ObstructionArrival, AttackersPerLevel ) {
	const struct {
		int level;
		int change, stop, move;
	} cases[] = {
		{ 3, 1, 0, -1 },
		{ 5, 1, 0, -1 },
		{ 6, 2, 1, 0 },
		{ 9, 3, 2, 1 },
		{ 11, 3, 2, 1 },
		{ 12, 4, 3, 2 },
		{ 30, 10, 9, 8 },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.level );
		EXPECT_EQ( BoardModel::OjamaAttackers( BoardModel::kOjamaKindChange, c.level ), c.change );
		EXPECT_EQ( BoardModel::OjamaAttackers( BoardModel::kOjamaKindStop, c.level ), c.stop );
		EXPECT_EQ( BoardModel::OjamaAttackers( BoardModel::kOjamaKindMove, c.level ), c.move );
	}
}

// A kind attacks only with more candidates than its count n, and then with
// min(n, its share of the level) tips; frozen tips are no candidates and
// at most eight attack.
TEST_F( ObstructionTest, WhoAttacksAtTheChoice ) {
	struct Case {
		const char *what;
		int level;
		Kind kind;
		Layout rows;
		int frozenX, frozenY; // a tip of the kind frozen beforehand (-1 none)
		int attackers;
	};
	const Layout twoChange = { "534123", "412341", "234123", "412341", "234123", "412345" };
	const Layout threeChange = { "534123", "412341", "234523", "412341", "234123", "412345" };
	const Layout manyChange = { "555555", "555555", "555555", "412341", "234123", "412341" };
	const Layout oneStop = { "634123", "412341", "234123", "412341", "234123", "412341" };
	const Layout twoStop = { "634123", "412341", "234123", "412341", "234123", "412346" };
	const Case cases[] = {
		{ "exactly n candidates", 9, kStop, oneStop, -1, -1, 0 },
		{ "one more than n", 9, kStop, twoStop, -1, -1, 1 },
		{ "a frozen tip is no candidate", 9, kStop, twoStop, 5, 0, 0 },
		{ "exactly n = 2 at level 12", 12, kChange, twoChange, -1, -1, 0 },
		{ "n = 2 of three at level 12", 12, kChange, threeChange, -1, -1, 2 },
		{ "level 9 sends one of two", 9, kChange, twoChange, -1, -1, 1 },
		{ "never more than eight", 100, kChange, manyChange, -1, -1, 8 },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.what );
		Restart();
		PlayAt( c.level, c.rows );
		if ( c.frozenX >= 0 ) {
			m_tip->SetTipState( c.frozenX, c.frozenY, BoardModel::kTipFrozen );
		}
		ASSERT_TRUE( StepAt( c.kind, 238 ) );
		const std::vector<int> attacking = CellsInState( AttackState( c.kind ) );
		EXPECT_EQ( static_cast<int>( attacking.size() ), c.attackers );
		const int colour = c.kind == kChange ? 5 : 6;
		for ( const int r : attacking ) {
			EXPECT_EQ( m_tip->GetCellColor( CellColumn( r ), CellRow( r ) ), colour );
		}
	}
}

// Each kind's beats by counter value: chosen at 238, the warning starts at
// 241 and not before, the attack at 361 and not before (the change tip's
// ring and the stop tip's heart appear, the move tip trades places), and the
// cell a heart is aimed at freezes at 420.
TEST_F( ObstructionTest, EachKindWarnsAndActsAtItsFrames ) {
	struct Case {
		const char *what;
		Kind kind;
		Layout rows;
		const char *attackSound;
	};
	const Case cases[] = {
		{ "change", kChange, { "534123", "412341", "234123", "412341", "234123", "412345" }, "sound/se/ringtyu.wav" },
		{ "stop", kStop, { "634123", "412341", "234123", "412341", "234123", "412346" }, "sound/se/hearttyu.wav" },
		{ "move", kMove, { "234123", "712341", "234100", "417300", "234123", "412341" }, "sound/se/kingtyu.wav" },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.what );
		Restart();
		PlayAt( 9, c.rows );
		ASSERT_TRUE( StepAt( c.kind, 238 ) );
		const std::vector<int> attacking = CellsInState( AttackState( c.kind ) );
		ASSERT_EQ( attacking.size(), 1u );
		const int x = CellColumn( attacking[0] );
		const int y = CellRow( attacking[0] );
		const eng::Sprite *tip = m_tip->GetTipSprite( x, y );
		const auto acted = [&]() {
			switch ( c.kind ) {
				case kChange: return m_tip->GetRingSprite( x, y ) != nullptr;
				case kStop: return m_tip->GetHeartSprite( x, y ) != nullptr;
				default: return m_tip->GetCellColor( x, y ) != BoardModel::kMoveColor;
			}
		};
		for ( int v = 239; v <= 240; ++v ) {
			ASSERT_TRUE( StepAt( c.kind, v ) );
			EXPECT_EQ( tip->NumberOfRunningActions(), 0 ) << "no warning yet at " << v;
		}
		ASSERT_TRUE( StepAt( c.kind, 241 ) );
		EXPECT_GT( tip->NumberOfRunningActions(), 0 ) << "the warning starts at 241";
		for ( int v = 242; v <= 360; ++v ) {
			ASSERT_TRUE( StepAt( c.kind, v ) );
			ASSERT_FALSE( acted() ) << "acted at " << v;
		}
		const long actFrame = Frame() + 1;
		EXPECT_TRUE( SoundFrames( c.attackSound ).empty() );
		ASSERT_TRUE( StepAt( c.kind, 361 ) );
		EXPECT_TRUE( acted() ) << "the attack comes at 361";
		EXPECT_EQ( SoundFrames( c.attackSound ), std::vector<long>{ actFrame } );
		if ( c.kind != kStop ) {
			continue;
		}
		const int target = StopTargetCell();
		ASSERT_GE( target, 0 );
		for ( int v = 362; v <= 419; ++v ) {
			ASSERT_TRUE( StepAt( c.kind, v ) );
			ASSERT_NE( m_tip->GetTipState( CellColumn( target ), CellRow( target ) ), BoardModel::kTipFrozen ) << v;
		}
		ASSERT_TRUE( StepAt( c.kind, 420 ) );
		EXPECT_EQ( m_tip->GetTipState( CellColumn( target ), CellRow( target ) ), BoardModel::kTipFrozen ) << "frozen at 420";
		// The heart lands with its own sound, once.
		EXPECT_TRUE( SoundFrames( "sound/se/heart.wav" ).empty() );
		for ( int v = 421; v <= 450 && m_tip->GetHeartSprite( x, y ) != nullptr; ++v ) {
			StepAt( c.kind, v );
		}
		EXPECT_EQ( m_tip->GetHeartSprite( x, y ), nullptr );
		EXPECT_EQ( SoundFrames( "sound/se/heart.wav" ).size(), 1u );
	}
}

// At 420 the cell a heart is aimed at freezes only while more than 180
// frames of the move are left.
TEST_F( ObstructionTest, TheAimedAtCellFreezesOnlyWithTimeLeft ) {
	const struct {
		int time;
		bool frozen;
	} cases[] = { { 181, true }, { 180, false } };
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.time );
		Restart();
		PlayAt( 9, { "634123", "412341", "234123", "412341", "234123", "412346" } );
		ASSERT_TRUE( StepAt( kStop, 238 ) );
		ASSERT_EQ( RunCounter( kStop, 239, 419 ), -1 );
		const int target = StopTargetCell();
		ASSERT_GE( target, 0 );
		GameData::SetTime( c.time );
		ASSERT_TRUE( StepAt( kStop, 420 ) );
		EXPECT_EQ( m_tip->GetTipState( CellColumn( target ), CellRow( target ) ) == BoardModel::kTipFrozen, c.frozen );
	}
}

// The move tip aims at the nearest clearable group in index order (a tie
// goes forward) and steps toward it: sideways when the target is in another
// column, else up or down. Each layout holds two move tips, either of which
// may be chosen; each has its own expected step.
TEST_F( ObstructionTest, MoveTipStepsTowardTheNearestGroup ) {
	struct Mover {
		int x, y;
		int stepX, stepY;
	};
	struct Case {
		const char *what;
		Layout rows;
		Mover a, b;
	};
	const Case cases[] = {
		{ "right, and right from the row above",
			{ "234123", "712341", "234100", "417300", "234123", "412341" },
			{ 2, 2, 3, 2 }, { 0, 4, 1, 4 } },
		{ "left, and up",
			{ "230003", "410341", "237123", "002741", "004123", "412341" },
			{ 3, 2, 2, 2 }, { 2, 3, 2, 4 } },
		{ "down, and left",
			{ "234123", "412341", "237123", "000741", "230123", "412341" },
			{ 2, 3, 2, 2 }, { 3, 2, 2, 2 } },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.what );
		Restart();
		PlayAt( 9, c.rows );
		ASSERT_TRUE( StepAt( kMove, 238 ) );
		const std::vector<int> attacking = CellsInState( BoardModel::kTipOjamaMove );
		ASSERT_EQ( attacking.size(), 1u );
		const Mover &m = attacking[0] == At( c.a.x, c.a.y ) ? c.a : c.b;
		ASSERT_EQ( attacking[0], At( m.x, m.y ) );
		const int stepColour = m_tip->GetCellColor( m.stepX, m.stepY );

		const int reset = RunCounter( kMove, 239, 420 );
		EXPECT_GT( reset, 361 ) << "the cycle ends once the step has slid home";
		EXPECT_EQ( GameData::GetOjamaMoveFrame(), 0 ) << "easy starts the next cycle at 0";
		EXPECT_EQ( m_tip->GetCellColor( m.stepX, m.stepY ), 7 );
		EXPECT_EQ( m_tip->GetTipColor( m.stepX, m.stepY ), 7 );
		EXPECT_EQ( m_tip->GetCellColor( m.x, m.y ), stepColour );
		EXPECT_EQ( m_tip->GetTipColor( m.x, m.y ), stepColour );
		for ( const auto &cell : { std::pair<int, int>( m.x, m.y ), std::pair<int, int>( m.stepX, m.stepY ) } ) {
			EXPECT_EQ( m_tip->GetTipState( cell.first, cell.second ), BoardModel::kTipNormal );
			EXPECT_FALSE( m_tip->Model().Moved( cell.first, cell.second ) );
			const eng::Vec2 p = m_tip->GetTipSprite( cell.first, cell.second )->GetPosition();
			EXPECT_LT( std::abs( p.x - Home( cell.first, cell.second ).x ) + std::abs( p.y - Home( cell.first, cell.second ).y ), 1.0f );
		}
	}
}

TEST_F( ObstructionTest, MoveTipWithoutAStep ) {
	// No group anywhere: neither move tip attacks.
	PlayAt( 9, { "734123", "412341", "234123", "412341", "234123", "412347" } );
	ASSERT_TRUE( StepAt( kMove, 238 ) );
	EXPECT_TRUE( CellsInState( BoardModel::kTipOjamaMove ).empty() );
	EXPECT_EQ( RunCounter( kMove, 239, 245 ), 241 ) << "with nobody attacking the cycle starts again";

	// A tip at index 0 whose group starts two cells on: the side behind it,
	// nearer, is empty, so it has no step.
	Restart();
	PlayAt( 9, { "734123", "412341", "234123", "412341", "234123", "720000" } );
	ASSERT_TRUE( StepAt( kMove, 238 ) );
	EXPECT_TRUE( CellsInState( BoardModel::kTipOjamaMove ).empty() );

	// A tip that loses its group after the choice stays attacking without
	// moving until the counter wraps.
	Restart();
	const Layout rows = { "234123", "712341", "234100", "417300", "234123", "412341" };
	PlayAt( 9, rows );
	ASSERT_TRUE( StepAt( kMove, 238 ) );
	ASSERT_EQ( CellsInState( BoardModel::kTipOjamaMove ).size(), 1u );
	const int mover = CellsInState( BoardModel::kTipOjamaMove )[0];
	m_tip->SetCellColor( 5, 3, 2 ); // the group of four 0s is three now
	const std::vector<std::string> before = Rows();
	EXPECT_EQ( RunCounter( kMove, 239, 420 ), -1 );
	EXPECT_EQ( Rows(), before ) << "nothing moved at 361";
	EXPECT_EQ( m_tip->GetTipState( CellColumn( mover ), CellRow( mover ) ), BoardModel::kTipOjamaMove );
	ASSERT_TRUE( StepAt( kMove, 0 ) ); // the timer layer's wrap
	EXPECT_EQ( m_tip->GetTipState( CellColumn( mover ), CellRow( mover ) ), BoardModel::kTipNormal );
}

// With less than 180 frames of move time left a move cycle at 360 or more
// is cut short.
TEST_F( ObstructionTest, MoveCycleCutShortLateInTheMove ) {
	PlayAt( 9, { "234123", "712341", "234100", "417300", "234123", "412341" } );
	ASSERT_TRUE( StepAt( kMove, 238 ) );
	ASSERT_EQ( CellsInState( BoardModel::kTipOjamaMove ).size(), 1u );
	const std::vector<std::string> before = Rows();
	ASSERT_EQ( RunCounter( kMove, 239, 359 ), -1 );
	GameData::SetTime( 179 );
	SetCounter( kMove, 360 );
	Frames( 1 );
	EXPECT_EQ( GameData::GetOjamaMoveFrame(), 0 );
	EXPECT_TRUE( CellsInState( BoardModel::kTipOjamaMove ).empty() );
	ASSERT_TRUE( StepAt( kMove, 1 ) );
	EXPECT_EQ( Rows(), before );
}

// The ring flies from a corner along its row or column; every free tip
// under it takes another colour of 0 to 5, and attacking and frozen tips
// keep theirs.
TEST_F( ObstructionTest, RingRecoloursOnlyFreeTips ) {
	// Change tips in two corners; along the four edges some tips are frozen
	// or attacking as a stop or move tip.
	PlayAt( 9, { "234125", "412341", "234123", "412341", "234123", "512341" } );
	const std::set<int> busy = { At( 2, 0 ), At( 4, 0 ), At( 0, 1 ), At( 0, 3 ), At( 1, 5 ), At( 3, 5 ), At( 5, 2 ), At( 5, 4 ) };
	const int busyState[] = { BoardModel::kTipFrozen, BoardModel::kTipOjamaStop, BoardModel::kTipOjamaMove };
	int i = 0;
	for ( const int r : busy ) {
		m_tip->SetTipState( CellColumn( r ), CellRow( r ), busyState[i++ % 3] );
	}
	// Counters at 239 leave the stop and move states as they are.
	GameData::SetOjamaStopFrame( 239 );
	GameData::SetOjamaMoveFrame( 239 );
	ASSERT_TRUE( StepAt( kChange, 238 ) );
	const std::vector<int> throwers = CellsInState( BoardModel::kTipOjamaChange );
	ASSERT_EQ( throwers.size(), 1u );
	const int tx = throwers[0] % 6;
	const int ty = throwers[0] / 6;
	const std::vector<std::string> before = Rows();

	bool smoke = false;
	eng::Vec2 first, last;
	bool flying = false;
	const int reset = RunCounter( kChange, 239, 450, [&]( int ) {
		const eng::Sprite *ring = m_tip->GetRingSprite( tx, ty );
		if ( ring != nullptr ) {
			if ( !flying ) {
				first = ring->GetPosition();
			}
			flying = true;
			last = ring->GetPosition();
		}
		for ( int r = 0; r < 36; ++r ) {
			smoke = smoke || m_tip->GetSmogEffect( CellColumn( r ), CellRow( r ) ) != nullptr;
		}
	} );
	ASSERT_TRUE( flying );
	EXPECT_GT( reset, 361 );
	EXPECT_EQ( m_tip->GetTipState( tx, ty ), BoardModel::kTipNormal ) << "the thrower is free once its ring has faded";
	EXPECT_EQ( m_tip->GetRingSprite( tx, ty ), nullptr );
	EXPECT_TRUE( smoke );

	// The ring went straight along the thrower's row or column to the edge.
	const bool alongRow = std::abs( last.y - first.y ) < 1.0f;
	const std::vector<std::string> after = Rows();
	int recoloured = 0;
	for ( int r = 0; r < 36; ++r ) {
		const int x = CellColumn( r );
		const int y = CellRow( r );
		const bool onPath = alongRow ? y == ty : x == tx;
		const char was = before[5 - y][x];
		const char now = after[5 - y][x];
		SCOPED_TRACE( testing::Message() << "cell " << x << "," << y );
		EXPECT_EQ( m_tip->GetSmogEffect( x, y ), nullptr ) << "faded puffs are removed";
		if ( !onPath || busy.count( r ) > 0 || r == throwers[0] ) {
			EXPECT_EQ( now, was );
			continue;
		}
		EXPECT_NE( now, was );
		EXPECT_GE( now, '0' );
		EXPECT_LE( now, '5' );
		EXPECT_EQ( m_tip->GetTipColor( x, y ), now - '0' );
		++recoloured;
	}
	// A corner ring crosses five other cells, two of them busy.
	EXPECT_EQ( recoloured, 3 );
}

// Every recoloured tip pops (sound 19), also when two rings recolour a tip
// each in the same frame. Two change tips in the left corners throw at
// once; whenever both rings fly right along their rows they recolour in
// the same frames.
TEST_F( ObstructionTest, EveryRecolouredTipPops ) {
	const std::string pop = "sound/se/pon.wav";
	bool twoInOneFrame = false;
	for ( long seed = 1; seed <= 40 && !twoInOneFrame; ++seed ) {
		Restart();
		PlayAt( 12, { "534125", "412341", "234123", "412341", "234123", "512341" } );
		ASSERT_TRUE( StepAt( kChange, 238 ) );
		ASSERT_EQ( CellsInState( BoardModel::kTipOjamaChange ).size(), 2u );
		srand48( seed );
		std::vector<std::string> rows = Rows();
		for ( int v = 239; v <= 450; ++v ) {
			const long frame = Frame() + 1;
			if ( !StepAt( kChange, v ) ) {
				break;
			}
			const std::vector<std::string> now = Rows();
			int recoloured = 0;
			for ( int y = 0; y < 6; ++y ) {
				for ( int x = 0; x < 6; ++x ) {
					recoloured += now[y][x] != rows[y][x] ? 1 : 0;
				}
			}
			rows = now;
			const std::vector<long> pops = SoundFrames( pop, frame );
			ASSERT_EQ( static_cast<int>( pops.size() ), recoloured ) << "seed " << seed << ", counter " << v;
			twoInOneFrame = twoInOneFrame || recoloured == 2;
			m_sounds.clear();
		}
	}
	EXPECT_TRUE( twoInOneFrame ) << "no seed sent both rings along the same frames";
}

// The heart freezes the cell it was aimed at, whichever tip is there when
// it lands, and the heart effect follows that tip.
TEST_F( ObstructionTest, HeartFreezesWhateverTipIsInItsCell ) {
	PlayAt( 9, { "634123", "412341", "234123", "412341", "234123", "412346" } );
	ASSERT_TRUE( StepAt( kStop, 238 ) );
	const std::vector<int> throwers = CellsInState( BoardModel::kTipOjamaStop );
	ASSERT_EQ( throwers.size(), 1u );
	ASSERT_EQ( RunCounter( kStop, 239, 361 ), -1 );
	const int target = StopTargetCell();
	ASSERT_GE( target, 0 );
	ASSERT_NE( target, throwers[0] );
	const int tx = CellColumn( target );
	const int ty = CellRow( target );
	ASSERT_NE( m_tip->GetHeartSprite( throwers[0] % 6, throwers[0] / 6 ), nullptr );

	// Before the heart lands the player drags a tip of colour 0 into the cell.
	int sx = tx == 0 ? 1 : tx - 1;
	int sy = ty;
	if ( At( sx, sy ) == throwers[0] ) {
		sy = ty == 0 ? 1 : ty - 1;
		sx = tx;
	}
	const int targetColour = m_tip->GetCellColor( tx, ty );
	m_tip->SetCellColor( sx, sy, 0 );
	SetCounter( kStop, 362 );
	Down( sx, sy );
	Frames( 1 );
	SetCounter( kStop, 363 );
	MoveTo( tx, ty );
	Frames( 1 );
	Up( tx, ty );
	ASSERT_EQ( m_tip->GetCellColor( tx, ty ), 0 );
	ASSERT_EQ( m_tip->GetCellColor( sx, sy ), targetColour );

	const int reset = RunCounter( kStop, 364, 450 );
	EXPECT_GT( reset, 420 );
	EXPECT_EQ( m_tip->GetTipState( tx, ty ), BoardModel::kTipFrozen );
	EXPECT_EQ( m_tip->GetCellColor( tx, ty ), 0 ) << "the tip dragged in is the one frozen";
	EXPECT_TRUE( m_tip->Model().HeartMark( tx, ty ) );
	EXPECT_NE( m_tip->GetHeartEffect( tx, ty ), nullptr );
	EXPECT_NE( m_tip->GetTipState( sx, sy ), BoardModel::kTipFrozen );
	EXPECT_EQ( m_tip->GetTipState( throwers[0] % 6, throwers[0] / 6 ), BoardModel::kTipNormal );
	EXPECT_EQ( m_tip->GetHeartSprite( throwers[0] % 6, throwers[0] / 6 ), nullptr );

	// A frozen tip cannot be held.
	Down( tx, ty );
	Frames( 1 );
	EXPECT_EQ( m_tip->GetHeldIndex(), -1 );
	Up( tx, ty );
	Frames( 1 );
}

// A tap frees an attacker while its counter is in 240..359: it is an
// ordinary tip again and does not act at 361.
TEST_F( ObstructionTest, TapFreesAnAttackerInItsWindow ) {
	struct Case {
		Kind kind;
		int tapAt;
		bool freed;
	};
	const Case cases[] = {
		{ kChange, 240, true },
		{ kChange, 359, true },
		{ kChange, 239, false },
		{ kChange, 360, false },
		{ kStop, 300, true },
		{ kStop, 360, false },
		{ kMove, 359, true },
		{ kMove, 360, false },
	};
	const Layout rows = { "634125", "712341", "234100", "417300", "234123", "512346" };
	for ( const Case &c : cases ) {
		SCOPED_TRACE( testing::Message() << "kind " << c.kind << " tap at " << c.tapAt );
		Restart();
		PlayAt( 9, rows );
		ASSERT_TRUE( StepAt( c.kind, 238 ) );
		const std::vector<int> attacking = CellsInState( AttackState( c.kind ) );
		ASSERT_EQ( attacking.size(), 1u );
		const int x = attacking[0] % 6;
		const int y = attacking[0] / 6;
		const std::vector<std::string> before = Rows();
		ASSERT_EQ( RunCounter( c.kind, 239, c.tapAt - 1 ), -1 );
		Down( x, y );
		const bool sameCycle = StepAt( c.kind, c.tapAt );
		Up( x, y );
		EXPECT_EQ( m_tip->GetTipState( x, y ) == BoardModel::kTipNormal, c.freed );
		if ( c.freed ) {
			EXPECT_FALSE( sameCycle && c.tapAt > 240 ) << "with its only attacker free the cycle starts again";
			RunCounter( c.kind, c.tapAt + 1, 362 );
			EXPECT_EQ( m_tip->GetRingSprite( x, y ), nullptr );
			EXPECT_EQ( m_tip->GetHeartSprite( x, y ), nullptr );
			EXPECT_EQ( Rows(), before );
		} else {
			ASSERT_EQ( RunCounter( c.kind, c.tapAt + 1, 361 ), -1 );
			const bool acted = m_tip->GetRingSprite( x, y ) != nullptr || m_tip->GetHeartSprite( x, y ) != nullptr
				|| m_tip->Model().Moved( x, y );
			EXPECT_TRUE( acted );
		}
	}
}

// A frozen tip thaws when the move time drops to 179, after 240 frames
// frozen, or while a miss is shown; its heart effect goes a frame later.
TEST_F( ObstructionTest, FrozenTipsThaw ) {
	struct Case {
		const char *what;
		int time;
		bool miss;
		int frozenFrames; // frames it stays frozen after the landing
	};
	const Case cases[] = {
		{ "move time 180 is not enough", 180, false, 240 },
		{ "move time 179", 179, false, 0 },
		{ "a miss", 660, true, 0 },
		{ "240 frames", 660, false, 240 },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.what );
		Restart();
		PlayAt( 9, { "634123", "412341", "234123", "412341", "234123", "412346" } );
		ASSERT_TRUE( StepAt( kStop, 238 ) );
		ASSERT_GT( RunCounter( kStop, 239, 450 ), 420 );
		std::vector<int> frozen = CellsInState( BoardModel::kTipFrozen );
		ASSERT_EQ( frozen.size(), 1u );
		const int x = frozen[0] % 6;
		const int y = frozen[0] / 6;
		ASSERT_TRUE( m_tip->Model().HeartMark( x, y ) );
		const int landedFor = m_tip->Model().HeartTime( x, y );

		GameData::SetTime( c.time );
		GameData::SetMissControl( c.miss );
		int stayed = 0;
		while ( m_tip->GetTipState( x, y ) == BoardModel::kTipFrozen && stayed < 400 ) {
			Frames( 1 );
			++stayed;
		}
		EXPECT_EQ( stayed + landedFor - 1, c.frozenFrames );
		EXPECT_FALSE( m_tip->Model().HeartMark( x, y ) );
		EXPECT_EQ( m_tip->Model().HeartTime( x, y ), 0 );
		Frames( 1 );
		EXPECT_EQ( m_tip->GetHeartEffect( x, y ), nullptr );
		const eng::Sprite *sprite = m_tip->GetTipSprite( x, y );
		EXPECT_EQ( sprite->GetPosition().x, Home( x, y ).x );
		EXPECT_EQ( sprite->GetColor(), eng::Color3( 255, 255, 255 ) );
		GameData::SetMissControl( false );
	}
}

// When the move ends the attacks stop where they are, and the turn's end
// leaves no obstruction behind: every tip plain and home, no hearts, and a
// fresh cycle for the next move.
TEST_F( ObstructionTest, TheEndOfATurnClearsTheObstructions ) {
	PlayAt( 9, { "634125", "712341", "234100", "417300", "234123", "512346" } );
	// A heart lands and freezes a tip.
	ASSERT_TRUE( StepAt( kStop, 238 ) );
	ASSERT_GT( RunCounter( kStop, 239, 450 ), 420 );
	ASSERT_EQ( CellsInState( BoardModel::kTipFrozen ).size(), 1u );
	// A change tip warns, hopping, and a move tip squeezes.
	ASSERT_TRUE( StepAt( kChange, 238 ) );
	ASSERT_TRUE( StepAt( kMove, 238 ) );
	for ( int v = 239; v <= 250; ++v ) {
		SetCounter( kChange, v );
		SetCounter( kMove, v );
		Frames( 1 );
	}
	const std::vector<int> hopping = CellsInState( BoardModel::kTipOjamaChange );
	ASSERT_EQ( hopping.size(), 1u );
	ASSERT_EQ( CellsInState( BoardModel::kTipOjamaMove ).size(), 1u );
	const eng::Sprite *hopper = m_tip->GetTipSprite( hopping[0] % 6, hopping[0] / 6 );
	ASSERT_GT( hopper->NumberOfRunningActions(), 0 );

	EndMove();
	Frames( 1 );
	EXPECT_EQ( hopper->NumberOfRunningActions(), 0 ) << "the hop stops with the move";
	EXPECT_EQ( hopper->GetPosition().y, Home( hopping[0] % 6, hopping[0] / 6 ).y );
	EXPECT_TRUE( CellsInState( BoardModel::kTipFrozen ).empty() ) << "no time left: the frozen tip thawed";
	ASSERT_GT( FramesUntil( [this]() { return State() == GameData::kPazzleSettle; } ), 0 );
	Frames( 1 );
	for ( int r = 0; r < 36; ++r ) {
		const int x = CellColumn( r );
		const int y = CellRow( r );
		SCOPED_TRACE( testing::Message() << "cell " << x << "," << y );
		EXPECT_EQ( m_tip->GetTipState( x, y ), BoardModel::kTipNormal );
		EXPECT_EQ( m_tip->GetHeartEffect( x, y ), nullptr );
		EXPECT_FALSE( m_tip->Model().HeartMark( x, y ) );
		EXPECT_FALSE( m_tip->Model().Moved( x, y ) );
		EXPECT_EQ( m_tip->GetTipSprite( x, y )->GetPosition().x, Home( x, y ).x );
	}
	for ( const Kind k : { kChange, kStop, kMove } ) {
		EXPECT_GE( Counter( k ), 0 );
		EXPECT_LT( Counter( k ), 100 ) << "each turn's cycle starts at a random point below 100";
	}
}
