// The options screen: slider edges, the grab band and the drag band, cancel
// and settle.
#include "ScreenFixture.h"

#include "audio/OptionMenu.h"

#include <cmath>

namespace {

// The track picture is 20 x 4, drawn at 10 x 2: 200 x 8 units, so the music
// track spans x 80 to 280 and y 436 to 444, the effect track y 336 to 344.
const PictureSize kOptionPictures[] = {
	{ "frame/sen_bar00.png", 20, 4 },
	{ "option/menu_cancel.png", 120, 40 },
	{ "option/menu_settei.png", 120, 40 },
	{ "timer/credit.png", 64, 64 },
};

// The middle of each track: (436 + 444) / 2 = 440 and (336 + 344) / 2 = 340.
const float kMusicY = 440.0f;
const float kEffectsY = 340.0f;

} // namespace

class Options : public ScreenTest {
protected:
	void SetUp() override {
		ScreenTest::SetUp();
		// Must follow the base set-up, which empties the asset folder, and come before a menu is
		// built, as the layout needs the track's size.
		Pictures( kOptionPictures );
	}
	OptionMenu *Menu() {
		OptionMenu *menu = Add( new OptionMenu() );
		Frames( 1 );
		return menu;
	}
	// A drag along a slider from one x to another at the track's height.
	void Drag( float y, float fromX, float toX ) {
		// Every phase gets a frame of its own, so the press, the move and the release are handled
		// in separate steps.
		Down( fromX, y );
		Frames( 1 );
		Move( toX, y );
		Frames( 1 );
		Up( toX, y );
		Frames( 1 );
	}
	void TapSprite( const eng::Sprite *sprite ) {
		const eng::Vec2 at = Centre( sprite );
		Tap( at.x, at.y );
	}
};

TEST_F( Options, TheTrackEdgesGiveSilenceAndFullVolume ) {
	OptionMenu *menu = Menu();
	// A volume is the touch's distance from the left edge over the track's length: x 130 gives (
	// 130 - 80 ) / 200 = 0.25 and x 230 gives 150 / 200 = 0.75.
	const struct {
		int slider;
		float x, volume;
	} cases[] = {
		{ OptionMenu::kMusic, 80, 0.0f },
		{ OptionMenu::kMusic, 280, 1.0f },
		{ OptionMenu::kMusic, 130, 0.25f },
		{ OptionMenu::kEffects, 280, 1.0f },
		{ OptionMenu::kEffects, 80, 0.0f },
		{ OptionMenu::kEffects, 230, 0.75f },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.x );
		const bool music = c.slider == OptionMenu::kMusic;
		Tap( c.x, music ? kMusicY : kEffectsY );
		EXPECT_FLOAT_EQ( music ? GameData::GetBGMVolume() : GameData::GetSEVolume(), c.volume );
		// The game data and the audio engine hold separate copies of the volume, and a tap has to
		// change both.
		EXPECT_FLOAT_EQ( music ? m_audio.GetMusicVolume() : m_audio.GetEffectsVolume(), c.volume )
			<< "heard at once";
		EXPECT_FLOAT_EQ( menu->GetKnob( c.slider )->GetPositionX(), c.x );
	}
}

TEST_F( Options, ATouchGrabsASliderOnlyWithin30UnitsOfItsTrack ) {
	// The band is counted from the track's edges and includes its last unit: 444 + 30 = 474 and
	// 436 - 30 = 406 still grab the music slider, 475 and 405 do not. The effect track's band runs
	// from 306 to 374 in the same way, so a touch between the two bands grabs neither.
	const struct {
		float y;
		int grabbed;
	} cases[] = {
		{ 474, OptionMenu::kMusic },
		{ 475, OptionMenu::kNoSlider },
		{ 406, OptionMenu::kMusic },
		{ 405, OptionMenu::kNoSlider },
		{ 374, OptionMenu::kEffects },
		{ 306, OptionMenu::kEffects },
		{ 305, OptionMenu::kNoSlider },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.y );
		Restart();
		OptionMenu *menu = Menu();
		Down( 230, c.y );
		Frames( 1 );
		EXPECT_EQ( menu->GetSliderTouch(), c.grabbed );
		// x 230 means 0.75 on either track. Both volumes are 0.5 after a reset, so 0.5 shows a
		// slider that was left alone.
		EXPECT_FLOAT_EQ( GameData::GetBGMVolume(), c.grabbed == OptionMenu::kMusic ? 0.75f : 0.5f );
		EXPECT_FLOAT_EQ( GameData::GetSEVolume(), c.grabbed == OptionMenu::kEffects ? 0.75f : 0.5f );
		Up( 230, c.y );
		Frames( 1 );
	}
}

TEST_F( Options, AGrabbedSliderFollowsWithin360UnitsAndStaysOnItsTrack ) {
	OptionMenu *menu = Menu();
	Down( 130, kMusicY );
	Frames( 1 );
	// The rows are one unbroken touch and depend on their order: a refused move keeps the volume
	// of the row before. So x 250 at y 805 leaves the 0.75 set by x 230, and the two moves off the
	// ends of the track leave the 0.1 set by x 100.
	const struct {
		float x, y, volume; // the volume after the move
	} moves[] = {
		{ 230, 444 + 360, 0.75f }, // the top of the drag band
		{ 250, 444 + 361, 0.75f }, // beyond it: no change
		{ 100, 436 - 360, 0.1f }, // the bottom of the band
		{ 300, kMusicY, 0.1f }, // right of the track: the knob stays
		{ 60, kMusicY, 0.1f }, // left of it
		{ 180, kEffectsY, 0.5f }, // over the other track: still this slider
	};
	for ( const auto &m : moves ) {
		SCOPED_TRACE( m.y );
		Move( m.x, m.y );
		Frames( 1 );
		EXPECT_FLOAT_EQ( GameData::GetBGMVolume(), m.volume );
		EXPECT_FLOAT_EQ( m_audio.GetMusicVolume(), m.volume );
		// The knob's place is the volume turned back into x: 0.75 gives 80 + 150 = 230. A refused
		// move must therefore leave the knob where it was.
		EXPECT_FLOAT_EQ( menu->GetKnob( OptionMenu::kMusic )->GetPositionX(), 80.0f + 200.0f * m.volume );
	}
	// The last move and the release lie on the effect track, so an unchanged 0.5 shows that the
	// drag did not pass to the other slider.
	EXPECT_FLOAT_EQ( GameData::GetSEVolume(), 0.5f );
	Up( 180, kEffectsY );
	Frames( 1 );
	EXPECT_EQ( m_audio.CountOf( "effect" ), 0 ) << "only the effect slider plays a sample";
}

TEST_F( Options, ReleasingTheEffectSliderPlaysOneSplash ) {
	Menu();
	Drag( kEffectsY, 100, 200 );
	int splashes = 0;
	// The sample may be any of sprash00 to sprash04, so the counts of all five are added up.
	for ( int n = 14; n <= 18; ++n ) {
		char path[40];
		std::snprintf( path, sizeof( path ), "sound/se/sprash0%d.wav", n - 14 );
		splashes += Effects( path );
	}
	EXPECT_EQ( splashes, 1 );
	EXPECT_EQ( m_audio.CountOf( "effect" ), 1 );
}

TEST_F( Options, CancelRestoresTheAudioEngineAndSavesNothing ) {
	// Set before the menu is built, so that these are the volumes a cancel has to bring back.
	GameData::SetBGMVolume( 0.3f );
	GameData::SetSEVolume( 0.6f );
	OptionMenu *menu = Menu();
	Drag( kMusicY, 130, 280 );
	Drag( kEffectsY, 130, 80 );
	// Stops the test if the drags were not heard, because the restore checks below would then
	// prove nothing.
	ASSERT_FLOAT_EQ( m_audio.GetMusicVolume(), 1.0f );
	ASSERT_FLOAT_EQ( m_audio.GetEffectsVolume(), 0.0f );

	TapSprite( menu->GetCancelButton() );
	EXPECT_FLOAT_EQ( m_audio.GetMusicVolume(), 0.3f );
	EXPECT_FLOAT_EQ( m_audio.GetEffectsVolume(), 0.6f );
	// After a cancel the two copies differ on purpose of this check: 0.3 is heard while the game
	// data hold 1.0.
	EXPECT_FLOAT_EQ( GameData::GetBGMVolume(), 1.0f ) << "the game data keep the dragged values";
	EXPECT_FALSE( m_settings.Has( "BGMVolume" ) );
	EXPECT_EQ( m_settings.FlushCount(), 0 );
	EXPECT_EQ( Effects( "sound/se/cancel.wav" ), 1 );

	// The settle button can no longer be armed.
	TapSprite( menu->GetSettleButton() );
	EXPECT_EQ( m_settings.FlushCount(), 0 );
	// The release frame is the first step, the tap on settle adds 2 and these 48 make 51. The
	// index changes from 1 to 4 on step 52.
	Frames( 48 ); // 51 steps from the cancel release
	EXPECT_EQ( menu->GetPushIndex(), 1 );
	Frames( 1 );
	EXPECT_EQ( menu->GetPushIndex(), 4 );
}

TEST_F( Options, SettleSavesAndFlushesTheDraggedVolumes ) {
	OptionMenu *menu = Menu();
	Drag( kMusicY, 130, 230 );
	Drag( kEffectsY, 230, 130 );
	const eng::Vec2 at = Centre( menu->GetSettleButton() );
	Down( at.x, at.y );
	Frames( 1 );
	EXPECT_EQ( menu->GetSettleButton()->GetPosition(), eng::Vec2( 101, 78 ) );
	Up( at.x, at.y );
	Frames( 1 );
	// The second argument lies outside 0 to 1, so it cannot be mistaken for a volume that was
	// saved.
	EXPECT_FLOAT_EQ( m_settings.GetFloat( "BGMVolume", -1.0f ), 0.75f );
	EXPECT_FLOAT_EQ( m_settings.GetFloat( "SEVolume", -1.0f ), 0.25f );
	EXPECT_EQ( m_settings.FlushCount(), 1 );
	EXPECT_FLOAT_EQ( m_audio.GetMusicVolume(), 0.75f );
	EXPECT_EQ( Effects( "sound/se/push.wav" ), 1 );
	// With the release frame this makes 52 steps, the same wait as after a cancel.
	Frames( 51 );
	EXPECT_EQ( menu->GetPushIndex(), 5 );
}

TEST_F( Options, KnobsStartAtTheLoadedVolumes ) {
	GameData::SetBGMVolume( 0.2f );
	GameData::SetSEVolume( 0.9f );
	OptionMenu *menu = Menu();
	// 80 + 200 x 0.2 = 120, and for the effects 80 + 200 x 0.9 = 260.
	EXPECT_FLOAT_EQ( menu->GetKnob( OptionMenu::kMusic )->GetPositionX(), 120.0f );
	EXPECT_FLOAT_EQ( menu->GetKnob( OptionMenu::kEffects )->GetPositionX(), 260.0f );
	EXPECT_FLOAT_EQ( menu->GetKnob( OptionMenu::kMusic )->GetPositionY(), kMusicY );
	EXPECT_EQ( m_audio.CurrentMusic(), "sound/bgm/bgm_title.wav" );
}

TEST_F( Options, ATrackWithoutAPictureLeavesTheVolumesAlone ) {
	// The file has to go after the set-up wrote it and before the menu is built.
	std::filesystem::remove( m_assets / "textures/frame/sen_bar00.png" );
	OptionMenu *menu = Menu();
	Tap( 180, kMusicY );
	Tap( 180, kEffectsY );
	EXPECT_FLOAT_EQ( GameData::GetBGMVolume(), 0.5f );
	EXPECT_FLOAT_EQ( GameData::GetSEVolume(), 0.5f );
	// A track without a width could turn the knob's position into 0 / 0, which is NaN.
	EXPECT_FALSE( std::isnan( menu->GetKnob( OptionMenu::kMusic )->GetPositionX() ) );
	TapSprite( menu->GetSettleButton() );
	EXPECT_EQ( menu->GetPushIndex(), 2 ) << "the buttons still work";
}
