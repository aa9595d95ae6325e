// The staff roll: its end after 8000 updates or on a touch, the music cue
// and the order of the pages.
#include "ScreenFixture.h"

#include "app/EndingMode.h"

#include <vector>

// Puts one EndingMode on a headless screen, steps it frame by frame, and reads back its end flag,
// its page sprite and the audio calls that were recorded. Roll adds the screen, and Frames then
// moves it one update at a time, so frame counts in the tests are update counts. The staff title
// sequence lives in GameData, outside the roll, and is sampled after each frame.
class Ending : public ScreenTest {
protected:
	// On its own the roll runs one update per frame.
	EndingMode *Roll() { return Add( new EndingMode() ); }
};

TEST_F( Ending, TheRollEndsAfter8000Updates ) {
	EndingMode *roll = Roll();
	Frames( 7999 );
	EXPECT_FALSE( roll->GetEndFlag() );
	Frames( 1 );
	EXPECT_TRUE( roll->GetEndFlag() );
	Frames( 10 );
	EXPECT_TRUE( roll->GetEndFlag() ) << "the end stays reported";
}

TEST_F( Ending, ATouchEndsTheRollInTheNextUpdate ) {
	// The touch comes before the music cue at about frame 120, soon after it, and deep into the
	// roll.
	for ( const int frame : { 1, 300, 5000 } ) {
		SCOPED_TRACE( frame );
		Restart();
		EndingMode *roll = Roll();
		Frames( frame );
		Down( 100, 100 );
		Frames( 1 );
		EXPECT_FALSE( roll->GetEndFlag() ) << "the roll ends on the release";
		Up( 100, 100 );
		Frames( 1 );
		EXPECT_TRUE( roll->GetEndFlag() );
	}
}

TEST_F( Ending, TheMusicStartsOnceWhenTheFirstPageHasFadedIn ) {
	m_audio.PlayMusic( "sound/bgm/bgm_title.wav", true );
	SoundControl::PlayBGM( 4, false ); // the roll must play it again even so
	// Drops the calls made while setting up, so the counts below belong to the roll alone.
	m_audio.Clear();
	EndingMode *roll = Roll();
	// Checked before any frame has run: adding the roll is enough to stop the title music.
	EXPECT_EQ( m_audio.CountOf( "stop-music" ), 1 ) << "silence until the roll's music";
	EXPECT_EQ( m_audio.CountOf( "music", "sound/bgm/bgm_staffroll.wav" ), 0 );
	int startedAt = -1;
	// Runs on far past the cue, so that a second start would show up in the count.
	for ( int frame = 1; frame <= 600; ++frame ) {
		Frames( 1 );
		if ( startedAt < 0 && m_audio.CountOf( "music", "sound/bgm/bgm_staffroll.wav" ) > 0 ) {
			startedAt = frame;
		}
	}
	// 2 s at 60 frames a second is frame 120, give or take two.
	EXPECT_NEAR( startedAt, 120, 2 ) << "after the first page's 2 s fade";
	EXPECT_EQ( m_audio.CountOf( "music", "sound/bgm/bgm_staffroll.wav" ), 1 );
	for ( const eng::RecordingAudioEngine::Call &call : m_audio.Calls() ) {
		if ( call.path == "sound/bgm/bgm_staffroll.wav" ) {
			EXPECT_FALSE( call.loop );
		}
	}
	EXPECT_TRUE( roll->IsTitleSwapped() );
}

TEST_F( Ending, PagesComeInOrderAndTheLastOneSignalsThePrince ) {
	EndingMode *roll = Roll();
	std::vector<std::string> pages = { roll->GetPage()->GetTexturePath() };
	int staffTitleChanges = 0;
	int lastSequence = GameData::GetStaffTitleSequence();
	// Stops one update short of the end, so the end flag must still be false afterwards.
	for ( int frame = 1; frame < EndingMode::kEndUpdates; ++frame ) {
		Frames( 1 );
		const std::string &page = roll->GetPage()->GetTexturePath();
		if ( page != pages.back() ) {
			pages.push_back( page );
			// The seventh path is staff05, as the roll opens on staff06 and then counts up from
			// staff00.
			if ( pages.size() == 7 ) {
				EXPECT_EQ( GameData::GetStaffTitleSequence(), GameData::kStaffTitleLastPage ) << "set as page 5 replaces page 4";
			}
		}
		if ( GameData::GetStaffTitleSequence() != lastSequence ) {
			++staffTitleChanges;
			lastSequence = GameData::GetStaffTitleSequence();
		}
	}
	const std::vector<std::string> expected = {
		"textures/english/staffroll/staff06.png", "textures/english/staffroll/staff00.png",
		"textures/english/staffroll/staff01.png", "textures/english/staffroll/staff02.png",
		"textures/english/staffroll/staff03.png", "textures/english/staffroll/staff04.png",
		"textures/staffroll/staff05.png", // one picture for every language
	};
	EXPECT_EQ( pages, expected );
	EXPECT_EQ( staffTitleChanges, 1 );
	EXPECT_EQ( roll->GetPage()->GetOpacity(), 255 ) << "the last page stays";
	EXPECT_FALSE( roll->GetEndFlag() );
}
