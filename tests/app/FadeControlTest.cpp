// The fade overlay's step counts, bounds, colours and timed tint.
#include "AppFixture.h"

#include "app/FadeControl.h"
#include "engine/Scene.h"

// Puts the fade in a bare scene, so that each director step updates it once and any further update
// is one a test makes itself.
class FadeControlTest : public AppTest {
protected:
	void SetUp() override {
		AppTest::SetUp();
		eng::Scene *scene = new eng::Scene();
		scene->Init();
		m_director->RunWithScene( scene );
		m_fade = new FadeControl();
		ASSERT_TRUE( m_fade->Init() );
		scene->AddChild( m_fade, 10 );
	}
	FadeControl *m_fade = nullptr;
};

// Returns the number of the call that first reported the end, counting from 1. The bound keeps a
// step that never finishes from hanging the test: a step of 0.25 would need 1021 calls and gives
// -1.
static int CallsUntilDone( FadeControl *fade, bool in, float step ) {
	for ( int call = 1; call <= 1000; ++call ) {
		if ( in ? fade->CheckFadeInSet( step ) : fade->CheckFadeOutSet( step ) ) {
			return call;
		}
	}
	return -1;
}

TEST_F( FadeControlTest, StartsAsAnOpaqueBlackCover ) {
	EXPECT_FLOAT_EQ( m_fade->GetFadeValue(), 255.0f );
	EXPECT_EQ( m_fade->GetSprite()->GetOpacity(), 255 );
	EXPECT_EQ( m_fade->GetSprite()->GetColor(), eng::Color3( 0, 0, 0 ) );
}

TEST_F( FadeControlTest, FadeLengthsFollowTheStep ) {
	// floor(255 / step) + 1 calls, in both directions.
	const struct {
		// 255 / 15 is exactly 17, and the eighteenth call reports the end; 255 / 20 is 12.75, so
		// twelve calls leave 15 and the thirteenth finishes.
		float step;
		int calls;
	} cases[] = { { 15.0f, 18 }, { 20.0f, 13 }, { 3.0f, 86 } };
	// Each case fades in and then out again, which leaves the value at 255, where the next case
	// has to start.
	for ( const auto &c : cases ) {
		EXPECT_EQ( CallsUntilDone( m_fade, true, c.step ), c.calls ) << "in, step " << c.step;
		EXPECT_FLOAT_EQ( m_fade->GetFadeValue(), 0.0f );
		EXPECT_TRUE( m_fade->CheckFadeInSet( c.step ) ) << "a finished fade-in stays finished";
		EXPECT_FLOAT_EQ( m_fade->GetFadeValue(), 0.0f );
		EXPECT_EQ( CallsUntilDone( m_fade, false, c.step ), c.calls ) << "out, step " << c.step;
		EXPECT_FLOAT_EQ( m_fade->GetFadeValue(), 255.0f );
	}
}

TEST_F( FadeControlTest, OpacityShowsAtTheNextUpdateAndStaysInRange ) {
	// The value drops to 155 at once, but the sprite keeps 255 until an update copies it over.
	m_fade->CheckFadeInSet( 100.0f );
	EXPECT_EQ( m_fade->GetSprite()->GetOpacity(), 255 );
	Frames( 1 );
	EXPECT_EQ( m_fade->GetSprite()->GetOpacity(), 155 );
	// A round goes up 15 and down 30, so the value falls from 155 to 5 in ten rounds; the later
	// rounds push against the lower bound.
	for ( int i = 0; i < 40; ++i ) {
		m_fade->CheckFadeOutSet( 15.0f );
		m_fade->CheckFadeInSet( 15.0f );
		m_fade->CheckFadeInSet( 15.0f );
		ASSERT_GE( m_fade->GetFadeValue(), 0.0f );
		ASSERT_LE( m_fade->GetFadeValue(), 255.0f );
	}
}

TEST_F( FadeControlTest, ColourChangesKeepTheOpacity ) {
	for ( int i = 0; i < 5; ++i ) {
		m_fade->CheckFadeInSet( 15.0f );
	}
	Frames( 1 );
	m_fade->SetFadeColor( FadeControl::kWhite );
	EXPECT_EQ( m_fade->GetSprite()->GetColor(), eng::Color3( 255, 255, 255 ) );
	m_fade->SetFadeColor( 2 ); // unknown: nothing changes
	EXPECT_EQ( m_fade->GetSprite()->GetColor(), eng::Color3( 255, 255, 255 ) );
	m_fade->SetFadeColor( FadeControl::kBlack );
	EXPECT_EQ( m_fade->GetSprite()->GetColor(), eng::Color3( 0, 0, 0 ) );
	// Five steps of 15 from 255 leave 180, and the three colour calls must not disturb that.
	EXPECT_FLOAT_EQ( m_fade->GetFadeValue(), 180.0f );
	Frames( 1 );
	EXPECT_EQ( m_fade->GetSprite()->GetOpacity(), 180 );
}

TEST_F( FadeControlTest, TimedTintRaisesItsFlagOnTheSixtiethUpdate ) {
	m_fade->SetActionFadeColor( FadeControl::kWhite, 1.0f );
	Frames( 59 );
	EXPECT_FALSE( m_fade->GetActionFlag() );
	Frames( 1 );
	EXPECT_TRUE( m_fade->GetActionFlag() );
	EXPECT_EQ( m_fade->GetSprite()->GetColor(), eng::Color3( 255, 255, 255 ) );

	// Driven twice a frame, as the master scene drives its own, it takes 30 frames.
	m_fade->SetActionFadeColor( 5, 1.0f ); // no tint, but the counter restarts
	// The flag raised by the first tint has to drop as soon as a new one is set, before any
	// update.
	EXPECT_FALSE( m_fade->GetActionFlag() );
	for ( int frame = 1; frame <= 30; ++frame ) {
		ASSERT_FALSE( m_fade->GetActionFlag() ) << frame;
		// This call and the one inside Frames make two updates a frame, so the check at the top of
		// frame 30 sees 58 updates and the loop ends on 60.
		m_fade->Update( 0.0f );
		Frames( 1 );
	}
	EXPECT_TRUE( m_fade->GetActionFlag() );
}
