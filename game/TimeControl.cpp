/*
 * Counts down the time of a move in frames, draws it as a meter, and runs the sand-clock button
 * that ends the move early and the next button that appears in the queen's balloon state. Touches
 * mainly set small flags, which Update acts on in a fixed order: blocked presses are dropped, an
 * early end is applied, the time is read back from GameData, lowered and stored again, and the
 * meter follows.
 */
#include "game/TimeControl.h"

#include "engine/Action.h"
#include "engine/Clock.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "state/MissFlow.h"
#include "state/StageFlow.h"
#include "state/StageRules.h"
#include "ui/DesignSpace.h"

#include <algorithm>

namespace {

constexpr int kFramesPerSegment = 60;

int StepCounter( int kind, int value ) {
	return StageRules::StepOjamaCounter( kind, value, GameData::GetTipColorNum(),
		GameData::GetPazzleState() == GameData::kPazzleMove, GameData::GetDifficult() == GameData::kHard );
}

// The hop of the sand-clock button after an early end.
eng::Action *SandHop() {
	const eng::Vec2 rest = hud::DesignPoint( 180.0f, 40.0f );
	return new eng::Sequence( { new eng::JumpTo( 0.2f, rest, 30.0f * hud::HeightMag(), 1 ),
		new eng::JumpTo( 0.1f, rest, 10.0f * hud::HeightMag(), 1 ) } );
}

} // namespace

bool TimeControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	GameData::SetTime( GameData::kTimeUp );
	m_Time = 0;
	m_Back = hud::AddSprite( this, "textures/fade/fade.png", 180.0f, 35.0f, 6.0f, 3.0f, 20, 120 );
	for ( int i = 0; i < kSegments; ++i ) {
		// Segment 0 is the lowest and each next one is 2.4 higher, so segment 5 is centred at 24.
		const float y = 12.0f + 2.4f * i;
		m_MeterFrame[i] = hud::AddSprite( this, "textures/timer/meter01.png", 180.0f, y, 21.0f, 0.14f, 22 );
		m_MeterLit[i] = hud::AddSprite( this, "textures/timer/meter00.png", 180.0f, y, 21.0f, 0.14f, 22 );
	}
	m_SandArea = hud::AddSprite( this, "textures/text/sunatext.png", 180.0f, 35.0f, 0.8f, 0.56f, 22 );
	m_SandButton = hud::AddSprite( this, "textures/button/sunabotton.png", 180.0f, 40.0f, 0.6f, 0.6f, 22 );
	m_SandWhite = hud::AddSprite( this, "textures/button/sunabottonwhite.png", 180.0f, 40.0f, 0.6f, 0.6f, 22, 0 );
	m_NextButton = hud::AddSprite( this, hud::TextPicture( "button/sunabottonnext.png" ), 180.0f, 35.0f, 0.7f, 0.45f, 22, 0 );
	m_Cross = hud::AddSprite( this, "textures/timer/cross2.png", 180.0f, 60.0f, 0.8f, 0.8f, 22, 0 );
	if ( GameData::GetCredit() > GameData::kNoCredits ) {
		const int shown = kSegments - StageRules::MeterLevel( GameData::GetLevel() );
		for ( int i = std::max( shown, 0 ); i < kSegments; ++i ) {
			m_MeterFrame[i]->SetVisible( false );
		}
	}
	m_StartSecond = static_cast<long>( eng::CurrentTime() );
	SetTouchEnabled( true, 0 );
	ScheduleUpdate();
	return true;
}

// The sprites are children of this layer, so the touch is brought into the layer's space before it
// is compared with their boxes.
bool TimeControl::InBox( const eng::Sprite *sprite, const eng::Touch &touch ) const {
	return sprite->BoundingBox().ContainsPoint( ConvertToNodeSpace( touch.GetLocation() ) );
}

bool TimeControl::TouchBegan( const eng::Touch &touch ) {
	// Pressed holds the button down until release; confirmed is the request to end the move, and
	// Update clears it at its end, so one press is good for one update only.
	if ( !MissFlow::Pending() && GameData::GetQueenState() == GameData::kQueenQuiet && InBox( m_SandArea, touch ) ) {
		m_SandPressed = 1;
		m_SandConfirmed = 1;
		if ( GameData::GetFallSkipTouchFlag() == GameData::kFallSkipOff ) {
			GameData::SetFallSkipTouchFlag( GameData::kFallSkipHeld );
		}
		if ( m_SandPressed == 1 ) {
			return true;
		}
	}
	if ( GameData::GetQueenState() == GameData::kQueenBalloonUp && InBox( m_Back, touch ) && m_NextTouch == 0 ) {
		m_NextTouch = 1;
		return true;
	}
	return false;
}

void TimeControl::TouchEnded( const eng::Touch &touch ) {
	m_SandPressed = 0;
	m_SandConfirmed = 0;
	if ( InBox( m_Back, touch ) ) {
		// The next button needs press and release both on the backdrop. The touch value then stays
		// at 2, so a second press is not taken; releasing outside puts it back to 0.
		if ( GameData::GetQueenState() == GameData::kQueenBalloonUp && m_NextTouch == 1 ) {
			m_NextState = 1;
			m_NextTouch = 2;
		} else if ( GameData::GetQueenState() != GameData::kQueenBalloonUp ) {
			m_NextTouch = 0;
		}
	} else {
		m_NextTouch = 0;
		m_NextState = 0;
	}
	GameData::SetFallSkipTouchFlag( GameData::kFallSkipOff );
}

// Runs before the press and time checks in Update, which use the three values stored here.
void TimeControl::StepObstructionCounters() {
	m_OjamaMove = StepCounter( StageRules::kOjamaMove, GameData::GetOjamaMoveFrame() );
	m_OjamaChange = StepCounter( StageRules::kOjamaChange, GameData::GetOjamaChangeFrame() );
	m_OjamaStop = StepCounter( StageRules::kOjamaStop, GameData::GetOjamaStopFrame() );
	GameData::SetOjamaMoveFrame( m_OjamaMove );
	GameData::SetOjamaChangeFrame( m_OjamaChange );
	GameData::SetOjamaStopFrame( m_OjamaStop );
}

void TimeControl::EndMoveEarly() {
	m_SandButton->StopAllActions();
	// m_Time still holds the value from the last update here, so this records how much time was
	// left. It has to come before the time is read back from GameData.
	GameData::SetEarlyBanish( m_Time );
	GameData::SetTime( GameData::kTimeUp );
	// The opacity of 254 marks the button busy for the length of its hop.
	m_SandButton->RunAction( new eng::Sequence( { new eng::FadeTo( 0.0f, 254 ), SandHop(), new eng::FadeTo( 0.0f, 255 ) } ) );
	m_SandWhite->StopAllActions();
	m_SandWhite->SetOpacity( 0 );
	m_SandWhite->RunAction( SandHop() );
	m_SandPressed = 0;
	m_SandConfirmed = 0;
}

void TimeControl::Update( float dt ) {
	(void)dt;
	// The white pulse tells the player the arrangement already holds a group.
	const bool blink = GameData::GetBanishInTime();
	// Acts only on a change, or the pulse would restart on every update. A pulse stopped by
	// EndMoveEarly therefore stays off until the flag has dropped and risen again.
	if ( blink != m_BlinkOn ) {
		m_SandWhite->StopAllActions();
		m_SandWhite->SetOpacity( 0 );
		if ( blink ) {
			m_SandWhite->RunAction( new eng::RepeatForever(
				new eng::Sequence( { new eng::FadeTo( 0.5f, 255 ), new eng::FadeTo( 0.5f, 0 ) } ) ) );
		}
		m_BlinkOn = blink;
	}

	// At any opacity but 255 the button is hopping, and setting its position here would cancel the
	// hop.
	if ( m_SandPressed == 0 && m_SandButton->GetOpacity() == 255 ) {
		m_SandButton->SetPosition( hud::DesignPoint( 180.0f, 40.0f ) );
	} else if ( m_SandPressed == 1 ) {
		m_SandButton->SetPosition( hud::DesignPoint( 180.0f, 38.0f ) );
	}
	m_SandWhite->SetPosition( m_SandButton->GetPosition() );
	m_NextButton->SetPosition( hud::DesignPoint( 180.0f, m_NextTouch == 1 ? 33.0f : 35.0f ) );

	StepObstructionCounters();

	const bool blocked = StageRules::OjamaBlocksPress( m_OjamaMove ) || StageRules::OjamaBlocksPress( m_OjamaChange )
		|| StageRules::OjamaBlocksPress( m_OjamaStop );
	m_Cross->SetOpacity( blocked ? 255 : 0 );
	// Dropping the press here, ahead of the check below, is what keeps a blocked button from
	// ending the move.
	if ( blocked || GameData::GetStageReset() == GameData::kStageReshuffling ) {
		m_SandPressed = 0;
		m_SandConfirmed = 0;
	}

	if ( m_SandConfirmed == 1 && m_SandButton->GetOpacity() == 255 && GameData::GetStageReset() == GameData::kStageSteady ) {
		EndMoveEarly();
	}

	// Read after EndMoveEarly so that its time-up value is picked up; the older m_Time would
	// otherwise be stored over it further down.
	m_Time = GameData::GetTime();

	const int level = GameData::GetLevel();
	const bool creditsLeft = GameData::GetCredit() > GameData::kNoCredits;
	// Entered once per level. The time left is capped at the level's move time, and a shorter time
	// is kept. Level 2 hides the two highest frames; the lit segments are set again below from the
	// time.
	if ( level <= StageRules::kLastLevel && creditsLeft && level != m_LastLevel ) {
		m_Time = std::min( m_Time, StageRules::MoveTime( level ) );
		m_Time -= 1;
		for ( int i = std::max( kSegments - level, 0 ); i < kSegments; ++i ) {
			m_MeterFrame[i]->SetVisible( false );
			m_MeterLit[i]->SetVisible( false );
		}
		m_LastLevel = level;
	}

	const bool countersQuiet = !StageRules::OjamaHoldsTime( m_OjamaMove ) && !StageRules::OjamaHoldsTime( m_OjamaChange )
		&& !StageRules::OjamaHoldsTime( m_OjamaStop );
	// One unit goes per update, and only while nothing holds the clock: a miss on display, a stage
	// reset, an obstruction counter or a press still waiting all stop it.
	if ( StageFlow::InPlay() && creditsLeft && !MissFlow::DisplayUp()
		&& GameData::GetStageReset() == GameData::kStageSteady && countersQuiet && m_SandConfirmed != 1 ) {
		m_Time -= 1;
	}
	GameData::SetTime( m_Time );

	for ( int i = 0; i < kSegments; ++i ) {
		// At 130 frames segments 0, 1 and 2 are lit, since 130 is above 120; at exactly 120
		// segment 2 goes dark.
		m_MeterLit[i]->SetVisible( m_Time > kFramesPerSegment * i );
	}

	if ( GameData::GetQueenState() == GameData::kQueenBalloonUp && !m_NextShown ) {
		m_NextButton->RunAction( new eng::FadeTo( 0.5f, 255 ) );
		m_NextShown = true;
	}
	// The next state goes from 1, tapped, to 2 in NextOut and to 3 here once the button has faded.
	if ( m_NextState == 2 && m_NextButton->GetOpacity() == 0 ) {
		m_NextState = 3;
	}
	if ( GameData::GetPazzleState() == GameData::kPazzleSettle ) {
		m_SandPressed = 0;
	}
	m_SandConfirmed = 0;
}

// Does nothing unless a tap is waiting, so repeated calls start the fade only once.
void TimeControl::NextOut() {
	if ( m_NextState != 1 ) {
		return;
	}
	m_NextButton->RunAction( new eng::Spawn( { new eng::FadeTo( 0.3f, 0 ),
		new eng::ScaleTo( 0.5f, 1.3f * hud::WidthMag(), 0.95f * hud::HeightMag() ) } ) );
	m_NextState = 2;
}

void TimeControl::setHomeTime( int seconds ) {
	// Only a record: the move timer counts frames, and no frames ran while the
	// app was away, so the time away is never charged to the move.
	const long now = static_cast<long>( eng::CurrentTime() );
	// A clock set back while away counts as no time away.
	const int away = static_cast<int>( std::max( 0L, now - static_cast<long>( seconds ) ) );
	// Leaving at second 100 and returning at 160 adds 60 to both the start and the total away, so
	// the time since the start excludes the absence.
	m_ReturnSecond = now;
	m_StartSecond += away;
	m_SecondsAway += away;
}

int TimeControl::GetLitSegments() const {
	int lit = 0;
	for ( const eng::Sprite *segment : m_MeterLit ) {
		lit += segment->IsVisible() ? 1 : 0;
	}
	return lit;
}

// Frames are only ever hidden after Init creates them, so this count never rises during the
// layer's life.
int TimeControl::GetFrameSegments() const {
	int shown = 0;
	for ( const eng::Sprite *segment : m_MeterFrame ) {
		shown += segment->IsVisible() ? 1 : 0;
	}
	return shown;
}
