/*
 * Plays the prince as a set of numbered acts, with Update advancing the current one a step at a
 * time. The screen reported through setSceneState sets the stage, while changes read from GameData
 * (a miss, a clear, a new level) and taps replace the running act. An act usually opens with
 * Squash and, once its step method returns true, falls back through EndAct to breathing. The idle
 * count links these: steps raise it, taps clear it, and it takes him from breathing to looking
 * around and dozing. Init must run first, since the other methods use the sprites it creates.
 */
#include "characters/OujiControl.h"

#include "audio/SoundControl.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "state/Localize.h"
#include "state/SceneState.h"
#include "state/StageRules.h"
#include "ui/DesignSpace.h"

#include <cstdio>

using hud::DesignPoint;

namespace {

// Pictures by the number in their name.
const int kStand = 0;
const int kLevelUp = 1;
const int kAfterClear = 2;
const int kClearJump = 3;
const int kLookAround = 4;
const int kStartled = 5;
const int kTimeUp = 6;
const int kMiss = 7;
const int kDoze = 9;

// The scene states the prince acts on.
const int kGame = scene::State( scene::kModeGame, scene::kStepCreate );
const int kGameEntry = scene::State( scene::kModeGame, scene::kStepRun );
const int kResult = scene::State( scene::kModeResult, scene::kStepCreate );
const int kEnding = scene::State( scene::kModeEnding, scene::kStepCreate );
const int kStaffRoll = scene::State( scene::kModeStaffRoll, scene::kStepCreate );

// Each cap lies just above the last threshold tested with >, 3601 against 3599 and 5451 against
// 5449, so a long idle still passes the test and the counter then stops growing.
const int kGameIdleCap = 3601;
const int kEndingIdleCap = 5451;
const int kLookAroundAfter = 599;
const int kDozeAfter = 3599;
const int kEndingRestAfter = 5449;

const int kTimeUpWaitSteps = 900;
const int kMissWaitSteps = 120;
const int kClearRestUntil = 900;
const int kSearchHold = 60;

const float kGameX = 70.0f;
const float kGameSideX = 100.0f;
const float kEndingX = 180.0f;
const float kEndingSideX = 210.0f;
const float kStandY = 500.0f;
const float kOffScreenX = -130.0f;

const float kBreathRange = 0.05f;
const float kBreathStep = 0.001f;
const float kSearchStep = 0.036f;
// In design units per step: the speed falls to zero after 40 steps, about 41 units up, and he is
// back on the ground after roughly 81.
const float kJumpSpeed = 2.0f;
const float kJumpGravity = 0.05f;

bool InGame( int state ) {
	return state == kGame || state == kGameEntry;
}

bool InEnding( int state ) {
	return state == kEnding || state == kStaffRoll;
}

} // namespace

bool OujiControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_Body = eng::Sprite::Create( "textures/ouji/ouji00_00.png" );
	m_Body->SetScale( hud::WidthMag(), hud::HeightMag() );
	m_Body->SetPosition( DesignPoint( kGameX, kStandY ) );
	AddChild( m_Body, 20 );
	m_Shadow = eng::Sprite::Create( "textures/ouji/ouji_shadow_00.png" );
	m_Shadow->SetScale( hud::WidthMag(), hud::HeightMag() );
	m_Shadow->SetOpacity( 100 );
	m_Shadow->SetPosition( DesignPoint( kGameX, kStandY ) );
	AddChild( m_Shadow, 19 );

	m_BaseScaleX = m_Body->GetScaleX();
	m_BaseScaleY = m_Body->GetScaleY();
	m_ScaleX = m_BaseScaleX;
	m_ScaleY = m_BaseScaleY;
	m_SearchGrow = true;
	m_SearchSide = true;
	m_SearchHold = kSearchHold;

	SetTouchEnabled( true, 0 );
	ScheduleUpdate();
	return true;
}

// ---------------------------------------------------------------------------
// Calls from the master scene

void OujiControl::GameInit() {
	m_TimeUpWait = 0;
	// Takes the current level as already seen, so that WatchGame does not play the level-up act
	// for it.
	m_LastLevel = GameData::GetLevel();
	m_Body->StopAllActions();
	m_Shadow->StopAllActions();
	m_Body->SetRotation( 0.0f );
	StandAtBase();
}

void OujiControl::ReSumInit() {
	StandAtBase();
	m_EntranceStep = 0;
	GameData::SetLevel( StageRules::ContinueLevel( GameData::GetLevel() ) );
	// Read after SetLevel: WatchGame reacts to any difference, so a level changed by continuing
	// would otherwise count as a level up.
	m_LastLevel = GameData::GetLevel();
}

void OujiControl::setSceneState( int state ) {
	if ( state == kGame ) {
		PlaceBoth( kGameX, kStandY );
	} else if ( state == kGameEntry ) {
		// Entrance ends as soon as the body's x reaches 65, so he has to start to the left of
		// that.
		PlaceBoth( kOffScreenX, kStandY );
		StartAct( kActEntrance );
		m_EntranceStep = 0;
	} else if ( InEnding( state ) ) {
		PlaceBoth( kEndingX, kStandY );
		RestAfterScreenChange();
	} else if ( state == kResult ) {
		RestAfterScreenChange();
	}
	// Undoes FadeOut, which leaves both sprites at opacity 0, and drops a staff roll cue still
	// pending from before.
	if ( InGame( state ) || InEnding( state ) ) {
		m_Body->SetOpacity( 255 );
		m_Shadow->SetOpacity( 100 );
		GameData::SetStaffTitleSequence( GameData::kStaffTitleNone );
	}
	m_SceneState = state;
}

void OujiControl::ChangeFlipX( bool flip ) {
	m_Body->SetFlipX( flip );
	m_Shadow->SetFlipX( flip );
}

// ---------------------------------------------------------------------------
// Per-frame step

void OujiControl::Update( float dt ) {
	(void)dt;
	// Counting and watching come before PlayAct, so an act started by an event takes its first
	// step in the same frame and the idle tests see the current count.
	CountIdle();
	WatchGame();
	if ( m_Note != nullptr && m_Note->GetOpacity() == 0 ) {
		RemoveChild( m_Note, true );
		m_Note = nullptr;
	}
	if ( GameData::GetStaffTitleSequence() == GameData::kStaffTitleLastPage ) {
		StartAct( kActStaffRollCue );
		GameData::SetStaffTitleSequence( GameData::kStaffTitleNone );
	}
	PlayAct();
}

// On screens other than the game and the ending the count is held at 0, so there he breathes
// without ever starting to look around.
void OujiControl::CountIdle() {
	if ( InGame( m_SceneState ) ) {
		if ( m_IdleSteps < kGameIdleCap ) {
			m_IdleSteps++;
		}
	} else if ( InEnding( m_SceneState ) ) {
		if ( m_IdleSteps < kEndingIdleCap ) {
			m_IdleSteps++;
		}
	} else {
		m_IdleSteps = 0;
	}
}

// Miss, time up, game clear and level up interrupt whatever act is running.
void OujiControl::WatchGame() {
	// Compared with the value of the previous step, so a miss starts its act once and not on every
	// step while the state lasts. The clear below works the same way.
	const int miss = GameData::GetMissState();
	if ( miss != GameData::kMissNone && m_LastMiss == GameData::kMissNone ) {
		const bool timeUp = GameData::GetCredit() <= GameData::kNoCredits;
		ShowPicture( timeUp ? kTimeUp : kMiss );
		StartAct( timeUp ? kActSquashToTimeUp : kActSquashToMiss );
		// In the plain game state this only puts the pair back in place and restores opacity, so
		// the act started above keeps running.
		setSceneState( m_SceneState );
		StandAtBase();
	}
	m_LastMiss = miss;

	// The checks run in sequence and each replaces the act before it: in a plain game, a clear
	// seen in the same step as a miss wins, and a new level wins over both.
	const int clear = GameData::GetGameClear();
	if ( clear != GameData::kGameOn && m_LastClear == GameData::kGameOn ) {
		ShowPicture( kClearJump );
		StartAct( kActSquashToClear );
		setSceneState( m_SceneState );
		StandAtBase();
	}
	m_LastClear = clear;

	const int level = GameData::GetLevel();
	if ( InGame( m_SceneState ) && level != m_LastLevel ) {
		m_LastLevel = level;
		ShowPicture( kLevelUp );
		setSceneState( m_SceneState );
		StandAtBase();
		// Started after setSceneState, which in the entry state begins the entrance act and would
		// replace this one.
		StartAct( kActSquashToLevelUp );
		ShowStageClearNote();
	}
}

void OujiControl::ShowStageClearNote() {
	if ( m_Note != nullptr ) {
		RemoveChild( m_Note, true );
	}
	m_Note = eng::Sprite::Create( Localize::Path( "textures/text/stageclear.png" ) );
	m_Note->SetPosition( DesignPoint( 80.0f, 570.0f ) );
	m_Note->SetScale( 0.5f * hud::WidthMag(), 0.5f * hud::HeightMag() );
	AddChild( m_Note, 21 );
	// Both actions run side by side; opacity 0 at their end is what tells Update to remove the
	// note.
	m_Note->RunAction( new eng::Spawn( {
		new eng::MoveTo( 1.5f, DesignPoint( 80.0f, 590.0f ) ),
		new eng::FadeTo( 1.5f, 0 ),
	} ) );
}

void OujiControl::PlayAct() {
	switch ( m_Act ) {
		// These six share one step because the act each leads to has the next higher number.
		// Renumbering the acts must keep such pairs adjacent.
		case kActSquashToBreathe:
		case kActSquashToWobble:
		case kActSquashToDoze:
		case kActSquashToLevelUp:
		case kActSquashToTimeUp:
		case kActSquashToMiss:
			if ( Squash() ) {
				StartAct( m_Act + 1 );
			}
			break;
		case kActBreathe:
			Breathe();
			if ( m_IdleSteps > kLookAroundAfter ) {
				ShowPicture( kLookAround );
				StartAct( kActSquashToLook );
			}
			break;
		case kActSquashToLook:
			if ( Squash() ) {
				// The search starts at full width, so he first holds still for the count and only
				// then begins to shrink.
				m_SearchGrow = true;
				m_SearchScaleX = hud::WidthMag();
				m_SearchSide = true;
				m_SearchHold = kSearchHold;
				SetBaseScale();
				StartAct( kActLookAround );
			}
			break;
		case kActLookAround:
			LookAround();
			break;
		case kActWobble:
			if ( Wobble() ) {
				EndAct();
			}
			break;
		case kActDoze:
			break; // dozing until tapped
		case kActLevelUpJump:
			if ( StepJump() ) {
				EndAct();
			}
			break;
		case kActTimeUpWait:
			if ( CountWait( m_TimeUpWait, kTimeUpWaitSteps ) ) {
				EndAct();
			}
			break;
		case kActMissWait:
			if ( CountWait( m_MissWait, kMissWaitSteps ) ) {
				EndAct();
			}
			break;
		case kActSquashToClear:
			if ( Squash() ) {
				// StartAct does not touch m_ClearStep, so it is cleared here; a clear act cut
				// short earlier would otherwise resume in the middle.
				m_ClearStep = 0;
				StartAct( kActClear );
			}
			break;
		case kActClear:
			if ( ClearAct() ) {
				EndAct();
			}
			break;
		case kActEntrance:
			if ( Entrance() ) {
				EndAct();
				// With the entrance over the state becomes the plain game, so later calls of
				// setSceneState with the stored state do not send him off screen again.
				m_SceneState = kGame;
			}
			break;
		case kActStaffRollCue:
			ShowPicture( kLevelUp );
			m_FadeStep = 0;
			StandAtBase();
			StartAct( kActFadeOut );
			break;
		case kActFadeOut:
			FadeOut();
			break;
		default:
			break;
	}
}

void OujiControl::LookAround() {
	StepLookAround();
	if ( InGame( m_SceneState ) && m_IdleSteps > kDozeAfter ) {
		ShowPicture( kDoze );
		// Looking around may have left him at the side position, x 100; this returns him to 70.
		setSceneState( m_SceneState );
		StandAtBase();
		StartAct( kActSquashToDoze );
	} else if ( InEnding( m_SceneState ) && m_IdleSteps > kEndingRestAfter ) {
		ShowPicture( kStand );
		m_Body->SetPosition( kEndingX * hud::WidthMag(), m_Body->GetPositionY() );
		StandAtBase();
		m_IdleSteps = 0;
		StartAct( kActSquashToBreathe );
	}
}

// ---------------------------------------------------------------------------
// Pieces of the acts

bool OujiControl::Squash() {
	if ( m_SquashStep == 0 ) {
		m_Body->RunAction( new eng::Sequence( {
			new eng::ScaleTo( 0.05f, m_BaseScaleX, 1.15f * hud::HeightMag() ),
			new eng::ScaleTo( 0.05f, m_BaseScaleX, m_BaseScaleY ),
		} ) );
	}
	m_SquashStep++;
	// The scale also equals the base before the stretch has begun, so the count must pass 5 first.
	// The exact comparison works because the last ScaleTo ends on that very value.
	if ( m_SquashStep > 5 && m_Body->GetScaleY() == m_BaseScaleY ) {
		m_SquashStep = 0;
		return true;
	}
	return false;
}

void OujiControl::Breathe() {
	// One breath is 50 steps up and 50 down (0.05 / 0.001). Height and direction are kept between
	// acts, so an interrupted breath goes on where it stopped.
	const float step = kBreathStep * hud::HeightMag();
	if ( m_BreathDown ) {
		m_ScaleY -= step;
		if ( m_ScaleY <= m_BaseScaleY ) {
			m_ScaleY = m_BaseScaleY;
			m_BreathDown = false;
		}
	} else {
		m_ScaleY += step;
		const float top = m_BaseScaleY + kBreathRange * hud::HeightMag();
		if ( m_ScaleY >= top ) {
			m_ScaleY = top;
			m_BreathDown = true;
		}
	}
	m_Body->SetScaleY( m_ScaleY );
}

// The body's x scale grows to full, holds, shrinks to nothing, and the
// prince reappears a little to the side, facing the other way.
void OujiControl::StepLookAround() {
	// At 0.036 of full width a step, growing from nothing takes 28 steps. The hold runs from 60
	// down to -1, and one more step turns to shrinking, which takes another 28.
	const float full = hud::WidthMag();
	const float step = kSearchStep * hud::WidthMag();
	if ( m_SearchGrow ) {
		if ( m_SearchScaleX < full ) {
			m_SearchScaleX += step;
			if ( m_SearchScaleX > full ) {
				m_SearchScaleX = full;
			}
		} else if ( m_SearchHold < 0 ) {
			m_SearchHold = kSearchHold;
			m_SearchGrow = false;
		} else {
			m_SearchHold--;
		}
	} else {
		m_SearchScaleX -= step;
		if ( m_SearchScaleX <= 0.0f ) {
			m_SearchScaleX = 0.0f;
			const bool game = InGame( m_SceneState );
			// Moved while the width is 0, so the jump is not seen. In a game he alternates between
			// x 100 unflipped and x 70 flipped, the latter being the facing StandAtBase gives.
			const float x = m_SearchSide ? ( game ? kGameSideX : kEndingSideX ) : ( game ? kGameX : kEndingX );
			m_Body->SetPosition( x * hud::WidthMag(), m_Body->GetPositionY() );
			m_Body->SetFlipX( !m_SearchSide );
			m_SearchSide = !m_SearchSide;
			m_SearchGrow = true;
		}
	}
	m_Body->SetScaleX( m_SearchScaleX );
}

bool OujiControl::Wobble() {
	if ( m_AmazeStep == 0 ) {
		m_Body->RunAction( new eng::Sequence( {
			new eng::RotateTo( 0.1f, 10.0f ),
			new eng::RotateTo( 0.1f, -10.0f ),
			new eng::RotateTo( 0.1f, 10.0f ),
			new eng::RotateTo( 0.1f, 0.0f ),
		} ) );
	}
	m_AmazeStep++;
	// The rotation is 0 before the swing too, so only a count above 100 lets it stand for the end.
	if ( m_AmazeStep > 100 && m_Body->GetRotation() == 0.0f ) {
		m_AmazeStep = 0;
		return true;
	}
	return false;
}

// A jump by hand: up at two design units a step, slowing by gravity, until
// the next step would take the body below where it started.
void OujiControl::StartJump( float x ) {
	m_JumpSpeed = kJumpSpeed * hud::HeightMag();
	// The ground is wherever the body is now, so a jump must not start in mid-air. In a game, the
	// setSceneState call in WatchGame brings him down first.
	m_JumpFloor = m_Body->GetPositionY();
	m_Body->SetPosition( x * hud::WidthMag(), m_Body->GetPositionY() );
}

bool OujiControl::StepJump() {
	if ( m_JumpStep == 0 ) {
		if ( InGame( m_SceneState ) ) {
			SoundControl::PlaySE( SoundControl::kSeLevelUp );
		}
		StartJump( kGameX );
		m_JumpStep = 1;
	}
	if ( !FallStep() ) {
		return false;
	}
	m_JumpStep = 0;
	return true;
}

bool OujiControl::FallStep() {
	const float y = m_Body->GetPositionY();
	// Tested before moving, so the body never sinks below the floor and ends exactly on it.
	if ( m_JumpFloor > y + m_JumpSpeed ) {
		m_Body->SetPosition( m_Body->GetPositionX(), m_JumpFloor );
		return true;
	}
	m_Body->SetPosition( m_Body->GetPositionX(), y + m_JumpSpeed );
	m_JumpSpeed -= kJumpGravity * hud::HeightMag();
	return false;
}

// Jump, land with a squash on the after-clear picture, then rest until the
// count reaches its end or a tap cuts it short.
bool OujiControl::ClearAct() {
	if ( m_ClearStep == 0 ) {
		StartJump( kGameX );
		m_ClearStep = 1;
	}
	if ( m_ClearStep == 1 ) {
		if ( FallStep() ) {
			m_ClearStep = 2;
		}
		return false;
	}
	if ( m_ClearStep == 2 ) {
		if ( Squash() ) {
			ShowPicture( kAfterClear );
			m_ClearStep = 3;
		}
		return false;
	}
	// The same counter goes on as the rest timer from 3 to 900; TouchBegan relies on values from 3
	// up meaning rest.
	if ( m_ClearStep < kClearRestUntil ) {
		m_ClearStep++;
		return false;
	}
	m_ClearStep = 0;
	return true;
}

bool OujiControl::Entrance() {
	const eng::Vec2 stand = DesignPoint( kGameX, kStandY );
	if ( m_EntranceStep == 0 ) {
		ShowPicture( kClearJump );
		m_Body->RunAction( new eng::JumpTo( 1.0f, stand, 100.0f * hud::HeightMag(), 1 ) );
		m_Shadow->RunAction( new eng::MoveTo( 1.0f, stand ) );
		m_EntranceStep = 1;
		return false;
	}
	// The hop covers x -130 to 70; at 65 it is 97.5 percent done, and the remainder is cut and
	// replaced by the exact standing place.
	if ( m_Body->GetPositionX() < 65.0f * hud::WidthMag() ) {
		return false;
	}
	m_Body->StopAllActions();
	m_Shadow->StopAllActions();
	PlaceBoth( kGameX, kStandY );
	m_EntranceStep = 0;
	return true;
}

// The staff roll's farewell: fade out while jumping once at the centre.
void OujiControl::FadeOut() {
	if ( m_FadeStep == 0 ) {
		m_Body->RunAction( new eng::FadeTo( 0.5f, 0 ) );
		m_Shadow->RunAction( new eng::FadeTo( 0.5f, 0 ) );
		StartJump( kEndingX );
		m_FadeStep = 1;
	}
	// Step 2 does nothing further: he stays invisible in this act until another one replaces it.
	if ( m_FadeStep == 1 && FallStep() ) {
		m_IdleSteps = 0;
		m_FadeStep = 2;
	}
}

bool OujiControl::CountWait( int &counter, int steps ) {
	// With 120 steps the 121st call returns true, leaving the counter at 0 for the next wait.
	if ( counter >= steps ) {
		counter = 0;
		return true;
	}
	counter++;
	return false;
}

// ---------------------------------------------------------------------------
// Small helpers

void OujiControl::StartAct( int act ) {
	// An interrupted piece starts again from its first step next time.
	m_Act = act;
	// The clear, entrance and fade steps are not reset here; the code that starts those acts sets
	// them to 0.
	m_SquashStep = 0;
	m_AmazeStep = 0;
	m_JumpStep = 0;
}

// The idle count is left alone, so after an untouched time-up wait of 900 steps he breathes only
// briefly before looking around, the limit of 599 being long past.
void OujiControl::EndAct() {
	ShowPicture( kStand );
	StartAct( kActSquashToBreathe );
}

void OujiControl::ShowPicture( int number ) {
	char path[64];
	std::snprintf( path, sizeof( path ), "textures/ouji/ouji00_%02d.png", number );
	m_Body->SetTexture( path );
}

void OujiControl::PlaceBoth( float x, float y ) {
	m_Body->SetPosition( DesignPoint( x, y ) );
	m_Shadow->SetPosition( DesignPoint( x, y ) );
}

void OujiControl::SetBaseScale() {
	m_Body->SetScale( m_BaseScaleX, m_BaseScaleY );
}

void OujiControl::StandAtBase() {
	SetBaseScale();
	m_Body->SetFlipX( true );
}

// Leaving a game for the results, the ending or the staff roll: standing,
// still and upright, breathing from the start.
void OujiControl::RestAfterScreenChange() {
	ShowPicture( kStand );
	// Actions stop before rotation and scale are set, or a running one would overwrite them.
	m_Body->StopAllActions();
	m_Shadow->StopAllActions();
	m_Body->SetRotation( 0.0f );
	m_Shadow->SetRotation( 0.0f );
	SetBaseScale();
	StartAct( kActBreathe );
	m_IdleSteps = 0;
}

// ---------------------------------------------------------------------------
// Touch

bool OujiControl::TouchBegan( const eng::Touch &touch ) {
	(void)touch;
	m_IdleSteps = 0;
	if ( m_Act == kActLookAround ) {
		// Comes first because in the ending it shows the standing picture and starts breathing,
		// which the lines below then replace.
		setSceneState( m_SceneState );
		ShowPicture( kStartled );
		StandAtBase();
		StartAct( kActSquashToWobble );
	} else if ( m_Act == kActDoze || m_Act == kActTimeUpWait ) {
		ShowPicture( kStartled );
		StartAct( kActSquashToWobble );
	} else if ( m_Act == kActClear && m_ClearStep >= 3 ) {
		// Only the rest can be cut short; a tap during the jump or the landing squash just clears
		// the idle count.
		m_ClearStep = 0;
		ShowPicture( kStartled );
		StartAct( kActSquashToWobble );
	}
	return false; // other layers still receive the touch
}
