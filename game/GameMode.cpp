/*
 * Builds the layers of a game in a fixed order, then each frame feeds the score display and
 * watches GameData for the end. Init sets up GameData between building the quota panel and the
 * timer. The getters answer for layers that may not exist yet and fall back to 0 or the stored
 * score, so the scene can ask before an end-of-game layer is up.
 */
#include "game/GameMode.h"

#include "audio/SoundControl.h"
#include "board/PazzleMain.h"
#include "game/CreditControl.h"
#include "game/GameClearMenu.h"
#include "game/GameMenu.h"
#include "game/GameNorma.h"
#include "game/ScoreControl.h"
#include "game/TimeControl.h"
#include "game/TipConnectControl.h"
#include "state/GameData.h"
#include "ui/DesignSpace.h"

namespace {

template <typename T>
T *AddLayer( eng::Node *parent ) {
	return hud::InitAndAdd( parent, new T() );
}

} // namespace

bool GameMode::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	SoundControl::PlayBGM( SoundControl::kBgmPuzzle, true );
	m_TipConnectControl = AddLayer<TipConnectControl>( this );
	m_ScoreControl = AddLayer<ScoreControl>( this );
	m_CreditControl = AddLayer<CreditControl>( this );
	m_PazzleMain = AddLayer<PazzleMain>( this );
	m_GameNorma = AddLayer<GameNorma>( this );
	// After the panel, the credits and the board have read their start values.
	if ( GameData::GetGameClear() == GameData::kGameCleared ) {
		GameData::GameModeResumInit();
	} else {
		GameData::GameModeInit();
	}
	m_TimeControl = AddLayer<TimeControl>( this );
	m_GameMenu = nullptr;
	m_GameClearMenu = nullptr;
	ScheduleUpdate();
	return true;
}

void GameMode::Update( float dt ) {
	(void)dt;
	if ( m_ScoreControl != nullptr ) {
		m_ScoreControl->setScore( getScore() );
	}
	if ( m_GameMenu != nullptr ) {
		// The touch layer also schedules its own Update, so this extra call lowers its guard a
		// second time each frame and the 100 steps last about 50 frames.
		m_GameMenu->Update( 0.0f );
	}
	if ( m_GameClearMenu != nullptr ) {
		m_GameClearMenu->Update( 0.0f );
	}
	// The null tests keep each layer single while its GameData condition stays true frame after
	// frame.
	if ( GameData::GetGameClear() == GameData::kGameCleared && m_GameClearMenu == nullptr ) {
		m_GameClearMenu = AddLayer<GameClearMenu>( this );
	}
	if ( GameData::GetCredit() <= GameData::kNoCredits && m_GameMenu == nullptr ) {
		m_GameMenu = AddLayer<GameMenu>( this );
	}
}

// Either end-of-game pointer may still be null here, since those layers are added only after the
// game has ended.
void GameMode::Release() {
	hud::RemoveChild( this, m_GameClearMenu );
	hud::RemoveChild( this, m_GameMenu );
	hud::RemoveChild( this, m_GameNorma );
	if ( m_PazzleMain != nullptr ) {
		m_PazzleMain->Release(); // the board tears its own layers down first
	}
	hud::RemoveChild( this, m_PazzleMain );
	hud::RemoveChild( this, m_TipConnectControl );
	hud::RemoveChild( this, m_CreditControl );
	hud::RemoveChild( this, m_TimeControl );
	hud::RemoveChild( this, m_ScoreControl );
}

int GameMode::getScore() const {
	return m_PazzleMain != nullptr ? m_PazzleMain->getScore() : GameData::GetScore();
}

void GameMode::setHomeTime( int seconds ) {
	if ( m_TimeControl != nullptr ) {
		m_TimeControl->setHomeTime( seconds );
	}
}

int GameMode::getEndTime() const {
	return m_TimeControl != nullptr ? m_TimeControl->getEndTime() : 0;
}

// A 0 means either that the layer is not up yet or that no tap has passed its guard.
int GameMode::GetPushIndex() const {
	return m_GameMenu != nullptr ? m_GameMenu->GetPushIndex() : 0;
}

int GameMode::GetPushClearIndex() const {
	return m_GameClearMenu != nullptr ? m_GameClearMenu->GetPushIndex() : 0;
}

int GameMode::getTimeNextIndex() const {
	return m_TimeControl != nullptr ? m_TimeControl->getNextIndex() : 0;
}

void GameMode::TimeNextOut() {
	if ( m_TimeControl != nullptr ) {
		m_TimeControl->NextOut();
	}
}
