// The board step: once per frame the board publishes the rules of the
// current level, keeps tips outside the frame invisible and runs its state
// machine. This file holds the frame preamble and the states of play and
// clearing: the move phase, the evaluation of connected groups, clearing
// them group after group with their score, and the fall and refill.

#include "board/PazzleTip.h"

#include "audio/SoundControl.h"
#include "board/LetsgoControl.h"
#include "board/PazzleTipEffect.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "ui/DesignSpace.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Frames between the starts of two groups, less one.
const int kGroupInterval = 10;
const int kAllClearBonus = 10000;
// The clearing sound of each group colour.
const int kBanishSound[8] = { SoundControl::kSeSplash0, SoundControl::kSeSplash1, SoundControl::kSeSplash2,
	SoundControl::kSeSplash3, SoundControl::kSeSplash4, SoundControl::kSeSplash0, SoundControl::kSeSplash3,
	SoundControl::kSeOjamaStep };
// Where the let's-go sparkles burst, around the notice.
const eng::Vec2 kSparkleOffset[PazzleTip::kSparkleNum] = {
	{ 130.0f, -10.0f },
	{ -60.0f, 50.0f },
	{ 10.0f, 10.0f },
	{ 60.0f, 50.0f },
	{ -140.0f, -20.0f },
};
const int kSparkleZ = 19;
const int kBurstZ = 10;
const eng::Color3 kWhite( 255, 255, 255 );

} // namespace

// The colours and the connection number of the current level.
void PazzleTip::PublishLevelRules() {
	const int level = GameData::GetLevel();
	m_ColorNum = StageRules::ColorNum( level );
	GameData::SetTipColorNum( m_ColorNum );
	m_ConnectNum = StageRules::ConnectNum( level, GameData::GetEndlessModeFlag() );
	GameData::SetTipConnectNum( m_ConnectNum );
}

void PazzleTip::Update( float dt ) {
	(void)dt;
	Preamble();
	switch ( m_BoardState ) {
		case GameData::kPazzleMove: StateMove(); break;
		case GameData::kPazzleEvaluate: StateEvaluate(); break;
		case GameData::kPazzleBanish: StateBanish(); break;
		case GameData::kPazzleFall: StateFall(); break;
		case GameData::kPazzleSettle: StateSettle(); break;
		case GameData::kPazzleStageStart: StateStageStart(); break;
		case GameData::kPazzleDropIn: StateDropIn(); break;
		case GameData::kPazzleShuffle: StateShuffle(); break;
		case GameData::kPazzleAfterShuffle: StateAfterShuffle(); break;
		default: break;
	}
}

void PazzleTip::Preamble() {
	PublishLevelRules();
	const bool timeUp = GameData::GetTime() <= GameData::kTimeUp;
	if ( timeUp && m_BoardState == GameData::kPazzleMove ) {
		m_BoardState = GameData::kPazzleEvaluate;
	}
	UpdateVisibleBand();
	if ( timeUp ) {
		// The obstruction animations end with the move phase; their states stay.
		for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
			for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
				const int state = m_Model.TipState( x, y );
				if ( state == BoardModel::kTipOjamaMove ) {
					m_Cells[x][y].sprite->StopAllActions();
					SetNormalScale( x, y );
				} else if ( state == BoardModel::kTipOjamaChange || state == BoardModel::kTipOjamaStop ) {
					m_Cells[x][y].sprite->StopAllActions();
					m_Cells[x][y].sprite->SetPosition( m_Cells[x][y].home );
				}
			}
		}
	}
	StopHeartSync();
	ChangeSmogSync();
	UpdateSparkles();
	GameData::SetPazzleState( m_BoardState );
	GameData::SetBanishInTime( false );
}

// Tips above or below the frame are invisible; tips that drop into it fade in.
void PazzleTip::UpdateVisibleBand() {
	const float half = eng::Director::Get()->GetVisibleSize().height * 0.5f;
	const float low = half - 240.0f * m_HMag;
	const float high = half + 70.0f * m_HMag;
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			eng::Sprite *sprite = m_Cells[x][y].sprite;
			const float py = sprite->GetPositionY();
			if ( py > low && py < high ) {
				if ( m_Cells[x][y].outOfBand ) {
					sprite->RunAction( new eng::FadeTo( 0.2f, 255 ) );
					m_Cells[x][y].outOfBand = false;
				}
			} else if ( !m_Cells[x][y].outOfBand ) {
				sprite->SetOpacity( 0 );
				m_Cells[x][y].outOfBand = true;
			}
		}
	}
}

// While the let's-go notice plays, five bursts of sparks go off once it
// reaches its go beat; they go with it. The board steps them itself besides
// their own schedule, so they run at double pace.
void PazzleTip::UpdateSparkles() {
	if ( m_Letsgo == nullptr ) {
		return;
	}
	const eng::Size visible = eng::Director::Get()->GetVisibleSize();
	for ( int i = 0; i < kSparkleNum; ++i ) {
		if ( m_Sparkle[i] == nullptr && m_Letsgo->getGoFlag() ) {
			const long r = lrand48();
			PazzleTipEffect *effect = new PazzleTipEffect();
			effect->CreateFlag( true );
			effect->setEffectCenterPos( eng::Vec2( visible.width * 0.5f + kSparkleOffset[i].x * m_WMag,
				visible.height * 0.5f - 90.0f * m_HMag + kSparkleOffset[i].y * m_HMag ) );
			effect->setEffectColorType( static_cast<int>( r % 7 ) );
			m_Sparkle[i] = hud::InitAndAdd( this, effect, kSparkleZ );
		}
		if ( m_Sparkle[i] != nullptr ) {
			m_Sparkle[i]->Update( 0.0f );
		}
	}
	if ( m_Letsgo->getStartFlag() ) {
		hud::RemoveChild( this, m_Letsgo );
		for ( int i = 0; i < kSparkleNum; ++i ) {
			hud::RemoveChild( this, m_Sparkle[i] );
		}
	}
}

void PazzleTip::ClearGroups() {
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		m_Model.ClearGroupOf( r );
	}
}

void PazzleTip::GroupSearch() {
	m_Model.GroupSearch();
}

bool PazzleTip::HasClearableGroup() const {
	return m_Model.HasClearableGroup( m_ConnectNum );
}

void PazzleTip::StateMove() {
	TouchChengeTip();
	TipOjamaChange();
	TipOjamaStop();
	TipOjamaMove();

	ClearGroups();
	GroupSearch();
	if ( HasClearableGroup() ) {
		GameData::SetBanishInTime( true );
	}
	if ( DragMoving( m_Drag ) ) {
		return;
	}
	// Past the choice of attackers, an obstruction cycle is under way: no
	// shuffle while it runs.
	if ( StageRules::OjamaUnderWay( GameData::GetOjamaChangeFrame() ) || StageRules::OjamaUnderWay( GameData::GetOjamaMoveFrame() )
		|| StageRules::OjamaUnderWay( GameData::GetOjamaStopFrame() ) ) {
		return;
	}
	if ( m_Model.TipColorNumEnough( m_ConnectNum ) ) {
		return;
	}
	// No colour has enough tips left to ever form a group.
	GameData::SetStageReset( GameData::kStageReshuffling );
	m_BoardState = GameData::kPazzleShuffle;
}

void PazzleTip::StateEvaluate() {
	TouchChengeTip();
	m_Model.LoadShownColors();
	for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
		for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
			m_RefillTaken[CellIndex( x, y )] = false;
			eng::Sprite *sprite = m_Cells[x][y].sprite;
			sprite->StopAllActions();
			sprite->SetPosition( m_Cells[x][y].home );
			SetNormalScale( x, y );
			sprite->SetColor( kWhite );
			sprite->SetAnchorPoint( eng::Vec2( 0.5f, 0.5f ) );
		}
	}
	GroupSearch();
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		m_Cells[CellColumn( r )][CellRow( r )].banishStep.group = m_Model.CellAt( r ).group;
	}

	// Cleared tips go to state 1 and every tip above one to state 2.
	const int k = m_Model.MarkClearedGroups( GameData::GetTipConnectNum(), m_GroupList, kGroupListNum );
	m_EvalBanished = k > 0;
	for ( int i = 0; i < k; ++i ) {
		const int count = m_Model.GroupAt( m_GroupList[i] ).count;
		if ( GameData::GetMaxConnectNum() < count ) {
			GameData::SetMaxConnectNum( count );
		}
	}

	if ( !m_EvalBanished ) {
		m_BoardState = GameData::kPazzleSettle;
		return;
	}
	++m_ComboCount;
	m_GroupFinish = m_GroupCursor = m_GroupLast = k - 1;
	m_Drag = NextDragPhase( m_Drag, DragEvent::kEvaluate );
	m_GroupTimer = kGroupInterval;
	m_BoardState = GameData::kPazzleBanish;
	// A hold on a tip that clears or falls ends here.
	if ( m_Model.TipState( m_HeldX, m_HeldY ) != BoardModel::kTipNormal ) {
		m_HeldIndex = -1;
	}
}

// True while another cell of `group` is between its start and its second frame.
bool PazzleTip::GroupTipStarting( int group, int r ) const {
	for ( int i = 0; i < cwPAZZLE_TIP_NUM; ++i ) {
		const BanishStep &step = m_Cells[CellColumn( i )][CellRow( i )].banishStep;
		if ( i != r && step.group == group && step.phase == 1 ) {
			return true;
		}
	}
	return false;
}

// The groups clear from the largest group number down, a new one every 11
// frames; within a group the tips start one after another, every two frames.
void PazzleTip::StateBanish() {
	TouchChengeTip();
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		const int x = CellColumn( r );
		const int y = CellRow( r );
		for ( int j = m_GroupLast; j >= m_GroupCursor; --j ) {
			if ( m_GroupList[j] != m_Model.CellAt( r ).group ) {
				continue;
			}
			m_Model.MarkBanished( r );
			BanishStep &step = m_Cells[x][y].banishStep;
			if ( !GroupTipStarting( m_Model.CellAt( r ).group, r ) ) {
				if ( step.counter < cwPAZZLE_TIP_COMPRESS_SPEED ) {
					if ( step.phase == 0 ) {
						StartBanishTip( x, y, r );
					}
					++step.counter;
					step.phase = 1;
				} else if ( step.counter == cwPAZZLE_TIP_COMPRESS_SPEED ) {
					step.phase = 2;
				}
			}
			if ( step.phase > 0 && TipComPress( x, y ) ) {
				--m_GroupFinish;
			}
		}
	}

	if ( m_GroupTimer <= 0 ) {
		if ( m_GroupCursor > 0 ) {
			--m_GroupCursor;
			m_GroupTimer = kGroupInterval;
		}
	} else {
		if ( m_GroupTimer == kGroupInterval ) {
			SoundControl::PlaySE( kBanishSound[m_Model.GroupAt( m_GroupList[m_GroupCursor] ).color & 7] );
		}
		--m_GroupTimer;
	}

	if ( m_GroupFinish > -1 ) {
		return;
	}
	bool all = true;
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		if ( m_Model.CellAt( r ).banished ) {
			continue;
		}
		all = false;
		const int x = CellColumn( r );
		const int y = CellRow( r );
		TipFallSet( x, y, r );
		if ( m_Model.TipState( x, y ) == BoardModel::kTipOjamaStop ) {
			m_Cells[x][y].sprite->StopAllActions();
			m_Cells[x][y].sprite->SetPosition( m_Cells[x][y].home );
			m_Cells[x][y].sprite->SetColor( kWhite );
		}
	}
	if ( all ) {
		m_Score = static_cast<int>( std::min<long long>( static_cast<long long>( m_Score ) + kAllClearBonus, GameData::kMaxScore ) );
		GameData::AddBanishAllNum( 1 );
		GameData::SetBanishEffectNumber( GameData::kEffectAllClear );
	} else {
		GameData::SetComboBanish( m_ComboCount );
		GameData::SetBanishEffectNumber( GameData::kEffectCombo );
	}
	m_BoardState = GameData::kPazzleFall;
}

// The first frame of a cleared tip: its burst, its score and the counts.
void PazzleTip::StartBanishTip( int x, int y, int r ) {
	eng::Sprite *sprite = m_Cells[x][y].sprite;
	m_Model.SetHeartMark( x, y, false );
	if ( m_Model.TipState( x, y ) == BoardModel::kTipFrozen ) {
		sprite->StopAllActions();
		sprite->SetPosition( m_Cells[x][y].home );
		sprite->SetColor( kWhite );
	}
	const int colour = m_Model.CellAt( r ).color;
	hud::RemoveChild( this, m_Cells[x][y].banishEffect );
	PazzleTipEffect *effect = new PazzleTipEffect();
	effect->setEffectCenterPos( sprite->GetPosition() );
	effect->setEffectColorType( colour );
	m_Cells[x][y].banishEffect = hud::InitAndAdd( this, effect, kBurstZ );

	AddTipScore( m_Model.GroupAt( m_Model.CellAt( r ).group ).count );
	GameData::AddTipBanishNum( colour, 1 );
	GameData::SubTipNormaNum( colour, 1 );
}

// Larger groups, later links of a chain and moves ended early score more.
// Single-precision throughout, as the score table is built on it.
void PazzleTip::AddTipScore( int groupCount ) {
	const int points = BoardModel::TipScore( groupCount, m_ConnectNum, m_ComboCount, GameData::GetLevel(),
		GameData::GetEarlyBanish() );
	const long long score = static_cast<long long>( m_Score ) + points;
	m_Score = static_cast<int>( std::min<long long>( score, GameData::kMaxScore ) );
}

void PazzleTip::StateFall() {
	TouchChengeTip();
	bool faded = true;
	bool arrived = true;
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		const int x = CellColumn( r );
		const int y = CellRow( r );
		if ( m_Model.CellAt( r ).banished ) {
			faded = TipBanish( x, y ) && faded;
		} else {
			arrived = TipFall( x, y, r ) && arrived;
		}
	}
	if ( !faded ) {
		return;
	}
	TipAddSet();
	bool landed = true;
	bool played = false;
	for ( int r = 0; r < cwPAZZLE_TIP_NUM; ++r ) {
		if ( !m_Model.CellAt( r ).banished ) {
			continue;
		}
		const int x = CellColumn( r );
		const int y = CellRow( r );
		if ( !FallTipScroll( x, y, m_Cells[x][y].target, ( 0.5f - 0.05f * m_Cells[x][y].refillRow ) * m_HMag ) ) {
			landed = false;
			continue;
		}
		TipVibration( x, y );
		landed = landed && m_Cells[x][y].vibDone;
		if ( !m_Cells[x][y].landed ) {
			m_Cells[x][y].landed = true;
			PlayLandingOnce( played );
		}
	}
	if ( arrived && landed ) {
		m_BoardState = GameData::kPazzleSettle;
	}
}
