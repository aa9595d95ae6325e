// The stage and play announcements: how long each runs, the flag or state
// it reports to its owner, and what it shows.

#include "GameFixture.h"

#include "engine/Sprite.h"
#include "game/ClearControl.h"
#include "game/ComboBanishControl.h"
#include "game/MissControl.h"
#include "game/PeperStorm.h"
#include "game/SparkleSlots.h"
#include "game/StageClearControl.h"
#include "game/StageControl.h"
#include "game/TimeUpControl.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Each test adds a control to a game layer, steps frames by hand and reads back its getters, its
// child sprites and the recorded sounds. GameData is shared global state and is set before Add,
// because pictures and sounds are checked before the test advances a frame. The table-driven tests
// call Restart before each case, so that state and sound counts start afresh. Durations are
// counted at 60 frames a second, with one more frame where a control reports the end of its
// actions.
class AnnouncementTest : public GameLayerTest {
protected:
	// Every sprite child of a layer whose picture path contains `part`.
	std::vector<const eng::Sprite *> SpritesOf( const eng::Node *layer, const std::string &part ) {
		std::vector<const eng::Sprite *> found;
		for ( const eng::Node *child : layer->GetChildren() ) {
			const eng::Sprite *sprite = dynamic_cast<const eng::Sprite *>( child );
			if ( sprite != nullptr && sprite->GetTexturePath().find( part ) != std::string::npos ) {
				found.push_back( sprite );
			}
		}
		return found;
	}
};

} // namespace

TEST_F( AnnouncementTest, StageTitleShowsTheStageNumberAndFinishes ) {
	struct Case {
		int level;
		bool endless;
		const char *title;
		bool ones, tens;
	};
	// Levels count from zero: level 0 needs one digit, while level 9 is the tenth stage and needs
	// two. Endless mode hides both digits whatever the level.
	const Case cases[] = {
		{ 0, false, "textures/english/text/stagetext.png", true, false },
		{ 9, false, "textures/english/text/stagetext.png", true, true },
		{ 4, true, "textures/english/text/endlesstext.png", false, false },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.title );
		Restart();
		GameData::SetLevel( c.level );
		GameData::SetEndlessModeFlag( c.endless );
		StageControl *stage = Add<StageControl>();
		// The slash matters: every path here begins with "textures/", so a bare "text" would match
		// the digits as well as the title.
		const auto titles = SpritesOf( stage, "text/" );
		ASSERT_EQ( titles.size(), 1u );
		EXPECT_EQ( titles[0]->GetTexturePath(), c.title );
		const auto digits = SpritesOf( stage, "bigsuji" );
		ASSERT_EQ( digits.size(), 2u );
		EXPECT_EQ( digits[0]->IsVisible(), c.ones );
		EXPECT_EQ( digits[1]->IsVisible(), c.tens );
		// 0.9 s in, 1.5 s hold, 0.5 s fade out: the flag is up the frame after.
		EXPECT_EQ( FramesUntil( [&] { return stage->getOutFlag(); } ), 175 );
	}
}

TEST_F( AnnouncementTest, StageClearTextFinishesOnItsLastHop ) {
	ClearControl *clear = Add<ClearControl>();
	// 0.3 + 1 + 0.5 + 0.5 + 0.5 s of actions, seen the frame after the last.
	EXPECT_EQ( FramesUntil( [&] { return clear->getOutFlag(); } ), 169 );
}

TEST_F( AnnouncementTest, MissTextFallsBouncesAndFinishes ) {
	struct Case {
		int credits; // after the miss was charged
		float startY, floorY;
		int knocks;
	};
	// With credits left the text falls from 600 to about 150 and knocks once; with none it falls
	// from 510 to about 90 without a knock.
	const Case cases[] = { { 2, 600.0f, 150.0f, 1 }, { 0, 510.0f, 90.0f, 0 } };
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.credits );
		Restart();
		GameData::SetCredit( c.credits );
		MissControl *miss = Add<MissControl>();
		EXPECT_EQ( GameData::GetMissControlState(), GameData::kMissDisplayRunning );
		EXPECT_EQ( m_audio.CountOf( "effect", "sound/se/miss.wav" ), 1 );
		const eng::Sprite *text = SpritesOf( miss, "Miss.png" ).at( 0 );
		EXPECT_EQ( text->GetPositionY(), c.startY );
		float lowest = c.startY;
		int frames = 0;
		// The lowest point is gathered on every frame, since a bounce would hide it from a check
		// of the final position. The limit of 600 frames makes a text that never reaches state 3
		// fail instead of hanging the run.
		while ( miss->getMissState() != 3 && frames < 600 ) {
			Frames( 1 );
			++frames;
			lowest = std::min( lowest, text->GetPositionY() );
		}
		EXPECT_EQ( miss->getMissState(), 3 );
		EXPECT_EQ( GameData::GetMissControlState(), GameData::kMissDisplayOver );
		EXPECT_GT( lowest, c.floorY - 30.0f ) << "it bounces near its floor";
		EXPECT_LT( lowest, c.floorY + 1.0f );
		EXPECT_EQ( m_audio.CountOf( "effect", "sound/se/kote.wav" ), c.knocks );
	}
}

TEST_F( AnnouncementTest, TimeUpFallsToRestAboveTheBoard ) {
	// Both values must be in place before Add, as the save is already expected to be gone before
	// any frame runs.
	GameData::SetStartGameFlag( GameData::kSaveToWipe );
	GameData::SetSaveDataHit( true );
	TimeUpControl *timeUp = Add<TimeUpControl>();
	EXPECT_EQ( m_audio.CurrentMusic(), "sound/bgm/jingle_over.wav" );
	EXPECT_FALSE( GameData::GetSaveDataHit() ) << "a lost game erases the save it came from";
	Frames( 600 );
	EXPECT_NEAR( timeUp->GetText()->GetPositionY(), 230.0f, 2.0f );
}

TEST_F( AnnouncementTest, ComboColoursAndStates ) {
	struct Case {
		int combo;
		const char *sound;
		eng::Color3 textTint;
		bool tensVisible;
		const char *ones;
	};
	// The sound number is the combo less two, held at 3: a combo of 4 plays 02, while 5, 12 and
	// 150 all play 03. For 150 the ones digit is 9, not the 0 of a plain remainder, because the
	// shown count stops short of three digits.
	const Case cases[] = {
		{ 2, "sound/se/combo00.wav", { 250, 150, 100 }, false, "textures/suji/greysuji02.png" },
		{ 4, "sound/se/combo02.wav", { 250, 210, 100 }, false, "textures/suji/greysuji04.png" },
		{ 5, "sound/se/combo03.wav", { 250, 250, 100 }, false, "textures/suji/greysuji05.png" },
		{ 12, "sound/se/combo03.wav", { 255, 255, 255 }, true, "textures/suji/greysuji02.png" },
		{ 150, "sound/se/combo03.wav", { 255, 255, 255 }, true, "textures/suji/greysuji09.png" },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.combo );
		Restart();
		GameData::SetComboBanish( c.combo );
		ComboBanishControl *combo = Add<ComboBanishControl>( 20 );
		EXPECT_EQ( m_audio.CountOf( "effect", c.sound ), 1 );
		const eng::Sprite *text = SpritesOf( combo, "combo.png" ).at( 0 );
		const auto digits = SpritesOf( combo, "greysuji" );
		ASSERT_EQ( digits.size(), 2u );
		EXPECT_EQ( text->GetColor(), c.textTint );
		EXPECT_EQ( digits[0]->GetTexturePath(), c.ones );
		EXPECT_EQ( digits[1]->IsVisible(), c.tensVisible );
		if ( c.combo < 5 ) {
			EXPECT_EQ( digits[1]->GetColor(), eng::kWhite ) << "the hidden tens digit stays untinted";
		}
		// Hop (0.5 s), then the fade; it waits at 1 until the scene acknowledges.
		EXPECT_EQ( FramesUntil( [&] { return combo->GetBanishState() == 1; } ), 31 );
		Frames( 120 );
		EXPECT_EQ( combo->GetBanishState(), 1 );
		// The owner's half of the handshake: state 1 holds for as long as nobody answers, 2 is the
		// answer, and the control moves itself to 3 on the next frame.
		combo->SetBanishState( 2 );
		Frames( 1 );
		EXPECT_EQ( combo->GetBanishState(), 3 );
		EXPECT_EQ( text->GetOpacity(), 0 );
	}
}

TEST_F( AnnouncementTest, GameClearPictureAndSparkles ) {
	struct Case {
		int level, difficulty;
		const char *picture;
	};
	// The last level depends on the difficulty: 29 ends the game at difficulty 0 but is an
	// ordinary clear at 1, where 98 is the last.
	const Case cases[] = {
		{ 2, 0, "textures/english/text/GameClear.png" },
		{ 11, 0, "textures/english/text/GameClear_02.png" },
		{ 29, 0, "textures/english/text/AllClear.png" },
		{ 29, 1, "textures/english/text/GameClear.png" },
		{ 98, 1, "textures/english/text/AllClear.png" },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.picture );
		Restart();
		GameData::SetLevel( c.level );
		GameData::SetDifficult( c.difficulty );
		StageClearControl *clear = Add<StageClearControl>();
		EXPECT_TRUE( clear->IsReady() );
		EXPECT_EQ( clear->GetText()->GetTexturePath(), c.picture );
		EXPECT_EQ( m_audio.CurrentMusic(), "sound/bgm/jingle_clear.wav" );
	}
}

TEST_F( AnnouncementTest, GameClearSparklesComeEveryElevenFrames ) {
	StageClearControl *clear = Add<StageClearControl>();
	Frames( 10 );
	EXPECT_EQ( clear->GetSparkleMask(), 0 );
	Frames( 1 );
	EXPECT_EQ( clear->GetSparkleMask(), 0x1 );
	Frames( 11 );
	EXPECT_EQ( clear->GetSparkleMask(), 0x3 );
	// Each lives 0.8 s and is released the frame after: never more than five.
	int most = 0;
	for ( int frame = 0; frame < 300; ++frame ) {
		Frames( 1 );
		most = std::max( most, __builtin_popcount( clear->GetSparkleMask() ) );
	}
	// A sparkle holds its slot for 49 frames (48 of life and one until release) and a new one
	// comes every 11. Those of frames 11, 22, 33, 44 and 55 overlap until the first goes at 60,
	// before the sixth at 66.
	EXPECT_EQ( most, 5 );
}

TEST_F( AnnouncementTest, SparkleSlotsFillLowestFirstAndWaitWhenFull ) {
	eng::Layer *layer = Add<eng::Layer>();
	SparkleSlots slots( 10, "textures/effect/kirakira.png", 300 );
	for ( int i = 0; i < 10; ++i ) {
		slots.Add( layer, 300.0f );
	}
	// Ten slots taken are ten set bits, 0x3ff.
	EXPECT_EQ( slots.GetMask(), 0x3ff );
	// Reseeding with 7 replays the same sequence, so if the refused Add drew even one number, the
	// next lrand48 would return the second value instead of the first.
	srand48( 7 );
	const long expectedNext = lrand48();
	srand48( 7 );
	slots.Add( layer, 300.0f );
	EXPECT_EQ( slots.GetMask(), 0x3ff );
	EXPECT_EQ( lrand48(), expectedNext ) << "no numbers are drawn when every slot is taken";
	// All ten end together 48 frames on and are released on the next sweep.
	Frames( 48 );
	// The slots belong to the test here and not to a control, so the test has to make the sweep
	// itself before the bits can be reused.
	slots.ReleaseFinished( layer );
	EXPECT_EQ( slots.GetMask(), 0 );
	slots.Add( layer, 300.0f );
	EXPECT_EQ( slots.GetMask(), 0x1 );
}

TEST_F( AnnouncementTest, PepperFlakeDriftsDownAndRestartsAtTheTop ) {
	PeperStorm *flake = Add<PeperStorm>( 8 );
	// Starting 5 units above the bottom lets the flake leave the screen and wrap within the eleven
	// frames stepped here.
	flake->SetPeperPos( eng::Vec2( 180.0f, 5.0f ) );
	Frames( 1 );
	EXPECT_LT( flake->GetFlake()->GetPositionY(), 5.0f ) << "it drifts downwards";
	Frames( 10 );
	EXPECT_GT( flake->GetFlake()->GetPositionY(), 600.0f ) << "it restarted above the centre";
	// A quarter turn at radius 2 around (1, 2) gives (1, 0): the sine is taken away from y, so the
	// point lies straight below the centre.
	const eng::Vec2 p = PeperStorm::CirclePosition( eng::Vec2( 1.0f, 2.0f ), 2.0f, 3.14159265f / 2.0f );
	EXPECT_NEAR( p.x, 1.0f, 1e-5f );
	EXPECT_NEAR( p.y, 0.0f, 1e-5f );
}
