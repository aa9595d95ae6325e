/*
 * Runs the queen as a small act machine stepped by Update. Each step first sets the eyes, then
 * compares the miss and clear states in GameData with those of the last step, changes the balloon
 * if a tap or the timer asks for it, and lastly plays the current act. Movement is left to engine
 * actions, and the acts learn that one has ended by reading the sprite back: the opacity marks the
 * end of a jump and the balloon's y scale tells whether it is open. Touches only set flags, apart
 * from the share balloon, which posts at once; the next Update uses the flags up.
 */
#include "characters/QueenControl.h"

#include "audio/SoundControl.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "host/HostActivity.h"
#include "state/GameData.h"
#include "state/Localize.h"
#include "state/SceneState.h"
#include "state/StageRules.h"
#include "ui/DesignSpace.h"
#include "ui/PostText.h"

#include <cstdio>
#include <cstdlib>

using hud::DesignPoint;

namespace {

// The scene states the queen acts on.
const int kGame = scene::State( scene::kModeGame, scene::kStepCreate );
const int kGameEntry = scene::State( scene::kModeGame, scene::kStepRun );
const int kLeavingGame = scene::State( scene::kModeGame, scene::kStepLeave );
const int kResult = scene::State( scene::kModeResult, scene::kStepCreate );

const float kHomeX = 300.0f;
const float kHomeY = 30.0f;
// From here to kHomeY the entrance jump climbs 160 design units.
const float kBelowY = -130.0f;
const float kOffRightX = 430.0f;
const float kBodyScale = 0.7f;

// Steps of a blink: the wait, half closed, closed (held), half closed again, open.
const int kBlinkWaiting = 0;
// The gaps between these numbers are the hold times, since Blink adds one each step: half closed
// for 4 steps (1 to 5), closed for 5 (5 to 10), half closed again for 5 (10 to 15).
const int kBlinkHalf = 1;
const int kBlinkClosed = 5;
const int kBlinkClosedHeld = 6;
const int kBlinkHalfAgain = 10;
const int kBlinkOpen = 15;

// These index kEyePicture in ShowEyes, and StepEyes adds one to close the eyes further, so they
// must stay 0 to 2 in this order.
const int kEyesOpen = 0;
const int kEyesHalf = 1;
const int kEyesClosed = 2;

// The two kinds of balloon number their shouts separately, so m_Shout means something only
// together with m_TimeUpShown or m_ClearShown: 3 is the share balloon after a clear but an
// ordinary one after a time up.
const int kShareShout = 5; // time-up balloon number of the share balloon
const int kClearShareShout = 3; // clear balloon number of the share balloon
const int kAutoShoutSteps = 240;
const int kStayWaitSteps = 120;

const eng::Vec2 Home() {
	return DesignPoint( kHomeX, kHomeY );
}

bool InGame( int state ) {
	return state == kGame || state == kGameEntry;
}

// A hop home of height 10 after four small hops, popping the balloon open.
eng::Action *BalloonComesHome() {
	// The node that runs an action owns it, so every call builds a new one. The zero-length
	// ScaleTo takes effect as the Spawn starts, so the balloon opens after 1.0 second and the last
	// hop, 0.3 seconds long, is made with it open.
	return new eng::Sequence( {
		new eng::JumpTo( 1.0f, Home(), 10.0f * hud::HeightMag(), 4 ),
		new eng::Spawn( {
			new eng::JumpTo( 0.3f, Home(), 10.0f * hud::HeightMag(), 1 ),
			new eng::ScaleTo( 0.0f, hud::WidthMag(), hud::HeightMag() ),
		} ),
	} );
}

} // namespace

bool QueenControl::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	m_Body = eng::Sprite::Create( "textures/queen/queen02.png" );
	m_Body->SetScale( kBodyScale * hud::WidthMag(), kBodyScale * hud::HeightMag() );
	m_Body->SetPosition( DesignPoint( kHomeX, kBelowY ) );
	AddChild( m_Body, 0 );
	m_Balloon = eng::Sprite::Create( Localize::Path( "textures/queen/queenshout00.png" ) );
	// An anchor outside the picture lets the balloon share the body's position and still be drawn
	// up and to the left of her. Both sprites can then be sent to the same points.
	m_Balloon->SetAnchorPoint( eng::Vec2( 1.2f, -0.5f ) );
	m_Balloon->SetScale( hud::WidthMag(), 0.0f );
	m_Balloon->SetPosition( DesignPoint( kHomeX, kBelowY ) );
	AddChild( m_Balloon, 1 );

	// Read back only after the body has been scaled; Squash later compares the body's y scale with
	// this very value.
	m_BaseScaleX = m_Body->GetScaleX();
	m_BaseScaleY = m_Body->GetScaleY();
	m_Shout = -1;
	// The first blink comes after 10 to 129 steps.
	m_BlinkWait = static_cast<int>( lrand48() % 120 + 10 );
	m_Act = kActRest;

	SetTouchEnabled( true, 0 );
	ScheduleUpdate();
	return true;
}

// ---------------------------------------------------------------------------
// Calls from the master scene

void QueenControl::GameInit() {
	ShowBalloon( "textures/queen/queenshout00.png" );
	m_Body->SetPosition( DesignPoint( kHomeX, kBelowY ) );
	m_Balloon->SetPosition( DesignPoint( kHomeX, kBelowY ) );
	m_Balloon->SetScale( hud::WidthMag(), 0.0f );
	m_Balloon->SetAnchorPoint( eng::Vec2( 1.2f, -0.5f ) );
	m_Body->StopAllActions();
	m_Balloon->StopAllActions();
	m_TimeUpShown = false;
	m_ClearShown = false;
	m_ShoutSteps = 0;
	m_Act = kActRest;
}

void QueenControl::ReSumInit() {
	GameInit();
}

// kGame stands her at home at once, while kGameEntry places her below and starts the entrance.
// Other states leave the act alone, but every state is remembered, since touch, sound and eyes
// depend on it.
void QueenControl::setSceneState( int state ) {
	if ( state == kGame ) {
		m_Body->SetPosition( Home() );
		m_Balloon->SetPosition( Home() );
	} else if ( state == kGameEntry ) {
		m_Body->SetPosition( DesignPoint( kHomeX, kBelowY ) );
		m_Balloon->SetPosition( DesignPoint( kHomeX, kBelowY ) );
		m_Act = kActEntrance;
	} else if ( state == kResult ) {
		m_ClearShown = false;
	}
	m_SceneState = state;
}

void QueenControl::TwitterWrite( const char *text ) {
	HostActivity::TwitterPost( text );
}

// ---------------------------------------------------------------------------
// Per-frame step

void QueenControl::Update( float dt ) {
	(void)dt;
	StepEyes();
	WatchTimeUp();
	WatchGameClear();
	if ( m_Act != kActSquash && m_ClearShown && ( m_ClearTapped == 1 || m_ShoutSteps >= kAutoShoutSteps ) ) {
		NextClearShout();
	}
	// If both balloons count as shown, the clear change above has already set kActSquash, so this
	// test fails and only one new balloon is drawn in a step.
	if ( m_Act != kActSquash && m_TimeUpShown && ( m_TimeUpTapped == 1 || m_ShoutSteps >= kAutoShoutSteps ) ) {
		NextTimeUpShout();
	}
	// Taps last for one step. One made during a squash is dropped here rather than kept for later.
	m_ClearTapped = 0;
	m_TimeUpTapped = 0;
	if ( m_TimeUpShown || m_ClearShown ) {
		GameData::SetQueenState( GameData::kQueenBalloonUp );
	}
	// Played last, so a squash chosen above starts in this same step.
	PlayAct();
}

// Chooses between three cases: eyes closing while she comes or goes, half closed for certain
// shouts, and ordinary blinking. The first two also set the blink step, so that Blink carries on
// from the eyes as they are.
void QueenControl::StepEyes() {
	const bool coming = m_Act == kActStartWait || m_Act == kActWait || m_Act == kActLeave || m_Act == kActEntrance;
	if ( m_SceneState == kLeavingGame || coming ) {
		// Eyes shut while she is busy coming and going.
		m_BlinkStep = kBlinkClosedHeld;
		m_BlinkWait = 0;
		// One stage every second step: from open, the eyes are half closed on the second step and
		// shut on the fourth. When Blink takes over at kBlinkClosedHeld, its tenth call opens
		// them.
		if ( m_Eyes < kEyesClosed && ++m_EyeSteps >= 2 ) {
			m_EyeSteps = 0;
			ShowEyes( m_Eyes + 1 );
		}
		return;
	}
	m_EyeSteps = 0;
	const bool musing = ( m_TimeUpShown && ( m_Shout == 2 || m_Shout == 4 ) ) || ( m_ClearShown && m_Shout == 4 );
	if ( musing ) {
		m_BlinkStep = kBlinkHalf;
		m_BlinkWait = 0;
		ShowEyes( kEyesHalf );
		return;
	}
	Blink();
}

// One blink: half closed, closed, half closed, open, each held a few steps,
// then a random pause of a multiple of 16 steps.
void QueenControl::Blink() {
	switch ( m_BlinkStep ) {
		case kBlinkWaiting:
			if ( m_BlinkWait > 0 ) {
				m_BlinkWait--;
			}
			if ( m_BlinkWait <= 0 ) {
				m_BlinkStep = kBlinkHalf;
			}
			return;
		case kBlinkHalf:
		case kBlinkHalfAgain:
			ShowEyes( kEyesHalf );
			break;
		case kBlinkClosed:
			ShowEyes( kEyesClosed );
			break;
		case kBlinkOpen:
			ShowEyes( kEyesOpen );
			m_BlinkStep = kBlinkWaiting;
			// The mask leaves 0, 16, 32 and so on up to 240. With 0 the next blink begins almost
			// at once.
			m_BlinkWait = static_cast<int>( ( lrand48() + 10 ) & 0xF0 );
			return;
		default:
			break;
	}
	m_BlinkStep++;
}

void QueenControl::WatchTimeUp() {
	const int miss = GameData::GetMissState();
	const bool noCredit = GameData::GetCredit() <= GameData::kNoCredits;
	// Acts only on the step where the miss state leaves kMissNone, and only with no credits left;
	// a miss with credits remaining brings no balloon.
	if ( miss != GameData::kMissNone && m_LastMiss == GameData::kMissNone && noCredit ) {
		m_Shout = 1;
		ComeHomeWith( "textures/queen/queenshout01.png" );
	}
	// Stored even when nothing was started, so a miss that began with credits left can't set this
	// off later when they run out.
	m_LastMiss = miss;
	// ComeHomeWith opens the balloon only after the hops home, so the sound and the flag wait for
	// a y scale above 0. Until then taps and the timer can't change the balloon.
	if ( !m_TimeUpShown && noCredit && m_Balloon->GetScaleY() > 0.0f ) {
		PlayInGame( SoundControl::kSeQueenTimeUp );
		m_TimeUpShown = true;
	}
}

void QueenControl::WatchGameClear() {
	const int clear = GameData::GetGameClear();
	if ( clear != GameData::kGameOn && m_LastClear == GameData::kGameOn ) {
		// Shout 5 is reachable only here; NextClearShout draws from 1 to 4.
		const bool farAhead = StageRules::PastFreeModeTop( GameData::GetLevel(), GameData::GetDifficult() != GameData::kEasy );
		m_Shout = farAhead ? 5 : 1;
		ComeHomeWith( farAhead ? "textures/queen/queenshaut05.png" : "textures/queen/queenshaut01.png" );
	}
	m_LastClear = clear;
	if ( !m_ClearShown && clear == GameData::kGameCleared && m_Balloon->GetScaleY() > 0.0f ) {
		PlayInGame( SoundControl::kSeQueenClear );
		m_ClearShown = true;
	}
}

// A tap picks one of four clear balloons; the automatic change one of the
// first three, so the share balloon (3) comes either way.
void QueenControl::NextClearShout() {
	// A tap that arrives once the 240 steps are up counts as an automatic change.
	const bool tapped = m_ShoutSteps < kAutoShoutSteps;
	m_Shout = static_cast<int>( tapped ? lrand48() % 4 + 1 : lrand48() % 3 + 1 );
	char path[64];
	std::snprintf( path, sizeof( path ), "textures/queen/queenshaut%02d.png", m_Shout );
	ShowBalloon( path );
	m_Act = kActSquash;
}

// A tap draws one of five time-up balloons, the fifth being the share
// balloon; the automatic change draws from the first three only.
void QueenControl::NextTimeUpShout() {
	const bool tapped = m_ShoutSteps < kAutoShoutSteps;
	const int draw = static_cast<int>( tapped ? lrand48() % 5 : lrand48() % 3 );
	m_Shout = draw + 1;
	char path[64];
	if ( m_Shout == kShareShout ) {
		// The share balloon uses the clear set's picture 3, so its file number differs from
		// m_Shout.
		std::snprintf( path, sizeof( path ), "textures/queen/queenshaut03.png" );
	} else {
		std::snprintf( path, sizeof( path ), "textures/queen/queenshout%02d.png", m_Shout );
	}
	ShowBalloon( path );
	m_Act = kActSquash;
}

void QueenControl::PlayAct() {
	switch ( m_Act ) {
		case kActStartWait:
			m_Wait = 0;
			m_ClearShown = false;
			m_ShoutSteps = 0;
			m_Act = kActWait;
			break;
		case kActWait:
			// The count goes from 0 to 121 before this holds, so she stays for 121 counted steps
			// and leaves on the next.
			if ( m_Wait > kStayWaitSteps ) {
				m_Wait = 0;
				m_Act = kActLeave;
			} else {
				m_Wait++;
			}
			break;
		case kActLeave:
			if ( Leave() ) {
				m_Act = kActRest;
			}
			break;
		case kActRest:
			// Times the first balloon, as she is still resting when it opens. Later balloons are
			// timed in kActAfterSquash.
			m_ShoutSteps += ( m_TimeUpShown ? 1 : 0 ) + ( m_ClearShown ? 1 : 0 );
			break;
		case kActEntrance:
			if ( Entrance() ) {
				m_Act = kActStartWait;
			}
			break;
		case kActSquash:
			if ( Squash() ) {
				m_Wait = 0;
				m_ShoutSteps = 0;
				m_Act = kActAfterSquash;
			}
			break;
		case kActAfterSquash:
			m_ShoutSteps++;
			break;
		default:
			break;
	}
}

// ---------------------------------------------------------------------------
// Pieces of the acts

// She jumps up from below the screen; when she lands her balloon pops open
// with her call. The fades to 253 and 254 mark the landing.
bool QueenControl::Entrance() {
	if ( m_EntranceStep == 0 ) {
		m_Body->StopAllActions();
		m_Balloon->StopAllActions();
		for ( eng::Sprite *sprite : { m_Body, m_Balloon } ) {
			sprite->RunAction( new eng::Sequence( {
				new eng::FadeTo( 0.0f, 253 ),
				new eng::JumpTo( 1.0f, Home(), 50.0f * hud::HeightMag(), 1 ),
				new eng::FadeTo( 0.0f, 254 ),
			} ) );
		}
		// In kGameEntry this puts both sprites below the screen again. The jump starts when
		// actions are stepped, after the scheduled updates, so it still begins from there.
		setSceneState( m_SceneState );
		m_Body->SetScale( m_BaseScaleX, m_BaseScaleY );
		m_EntranceStep = 1;
		return false;
	}
	// The first fade set 253, so 254 can only come from the fade after the jump. That first fade
	// also makes the balloon visible again after Leave set its opacity to 0.
	if ( m_Body->GetOpacity() != 254 ) {
		return false;
	}
	PlayInGame( SoundControl::kSeQueenCall );
	m_Balloon->RunAction( new eng::Spawn( {
		new eng::JumpTo( 0.3f, Home(), 10.0f * hud::HeightMag(), 1 ),
		new eng::ScaleTo( 0.0f, hud::WidthMag(), hud::HeightMag() ),
	} ) );
	m_EntranceStep = 0;
	return true;
}

// She hops off to the right; her balloon closes first. The fade to 255
// marks the end of the hops.
bool QueenControl::Leave() {
	const eng::Vec2 offRight = DesignPoint( kOffRightX, kHomeY );
	if ( m_PullStep == 0 ) {
		m_Body->StopAllActions();
		m_Balloon->StopAllActions();
		m_Body->RunAction( new eng::Sequence( {
			new eng::FadeTo( 0.0f, 254 ),
			new eng::JumpTo( 1.0f, offRight, 10.0f * hud::HeightMag(), 4 ),
			new eng::FadeTo( 0.0f, 255 ),
		} ) );
		m_Balloon->RunAction( new eng::Sequence( {
			new eng::FadeTo( 0.0f, 254 ),
			new eng::JumpTo( 0.3f, Home(), 10.0f * hud::HeightMag(), 1 ),
			new eng::ScaleTo( 0.0f, hud::WidthMag(), 0.0f ),
			new eng::JumpTo( 1.0f, offRight, 10.0f * hud::HeightMag(), 4 ),
			new eng::FadeTo( 0.0f, 255 ),
		} ) );
		m_Body->SetScale( m_BaseScaleX, m_BaseScaleY );
		m_PullStep = 1;
		return false;
	}
	// The body alone decides the end. Its hops take 1.0 second and the balloon's sequence 1.3, but
	// the balloon has been flat since 0.3 seconds, so nothing of it shows.
	if ( m_Body->GetOpacity() != 255 ) {
		return false;
	}
	m_Balloon->SetOpacity( 0 );
	m_PullStep = 0;
	return true;
}

bool QueenControl::Squash() {
	if ( m_SquashStep == 0 ) {
		m_Body->StopAllActions();
		m_Balloon->StopAllActions();
		// A tap can cut the balloon's last hop short; she squashes at home.
		m_Body->SetPosition( Home() );
		m_Balloon->SetPosition( Home() );
		m_Body->RunAction( new eng::Sequence( {
			new eng::ScaleTo( 0.1f, 0.75f * hud::WidthMag(), 0.6f * hud::HeightMag() ),
			new eng::ScaleTo( 0.1f, m_BaseScaleX, m_BaseScaleY ),
		} ) );
		m_Balloon->RunAction( new eng::Sequence( {
			new eng::ScaleTo( 0.1f, 1.05f * hud::WidthMag(), 0.9f * hud::HeightMag() ),
			new eng::ScaleTo( 0.1f, hud::WidthMag(), hud::HeightMag() ),
		} ) );
	}
	m_SquashStep++;
	// The body still has its base scale on the first step, before the action has run, so the scale
	// alone would end the squash at once. The step count rules that out.
	if ( m_SquashStep > 5 && m_Body->GetScaleY() == m_BaseScaleY ) {
		m_SquashStep = 0;
		return true;
	}
	return false;
}

// ---------------------------------------------------------------------------
// Small helpers

// The time-up and clear balloons: she hops home from wherever she is and
// the balloon pops open there.
void QueenControl::ComeHomeWith( const char *balloon ) {
	m_Body->StopAllActions();
	m_Balloon->StopAllActions();
	ShowBalloon( balloon );
	// The leave faded the balloon out; it must be seen again.
	m_Balloon->SetOpacity( 255 );
	m_Body->RunAction( new eng::JumpTo( 1.0f, Home(), 10.0f * hud::HeightMag(), 4 ) );
	m_Balloon->RunAction( BalloonComesHome() );
}

void QueenControl::ShowBalloon( const char *path ) {
	m_Balloon->SetTexture( Localize::Path( path ) );
}

// Expects 0 to 2. The file numbers run the other way from the eye numbers: open eyes (0) are
// queen02 and closed eyes (2) are queen00.
void QueenControl::ShowEyes( int eyes ) {
	static const char *const kEyePicture[3] = {
		"textures/queen/queen02.png",
		"textures/queen/queen01.png",
		"textures/queen/queen00.png",
	};
	if ( eyes == m_Eyes && m_Body->GetTexturePath() == kEyePicture[eyes] ) {
		return;
	}
	m_Eyes = eyes;
	m_Body->SetTexture( kEyePicture[eyes] );
}

void QueenControl::PlayInGame( int sound ) const {
	if ( InGame( m_SceneState ) ) {
		SoundControl::PlaySE( sound );
	}
}

bool QueenControl::OnBody( const eng::Vec2 &point ) const {
	return m_Body->BoundingBox().ContainsPoint( ConvertToNodeSpace( point ) );
}

// A closed balloon (y scale 0) is not there to be touched.
bool QueenControl::OnBalloon( const eng::Vec2 &point ) const {
	return m_Balloon->GetScaleY() > 0.0f && m_Balloon->BoundingBox().ContainsPoint( ConvertToNodeSpace( point ) );
}

// ---------------------------------------------------------------------------
// Touch

bool QueenControl::TouchBegan( const eng::Touch &touch ) {
	const eng::Vec2 &point = touch.GetLocation();
	bool claimed = false;
	if ( m_SceneState != kGameEntry ) {
		return claimed;
	}
	// Touching the body only notes the touch; the balloon changes when the finger is also lifted
	// on the body, in TouchEnded.
	if ( OnBody( point ) ) {
		if ( m_ClearShown ) {
			m_ClearTouch = 1;
			claimed = true;
		}
		if ( m_TimeUpShown ) {
			m_TimeUpTouch = 1;
			claimed = true;
		}
	}
	if ( !OnBalloon( point ) ) {
		return claimed;
	}
	const bool sharing = ( m_TimeUpShown && m_Shout == kShareShout ) || ( m_ClearShown && m_Shout == kClearShareShout );
	if ( sharing ) {
		// The same text as the results screen's tweet button.
		TwitterWrite( hud::FormatPostText().c_str() );
	}
	// An open balloon claims the touch even when it isn't the share balloon.
	return true;
}

void QueenControl::TouchEnded( const eng::Touch &touch ) {
	// Sliding off the body before lifting cancels the tap.
	if ( !OnBody( touch.GetLocation() ) ) {
		m_ClearTapped = 0;
		m_TimeUpTapped = 0;
		m_ClearTouch = 0;
		m_TimeUpTouch = 0;
	} else if ( m_SceneState == kGameEntry && m_ClearShown ) {
		if ( m_ClearTouch == 1 ) {
			m_ClearTapped = 1;
		}
	} else if ( m_SceneState == kGameEntry && m_TimeUpShown ) {
		if ( m_TimeUpTouch == 1 ) {
			m_TimeUpTapped = 1;
		}
	} else {
		m_ClearTouch = 0;
		m_TimeUpTouch = 0;
	}
}
