// The logo scene's timeline: the tint, the white cover, the wait, the hop
// and the one hand-over to the master scene.
#include "AppFixture.h"

#include "app/LogoMode.h"
#include "engine/Scene.h"

class LogoModeTest : public AppTest {
protected:
	void SetUp() override {
		AppTest::SetUp();
		m_handOversBefore = LogoMode::HandOverCount();
		eng::Scene *scene = LogoMode::scene();
		m_director->RunWithScene( scene );
		ASSERT_EQ( scene->GetChildren().size(), 1u );
		m_logo = static_cast<LogoMode *>( scene->GetChildren()[0] );
	}
	int HandOvers() const { return LogoMode::HandOverCount() - m_handOversBefore; }
	bool InMasterScene() const { return dynamic_cast<AllScene *>( m_director->GetRunningScene() ) != nullptr; }
	// Runs until the hand-over; the number of frames it took, or -1.
	int FramesUntilHandOver( int limit ) {
		for ( int frame = 1; frame <= limit; ++frame ) {
			Frames( 1 );
			if ( HandOvers() > 0 ) {
				return frame;
			}
		}
		return -1;
	}

	LogoMode *m_logo = nullptr;
	int m_handOversBefore = 0;
};

TEST_F( LogoModeTest, WithoutTouchesTheLogoHandsOverOnceOnSchedule ) {
	// The tint's flag rises in frame 60, before the logo's update of that
	// frame, which makes the first of 86 fade steps of the white cover; the
	// 120 waiting frames start with the last fade step; the hop and its hold
	// take 96 frames, and the update after them hands over.
	const int expected = 59 + 86 + 119 + 96;
	EXPECT_EQ( FramesUntilHandOver( 1000 ), expected );
	EXPECT_EQ( Effects( 31 ), 1 );
	EXPECT_TRUE( InMasterScene() );
	// The logo stays at full opacity while the transition runs: still one master scene.
	Frames( 600 );
	EXPECT_EQ( HandOvers(), 1 );
	EXPECT_TRUE( InMasterScene() );
	// Everything but the two the logo loads itself was preloaded.
	EXPECT_EQ( m_audio.CountOf( "preload-music" ), 7 );
	EXPECT_GE( m_audio.CountOf( "preload-effect" ), 38 );
}

TEST_F( LogoModeTest, EarlyTouchesAreIgnored ) {
	// During the three-second cover, and before 50 waiting frames have passed.
	for ( const int frame : { 30, 120, 179, 194 } ) {
		while ( m_director->GetFrameCount() < frame - 1 ) {
			Frames( 1 );
		}
		Tap( eng::Vec2( 180.0f, 320.0f ) );
		Frames( 1 );
		EXPECT_FALSE( m_logo->IsAnimated() ) << "touch in frame " << frame;
	}
	EXPECT_EQ( Effects( 31 ), 0 );
}

TEST_F( LogoModeTest, ATouchStartsTheHopOnceAndEarly ) {
	Frames( 193 ); // the wait count reaches 70 in frame 194
	EXPECT_EQ( m_logo->GetWaitCount(), 71 );
	Frames( 1 );
	Tap( eng::Vec2( 100.0f, 100.0f ) );
	Frames( 1 );
	EXPECT_TRUE( m_logo->IsAnimated() );
	EXPECT_EQ( Effects( 31 ), 1 );
	// A second touch and the countdown reaching 0 later start nothing more.
	Tap( eng::Vec2( 100.0f, 100.0f ) );
	const int handOver = FramesUntilHandOver( 400 );
	EXPECT_EQ( handOver, 96 );
	EXPECT_EQ( Effects( 31 ), 1 );
	EXPECT_EQ( HandOvers(), 1 );
}

TEST_F( LogoModeTest, StoredVolumesApplyBeforeAnySound ) {
	m_director.reset();
	m_director = std::make_unique<eng::Director>();
	m_store.SetFloat( "BGMVolume", 0.2f );
	m_store.SetFloat( "SEVolume", 0.7f );
	m_director->RunWithScene( LogoMode::scene() );
	EXPECT_FLOAT_EQ( m_audio.GetMusicVolume(), 0.2f );
	EXPECT_FLOAT_EQ( m_audio.GetEffectsVolume(), 0.7f );
	EXPECT_EQ( m_audio.CountOf( "effect" ), 0 );
	EXPECT_EQ( m_audio.CountOf( "music" ), 0 );
}
