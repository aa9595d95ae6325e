#include "app/AutoPlayer.h"

#include "app/AllScene.h"
#include "board/PazzleMain.h"
#include "board/PazzleTip.h"
#include "engine/Director.h"
#include "game/GameMode.h"
#include "screens/ResultMenu.h"
#include "state/GameData.h"
#include "state/MissFlow.h"

#include <cstring>

namespace {

// Buttons in design units, where the screens put them.
const eng::Vec2 kTitleStart( 240.0f, 230.0f );
const eng::Vec2 kSelectStartOver( 180.0f, 410.0f );
const eng::Vec2 kSelectStartOverBesideContinue( 220.0f, 385.0f );
const eng::Vec2 kResultContinue( 110.0f, 90.0f );
const eng::Vec2 kResultTitleAlone( 180.0f, 90.0f );
const eng::Vec2 kSandClock( 180.0f, 35.0f );
const eng::Vec2 kNextButton( 180.0f, 35.0f );
const eng::Vec2 kScreenCentre( 180.0f, 320.0f );

// A button is pressed again this many frames later if the screen stays.
const long kRetapFrames = 40;
// A finger rests this long on a button.
const long kTapFrames = 3;
// Frames of rest after a drag was given up, before looking again.
const long kRecoverFrames = 4;
// With no clearing arrangement in reach, the bot looks again this much later.
const long kRethinkFrames = 20;
// Attacking tips are tapped inside this part of the window in which they can be freed.
const int kFreeFrom = 245;
const int kFreeUntil = 355;

const int kStateTitleRun = AllScene::State( AllScene::kModeTitle, AllScene::kStepRun );
const int kStateGameRun = AllScene::State( AllScene::kModeGame, AllScene::kStepRun );
const int kStateResultRun = AllScene::State( AllScene::kModeResult, AllScene::kStepRun );
const int kStateSelectRun = AllScene::State( AllScene::kModeSelect, AllScene::kStepRun );

PazzleTip *FindBoard( const AllScene *scene ) {
	const GameMode *game = scene->GetGameMode();
	if ( game == nullptr || game->GetPazzleMain() == nullptr ) {
		return nullptr;
	}
	return game->GetPazzleMain()->GetPazzleTip();
}

} // namespace

AutoPlayer::AutoPlayer() {
}

void AutoPlayer::Queue( long delay, eng::TouchPhase phase, const eng::Vec2 &location ) {
	m_Script.push_back( Scripted{ m_Frame + delay, phase, location } );
}

void AutoPlayer::Tap( const eng::Vec2 &location ) {
	Queue( 0, eng::TouchPhase::Began, location );
	Queue( kTapFrames, eng::TouchPhase::Ended, location );
}

void AutoPlayer::TapEvery( const eng::Vec2 &location ) {
	if ( m_Frame >= m_NextTap ) {
		Tap( location );
		m_NextTap = m_Frame + kRetapFrames;
	}
}

void AutoPlayer::SendDueTouches() {
	eng::TouchDispatcher &touch = eng::Director::Get()->GetTouchDispatcher();
	while ( !m_Script.empty() && m_Script.front().frame <= m_Frame ) {
		// On the touch grid, as a player's touches are, so that its run records exactly.
		touch.Queue( m_Script.front().phase, kTouchId, eng::OnTouchGrid( m_Script.front().location ) );
		m_Script.pop_front();
	}
}

void AutoPlayer::Step() {
	++m_Frame;
	// While a tap is under way the finger finishes it before anything else.
	if ( m_Script.empty() ) {
		Decide();
	}
	SendDueTouches();
}

void AutoPlayer::Decide() {
	const AllScene *scene = dynamic_cast<AllScene *>( eng::Director::Get()->GetRunningScene() );
	if ( scene == nullptr ) {
		return; // the logo scene plays by itself
	}
	const int state = scene->GetSceneState();
	if ( state != m_LastSceneState ) {
		// A new screen: give its buttons time to come in before the first tap.
		m_LastSceneState = state;
		m_NextTap = m_Frame + kRetapFrames;
		m_Play = Play::Idle;
		if ( state == kStateGameRun ) {
			++m_GamesStarted;
		}
	}
	if ( state == kStateGameRun ) {
		PazzleTip *board = FindBoard( scene );
		if ( board != nullptr ) {
			GameStep( board );
		}
		return;
	}
	MenuStep( state );
}

void AutoPlayer::MenuStep( int sceneState ) {
	if ( GameData::CheckInfoWindow() ) {
		return; // the bot asks no questions, so it answers none
	}
	if ( sceneState == kStateTitleRun ) {
		// The first tap skips the title's intro, a later one starts.
		TapEvery( kTitleStart );
	} else if ( sceneState == kStateSelectRun ) {
		TapEvery( GameData::GetSaveDataHit() ? kSelectStartOverBesideContinue : kSelectStartOver );
	} else if ( sceneState == kStateResultRun ) {
		TapEvery( ResultMenu::ContinueOffered() ? kResultContinue : kResultTitleAlone );
	}
	// The staff roll and the fades run by themselves.
}

bool AutoPlayer::GameOver() {
	return GameData::GetCredit() <= GameData::kNoCredits || GameData::GetGameClear() == GameData::kGameCleared;
}

// The board waits for a move and would take a touch, and neither a miss
// nor the game's end is coming.
bool AutoPlayer::MovePhaseOpen( const PazzleTip *board ) {
	const bool boardWaits = board->GetBoardState() == GameData::kPazzleMove && GameData::GetPazzleState() == GameData::kPazzleMove;
	const bool noMiss = !MissFlow::DisplayUp() && !MissFlow::Pending();
	return boardWaits && board->MovePhaseOpen() && noMiss && !GameOver();
}

void AutoPlayer::GameStep( PazzleTip *board ) {
	if ( GameOver() ) {
		if ( m_Play == Play::Dragging ) {
			AbortDrag( board );
			return;
		}
		m_Play = Play::Idle;
		// The queen's next button, once she shows it; else a tap anywhere.
		TapEvery( GameData::GetQueenState() == GameData::kQueenBalloonUp ? kNextButton : kScreenCentre );
		return;
	}
	switch ( m_Play ) {
		case Play::Idle:
			if ( m_Frame < m_WaitUntil || !MovePhaseOpen( board ) ) {
				return;
			}
			if ( TapObstruction( board ) ) {
				return;
			}
			StartThinking( board );
			break;
		case Play::Thinking:
			ThinkStep( board );
			break;
		case Play::Dragging:
			DragStep( board );
			break;
		case Play::AfterDrag:
			AfterDragStep( board );
			break;
	}
}

void AutoPlayer::ReadBoard( const PazzleTip *board, MovePlanner::Board &out ) {
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		const int x = CellColumn( r );
		const int y = CellRow( r );
		out.color[r] = static_cast<int8_t>( board->GetCellColor( x, y ) );
		out.movable[r] = board->GetTipState( x, y ) == BoardModel::kTipNormal && board->GetTipSprite( x, y ) != nullptr;
	}
}

MovePlanner::Rules AutoPlayer::ReadRules() {
	MovePlanner::Rules rules;
	rules.connectNum = GameData::GetTipConnectNum();
	for ( int c = 0; c < BoardModel::kColourCount; ++c ) {
		rules.need[c] = GameData::GetTipNormaNum( c );
	}
	return rules;
}

eng::Vec2 AutoPlayer::CellCentre( const PazzleTip *board, int r ) {
	return board->GetHomePos( CellColumn( r ), CellRow( r ) );
}

// An attacking tip can be tapped free while its kind's counter is in the
// window; each kind shows its own colour while it attacks.
bool AutoPlayer::TapObstruction( PazzleTip *board ) {
	struct Kind {
		int tipState;
		int colour;
		int counter;
	};
	const Kind kinds[3] = {
		{ BoardModel::kTipOjamaChange, 5, GameData::GetOjamaChangeFrame() },
		{ BoardModel::kTipOjamaStop, 6, GameData::GetOjamaStopFrame() },
		{ BoardModel::kTipOjamaMove, 7, GameData::GetOjamaMoveFrame() },
	};
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		const int x = CellColumn( r );
		const int y = CellRow( r );
		for ( const Kind &k : kinds ) {
			if ( board->GetTipState( x, y ) == k.tipState && board->GetTipColor( x, y ) == k.colour && k.counter >= kFreeFrom && k.counter <= kFreeUntil ) {
				Tap( CellCentre( board, r ) );
				++m_ObstructionTaps;
				m_WaitUntil = m_Frame + kTapFrames + 2;
				return true;
			}
		}
	}
	return false;
}

void AutoPlayer::StartThinking( PazzleTip *board ) {
	MovePlanner::Board snapshot;
	ReadBoard( board, snapshot );
	m_Planner.Start( snapshot, ReadRules() );
	std::memcpy( m_Expected, snapshot.color, sizeof( m_Expected ) );
	m_Play = Play::Thinking;
	ThinkStep( board );
}

void AutoPlayer::ThinkStep( PazzleTip *board ) {
	if ( !MovePhaseOpen( board ) ) {
		m_Play = Play::Idle;
		return;
	}
	// The board may change while the bot thinks (an obstruction acts): start over.
	MovePlanner::Board now;
	ReadBoard( board, now );
	if ( std::memcmp( now.color, m_Expected, sizeof( m_Expected ) ) != 0 ) {
		StartThinking( board );
		return;
	}
	if ( !m_Planner.Deepen() ) {
		return;
	}
	const MovePlanner::Outcome &best = m_Planner.BestOutcome();
	m_Path = m_Planner.BestPath();
	if ( m_Path.empty() ) {
		if ( best.cleared > 0 ) {
			m_Play = Play::AfterDrag; // it already clears: end the move
		} else {
			m_Play = Play::Idle;
			m_WaitUntil = m_Frame + kRethinkFrames;
		}
		return;
	}
	m_PathPos = 0;
	Queue( 0, eng::TouchPhase::Began, CellCentre( board, m_Path[0] ) );
	m_Play = Play::Dragging;
	++m_Drags;
}

void AutoPlayer::AbortDrag( PazzleTip *board ) {
	Queue( 0, eng::TouchPhase::Ended, CellCentre( board, m_Path[m_PathPos] ) );
	m_Play = Play::Idle;
	m_WaitUntil = m_Frame + kRecoverFrames;
	++m_AbortedDrags;
}

// One cell per frame: the previous exchange must have happened and the
// board must look as the bot expects before the finger enters the next cell.
void AutoPlayer::DragStep( PazzleTip *board ) {
	MovePlanner::Board now;
	ReadBoard( board, now );
	const bool asExpected = board->GetHeldIndex() == m_Path[m_PathPos] && std::memcmp( now.color, m_Expected, sizeof( m_Expected ) ) == 0;
	if ( !asExpected || !MovePhaseOpen( board ) ) {
		AbortDrag( board );
		return;
	}
	if ( m_PathPos + 1 >= m_Path.size() ) {
		Queue( 0, eng::TouchPhase::Ended, CellCentre( board, m_Path[m_PathPos] ) );
		m_Play = Play::AfterDrag;
		return;
	}
	const int from = m_Path[m_PathPos];
	const int to = m_Path[++m_PathPos];
	std::swap( m_Expected[from], m_Expected[to] );
	Queue( 0, eng::TouchPhase::Moved, CellCentre( board, to ) );
}

// With the finger lifted: end the move at once when the arrangement clears,
// else look for another drag.
void AutoPlayer::AfterDragStep( PazzleTip *board ) {
	m_Play = Play::Idle;
	if ( !MovePhaseOpen( board ) ) {
		return;
	}
	MovePlanner::Board now;
	ReadBoard( board, now );
	if ( MovePlanner::Evaluate( now.color, ReadRules() ).cleared > 0 ) {
		Tap( kSandClock );
		++m_SandTaps;
		m_WaitUntil = m_Frame + kRetapFrames;
	}
}
