// The prince through the engine's frame: his own scheduled step plus the
// master scene's call of it, so two steps per frame.

#include "CharacterFixture.h"

#include "characters/OujiControl.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <functional>

namespace {

// Stands in for the master scene's per-frame call of the prince's step.
class SceneCallsPrince : public eng::Node {
public:
	explicit SceneCallsPrince( OujiControl *ouji ) : m_ouji( ouji ) {}
	// This node is scheduled in SetUp, so each frame comes through here and gives the prince his
	// second step. Without it the step counts below would take twice as many frames.
	void Update( float dt ) override { m_ouji->Update( dt ); }

private:
	OujiControl *m_ouji;
};

const char *const kLevelUpSound = "sound/se/levelup.wav";

std::string Picture( int number ) {
	char path[64];
	std::snprintf( path, sizeof( path ), "textures/ouji/ouji00_%02d.png", number );
	return path;
}

class PrinceTest : public CharacterTest {
protected:
	void SetUp() override {
		CharacterTest::SetUp();
		m_ouji = new OujiControl();
		ASSERT_TRUE( m_ouji->Init() );
		m_scene->AddChild( m_ouji, 9 );
		SceneCallsPrince *caller = new SceneCallsPrince( m_ouji );
		m_scene->AddChild( caller, 0 );
		caller->ScheduleUpdate();
	}

	// A new game as the master scene starts it.
	void StartGame( int level ) {
		// Level and credit are in place before GameInit. In state 257 he makes his entrance, and
		// at its end he is found in state 256, which FinishEntrance checks.
		GameData::GameModeInit();
		GameData::SetLevel( level );
		GameData::SetCredit( 3 );
		m_ouji->GameInit();
		m_ouji->setSceneState( 257 );
		m_ouji->ChangeFlipX( true );
	}

	// Runs frames until the condition holds; the number of frames run.
	int FramesUntil( const std::function<bool()> &done, int limit ) {
		// The condition is tested after a frame, so the smallest result is 1. Running out gives -1
		// and a non-fatal failure, and the case goes on to its later checks.
		for ( int frames = 1; frames <= limit; ++frames ) {
			m_director->Step();
			if ( done() ) {
				return frames;
			}
		}
		ADD_FAILURE() << "condition not met in " << limit << " frames (act " << m_ouji->GetAct() << ")";
		return -1;
	}

	void FinishEntrance() {
		FramesUntil( [this] { return m_ouji->GetAct() != OujiControl::kActEntrance; }, 200 );
		// He has left the entrance act by now, so state and place must be exact. A failed ASSERT
		// in this helper returns from the helper only.
		ASSERT_EQ( m_ouji->GetSceneState(), 256 );
		ASSERT_FLOAT_EQ( Body()->GetPositionX(), 70.0f );
		ASSERT_FLOAT_EQ( Body()->GetPositionY(), 500.0f );
	}

	eng::Sprite *Body() const { return m_ouji->GetBody(); }
	std::string Shown() const { return Body()->GetTexturePath(); }

	OujiControl *m_ouji = nullptr;
};

TEST_F( PrinceTest, LeftAloneHeBreathesLooksAroundAndDozesUntilTapped ) {
	StartGame( 0 );
	EXPECT_FLOAT_EQ( Body()->GetPositionX(), -130.0f );
	FinishEntrance();

	// Breathing: the y scale swings between 1 and 1.05 until step 600.
	float low = 10.0f, high = 0.0f;
	int turns = 0;
	float last = Body()->GetScaleY();
	bool rising = true;
	// Idle steps count from the start of the game, entrance included, so step 600 falls on frame
	// 300 and the limit of 400 leaves room.
	const int looked = FramesUntil( [&] {
		if ( m_ouji->GetAct() == OujiControl::kActBreathe ) {
			const float y = Body()->GetScaleY();
			low = std::min( low, y );
			high = std::max( high, y );
			// A turn is a change of direction between two samples. Equal samples are passed over,
			// or a flat spot while rising would count as a turn.
			if ( ( y > last ) != rising && y != last ) {
				rising = !rising;
				turns++;
			}
			last = y;
		}
		return Shown() == Picture( 4 );
	},
		400 );
	EXPECT_EQ( m_ouji->GetIdleSteps(), 600 );
	// Sampled once a frame, so within one step of the ends.
	EXPECT_NEAR( low, 1.0f, 1.1e-3f );
	EXPECT_NEAR( high, 1.05f, 1.1e-3f );
	EXPECT_GE( turns, 4 );
	ASSERT_GT( looked, 0 );

	// Looking around: he vanishes edge-on and reappears at the other spot,
	// facing the other way, until step 3600.
	bool atSide = false, backHome = false, edgeOn = false, facedBoth = false;
	const bool firstFacing = Body()->IsFlipX();
	// Steps 600 to 3600 are 3000 steps, or 1500 frames. The flags latch, because what they look
	// for need last only a frame.
	FramesUntil( [&] {
		if ( m_ouji->GetAct() == OujiControl::kActLookAround ) {
			atSide = atSide || Body()->GetPositionX() == 100.0f;
			// He begins at x 70, so home counts only after the side spot has been seen.
			backHome = backHome || ( atSide && Body()->GetPositionX() == 70.0f );
			edgeOn = edgeOn || Body()->GetScaleX() < 0.04f;
			facedBoth = facedBoth || Body()->IsFlipX() != firstFacing;
		}
		return Shown() == Picture( 9 );
	},
		2000 );
	EXPECT_EQ( m_ouji->GetIdleSteps(), 3600 );
	EXPECT_TRUE( atSide );
	EXPECT_TRUE( backHome );
	EXPECT_TRUE( edgeOn );
	EXPECT_TRUE( facedBoth );

	// Dozing: nothing changes however long he is left.
	FramesUntil( [this] { return m_ouji->GetAct() == OujiControl::kActDoze; }, 20 );
	for ( int i = 0; i < 3000; ++i ) {
		m_director->Step();
	}
	EXPECT_EQ( m_ouji->GetAct(), OujiControl::kActDoze );
	EXPECT_EQ( Shown(), Picture( 9 ) );
	EXPECT_FLOAT_EQ( Body()->GetPositionX(), 70.0f );

	// A tap anywhere startles him into a wobble; he does not take the touch.
	Tap( 300.0f, 100.0f );
	m_director->Step();
	// The probe lies under him and got the touch, which shows that he let it through.
	EXPECT_EQ( m_probe->m_began, 1 );
	EXPECT_EQ( Shown(), Picture( 5 ) );
	// The tap restarts the idle count; at most this frame's two steps have run since.
	EXPECT_LE( m_ouji->GetIdleSteps(), 2 );
	bool wobbled = false;
	FramesUntil( [&] {
		wobbled = wobbled || Body()->GetRotation() != 0.0f;
		return m_ouji->GetAct() == OujiControl::kActSquashToBreathe;
	},
		200 );
	EXPECT_TRUE( wobbled );
	EXPECT_EQ( Shown(), Picture( 0 ) );
	FramesUntil( [this] { return m_ouji->GetAct() == OujiControl::kActBreathe; }, 20 );
}

// waitSteps counts the prince's steps, not frames: 120 is 60 frames and 900 is 450.
struct MissCase {
	int credits;
	int picture;
	int waitSteps;
};

class PrinceMissTest : public PrinceTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P( PrinceMissTest, MissAndTimeUpHoldTheirPictureForTheirCount ) {
	const MissCase c = GetParam();
	StartGame( 0 );
	FinishEntrance();
	GameData::SetCredit( c.credits );
	GameData::SetMissState( GameData::kMissHappened );
	m_director->Step();
	EXPECT_EQ( Shown(), Picture( c.picture ) );
	// Zero and below both mean time up, so the row with -1 must behave like the row with 0.
	const int waitAct = c.credits <= 0 ? OujiControl::kActTimeUpWait : OujiControl::kActMissWait;
	FramesUntil( [&] { return m_ouji->GetAct() == waitAct; }, 20 );
	// Counting starts when the wait act is first seen, so the frames leading to it are left out.
	// The tolerance of 2 steps is one frame.
	const int frames = FramesUntil( [this] { return m_ouji->GetAct() == OujiControl::kActSquashToBreathe; }, 1000 );
	EXPECT_NEAR( frames * 2, c.waitSteps, 2 );
	EXPECT_EQ( Shown(), Picture( 0 ) );
}

INSTANTIATE_TEST_SUITE_P( Reactions, PrinceMissTest,
	::testing::Values( MissCase{ 2, 7, 120 }, MissCase{ 0, 6, 900 }, MissCase{ -1, 6, 900 } ) );

TEST_F( PrinceTest, LevelUpDuringAMissActReplacesIt ) {
	StartGame( 0 );
	FinishEntrance();
	GameData::SetCredit( 2 );
	GameData::SetMissState( GameData::kMissHappened );
	FramesUntil( [this] { return m_ouji->GetAct() == OujiControl::kActMissWait; }, 20 );
	const int soundsBefore = EffectCount( kLevelUpSound );

	// The level goes from 0 to 1 while the miss wait is running, and the next frame must drop the
	// wait instead of finishing it.
	GameData::SetLevel( 1 );
	m_director->Step();
	EXPECT_EQ( m_ouji->GetAct(), OujiControl::kActSquashToLevelUp );
	EXPECT_EQ( Shown(), Picture( 1 ) );
	ASSERT_NE( m_ouji->GetNote(), nullptr );
	EXPECT_EQ( m_ouji->GetNote()->GetTexturePath(), "textures/english/text/stageclear.png" );

	float top = 0.0f;
	FramesUntil( [&] {
		top = std::max( top, Body()->GetPositionY() );
		return m_ouji->GetAct() == OujiControl::kActSquashToBreathe;
	},
		300 );
	EXPECT_EQ( EffectCount( kLevelUpSound ), soundsBefore + 1 );
	EXPECT_GT( top, 530.0f ); // two units a step, slowing by 0.05: about 40 up
	EXPECT_FLOAT_EQ( Body()->GetPositionY(), 500.0f );
	EXPECT_EQ( Shown(), Picture( 0 ) );
	// The miss wait did not come back after the jump.
	FramesUntil( [this] { return m_ouji->GetAct() == OujiControl::kActBreathe; }, 20 );
	// The note rises, fades out in 1.5 s and is removed.
	FramesUntil( [this] { return m_ouji->GetNote() == nullptr; }, 100 );
}

TEST_F( PrinceTest, ContinuedGameStartsOneLevelHigherWithoutALevelUpAct ) {
	StartGame( 2 );
	FinishEntrance();
	GameData::SetGameClear( GameData::kGameCleared );
	m_director->Step();
	EXPECT_EQ( Shown(), Picture( 3 ) );
	// Picture 3 gives way to picture 2 while the act stays kActClear, so the picture has to mark
	// the second part.
	FramesUntil( [this] { return Shown() == Picture( 2 ); }, 300 );
	EXPECT_EQ( m_ouji->GetAct(), OujiControl::kActClear );

	// Results, then the next game of the run as the master scene starts it.
	m_ouji->setSceneState( 768 );
	m_director->Step();
	m_ouji->ReSumInit();
	m_ouji->setSceneState( 256 );
	m_ouji->ChangeFlipX( true );
	// The level rises from 2 to 3 here, after ReSumInit. He must take 3 as his starting level;
	// measured against the old 2 it would pass for a level up.
	GameData::GameModeResumInit();
	EXPECT_EQ( GameData::GetLevel(), 3 );
	EXPECT_FLOAT_EQ( Body()->GetPositionX(), 70.0f );

	const int soundsBefore = EffectCount( kLevelUpSound );
	for ( int i = 0; i < 600; ++i ) {
		m_director->Step();
		ASSERT_NE( m_ouji->GetAct(), OujiControl::kActSquashToLevelUp ) << "frame " << i;
		ASSERT_NE( m_ouji->GetAct(), OujiControl::kActLevelUpJump ) << "frame " << i;
	}
	EXPECT_EQ( m_ouji->GetNote(), nullptr );
	EXPECT_EQ( EffectCount( kLevelUpSound ), soundsBefore );
	EXPECT_EQ( GameData::GetLevel(), 3 );
}

TEST_F( PrinceTest, TapEndsTheRestAfterAGameClear ) {
	StartGame( 2 );
	FinishEntrance();
	GameData::SetGameClear( GameData::kGameCleared );
	FramesUntil( [this] { return Shown() == Picture( 2 ); }, 300 );
	for ( int i = 0; i < 100; ++i ) {
		m_director->Step();
	}
	EXPECT_EQ( m_ouji->GetAct(), OujiControl::kActClear );
	Tap( 10.0f, 10.0f );
	m_director->Step();
	EXPECT_EQ( Shown(), Picture( 5 ) );
	FramesUntil( [this] { return m_ouji->GetAct() == OujiControl::kActSquashToBreathe; }, 200 );
}

TEST_F( PrinceTest, StaffRollSignalFadesHimOutWithAJump ) {
	// No game is started here; the state and the flip are enough to put him at x 180.
	m_ouji->setSceneState( 1792 );
	m_ouji->ChangeFlipX( true );
	EXPECT_FLOAT_EQ( Body()->GetPositionX(), 180.0f );
	m_director->Step();
	GameData::SetStaffTitleSequence( GameData::kStaffTitleLastPage );
	m_director->Step();
	// He sets the signal back to none when he takes it, so later frames do not find it again.
	EXPECT_EQ( GameData::GetStaffTitleSequence(), GameData::kStaffTitleNone );
	EXPECT_EQ( Shown(), Picture( 1 ) );
	float top = 0.0f;
	FramesUntil( [&] {
		top = std::max( top, Body()->GetPositionY() );
		// He lands at the height he started from, so top > 500 is needed to tell the landing from
		// the frames before the jump.
		return Body()->GetOpacity() == 0 && m_ouji->GetShadow()->GetOpacity() == 0 && Body()->GetPositionY() == 500.0f && top > 500.0f;
	},
		200 );
	EXPECT_FLOAT_EQ( Body()->GetPositionX(), 180.0f );
	// He stays gone.
	for ( int i = 0; i < 200; ++i ) {
		m_director->Step();
	}
	EXPECT_EQ( m_ouji->GetAct(), OujiControl::kActFadeOut );
	EXPECT_EQ( Body()->GetOpacity(), 0 );
}

} // namespace
