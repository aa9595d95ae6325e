// The board's small effects: hearts around a frozen tip, the smoke puff of
// a recoloured tip, the sparks of a cleared tip and the all-clear stars.

#include "ObstructionFixture.h"

#include "board/Burst.h"
#include "board/PazzleTipEffect.h"
#include "board/StarEffect.h"
#include "board/TipHeartEffect.h"
#include "board/TipSmogEffect.h"
#include "engine/RenderList.h"

#include <cmath>
#include <cstdlib>
#include <set>

using EffectTest = BoardTest;

// A heart whose drawn divisor is 0 would sit infinitely far away or be
// infinitely large: it stays hidden until it is rolled again. Every heart
// that shows is near the centre and small.
TEST_F( EffectTest, HeartsStayFiniteAndNearTheirTip ) {
	const eng::Vec2 centre( 180.0f, 200.0f );
	TipHeartEffect *effect = new TipHeartEffect();
	effect->setEffectCenterPos( centre );
	ASSERT_TRUE( effect->Init() );
	m_scene->AddChild( effect );
	int hiddenRolls = 0;
	int shown = 0;
	for ( int frame = 0; frame < 1200; ++frame ) {
		effect->Update( 0.0f );
		Frames( 1 );
		for ( int i = 0; i < TipHeartEffect::kHeartNum; ++i ) {
			const eng::Sprite *heart = effect->GetHeart( i );
			if ( !heart->IsVisible() ) {
				EXPECT_EQ( heart->GetOpacity(), 0 ) << "so that the next step rolls it again";
				++hiddenRolls;
				continue;
			}
			++shown;
			const eng::Vec2 p = heart->GetPosition();
			ASSERT_TRUE( std::isfinite( p.x ) && std::isfinite( p.y ) );
			ASSERT_TRUE( std::isfinite( heart->GetScaleX() ) && std::isfinite( heart->GetScaleY() ) );
			EXPECT_LE( std::abs( p.x - centre.x ), 15.0f );
			EXPECT_LE( std::abs( p.y - centre.y ), 15.0f );
			EXPECT_LE( heart->GetScaleX(), 0.5f );
		}
	}
	EXPECT_GT( hiddenRolls, 0 );
	EXPECT_GT( shown, hiddenRolls );
}

TEST_F( EffectTest, SmokePuffSwellsAndFadesInTwelveFrames ) {
	TipSmogEffect *puff = new TipSmogEffect();
	puff->setEffectCenterPos( eng::Vec2( 100.0f, 100.0f ) );
	ASSERT_TRUE( puff->Init() );
	m_scene->AddChild( puff );
	EXPECT_EQ( puff->getEffectOpacity(), 1 );
	Frames( 6 );
	EXPECT_EQ( puff->getEffectOpacity(), 255 );
	EXPECT_FLOAT_EQ( puff->GetPuff()->GetScaleX(), 0.7f );
	Frames( 5 );
	EXPECT_GT( puff->getEffectOpacity(), 0 );
	Frames( 1 );
	EXPECT_EQ( puff->getEffectOpacity(), 0 );
	EXPECT_FLOAT_EQ( puff->GetPuff()->GetScaleX(), 1.2f );
}

// Three of the five rings show, every channel of every tint comes from the
// tint table, and the spin slows by a tenth a frame.
TEST_F( EffectTest, StarBurst ) {
	std::set<int> channels;
	for ( int type = 0; type < 7; ++type ) {
		for ( int e = 0; e < Burst::kChannelNum; ++e ) {
			channels.insert( Burst::Channel( type, e ) );
		}
	}
	const eng::Vec2 centre( 180.0f, 320.0f );
	StarEffect *stars = new StarEffect();
	stars->CreateFlag( true );
	stars->setEffectCenterPos( centre );
	ASSERT_TRUE( stars->Init() );
	m_scene->AddChild( stars );
	for ( int ring = 0; ring < StarEffect::kRingNum; ++ring ) {
		for ( int j = 0; j < StarEffect::kStarNum; ++j ) {
			const eng::Sprite *star = stars->GetStar( ring, j );
			EXPECT_EQ( star != nullptr, ring % 2 == 0 ) << ring;
			if ( star != nullptr ) {
				EXPECT_EQ( channels.count( star->GetColor().r ), 1u );
				EXPECT_EQ( channels.count( star->GetColor().g ), 1u );
				EXPECT_EQ( channels.count( star->GetColor().b ), 1u );
			}
		}
	}
	const eng::Vec2 start = stars->GetStar( 4, 0 )->GetPosition();
	Frames( 1 );
	EXPECT_FLOAT_EQ( stars->GetSpinAngle(), 5.0f );
	Frames( 1 );
	EXPECT_FLOAT_EQ( stars->GetSpinAngle(), 9.5f );
	// Star 0 of the outer ring starts to the right of the centre and flies on.
	const eng::Vec2 now = stars->GetStar( 4, 0 )->GetPosition();
	EXPECT_FLOAT_EQ( start.x, centre.x + 25.0f );
	EXPECT_FLOAT_EQ( now.x, start.x + 2 * 2.0f );
	EXPECT_FLOAT_EQ( now.y, centre.y );

	StarEffect *empty = new StarEffect();
	ASSERT_TRUE( empty->Init() );
	m_scene->AddChild( empty );
	EXPECT_EQ( empty->GetStar( 0, 0 ), nullptr ) << "without its create flag it shows nothing";
}

// A drawn frame turns every spark away from the centre from where the last
// step put it, so the turn follows a spark as it sinks; a frame drawn before
// the first step shows them unturned.
TEST_F( EffectTest, SparksPointAwayFromTheCentreInEveryDrawnFrame ) {
	const eng::Vec2 centre( 180.0f, 320.0f );
	PazzleTipEffect *sparks = new PazzleTipEffect();
	sparks->CreateFlag( true );
	sparks->setEffectCenterPos( centre );
	ASSERT_TRUE( sparks->Init() );
	m_scene->AddChild( sparks );
	eng::RenderList list;
	m_director->BuildRenderList( list );
	EXPECT_EQ( sparks->GetSpark( 4, 3 )->GetRotation(), 0.0f );
	float first = 0.0f;
	for ( const int frames : { 1, 39 } ) {
		Frames( frames );
		m_director->BuildRenderList( list );
		for ( int ring = 0; ring < PazzleTipEffect::kRingNum; ++ring ) {
			for ( int j = 0; j < PazzleTipEffect::kSparkNum; ++j ) {
				const eng::Sprite *spark = sparks->GetSpark( ring, j );
				if ( spark != nullptr ) {
					EXPECT_EQ( spark->GetRotation(), Burst::AwayAngle( spark->GetPosition(), centre ) ) << ring << " " << j;
				}
			}
		}
		if ( frames == 1 ) {
			first = sparks->GetSpark( 0, 0 )->GetRotation();
		}
	}
	// The innermost ring does not fly out: it only sinks, and turns with it.
	EXPECT_GT( std::abs( sparks->GetSpark( 0, 0 )->GetRotation() - first ), 10.0f );
}
