// The master scene's in-game work: the game run step, the announcement
// layers it creates on the board's requests and removes when they report
// that they are done, the shake of the game layer and the prince, and the
// pepper storm of the final celebration.
#include "app/AllScene.h"

#include "app/AppDelegate.h"
#include "app/FadeControl.h"
#include "characters/OujiControl.h"
#include "characters/QueenControl.h"
#include "engine/Director.h"
#include "game/AllTipBanishControl.h"
#include "game/ClearControl.h"
#include "game/ComboBanishControl.h"
#include "game/GameClearMenu.h"
#include "game/GameMenu.h"
#include "game/GameMode.h"
#include "game/MissControl.h"
#include "game/PeperStorm.h"
#include "game/StageClearControl.h"
#include "game/StageControl.h"
#include "game/TimeUpControl.h"
#include "state/GameData.h"
#include "state/MissFlow.h"
#include "state/StageFlow.h"
#include "ui/DesignSpace.h"

#include <cstdlib>

// Builds an announcement layer and adds it to the scene. The result is null when the layer can't
// be set up, which the housekeeping reads as "nothing to watch".
template <typename T>
static T *CreateAnnouncement( eng::Node *parent, int z ) {
	return hud::InitAndAdd( parent, new T(), z );
}

// Both nodes rest at the origin, so that is the base they return to. The game layer must exist,
// because RunShake uses the node without a check.
void AllScene::ShakeGameAndPrince() {
	RunShake( m_GameMode, eng::Vec2( 0.0f, 0.0f ) );
	RunShake( m_Ouji, eng::Vec2( 0.0f, 0.0f ) );
}

// Works in a fixed order: pass on time spent in the background, re-arm the announcements, then
// either show a miss or drive the board, and finally look for an exit. The exits are tested on
// both paths, so a game can also be left while a miss is pending.
void AllScene::GameRunStep() {
	AppDelegate *app = AppDelegate::GetApp();
	if ( app != nullptr && app->getHomeFlag() ) {
		// Cleared as it is read, so one visit to the background is reported to the game layer
		// once.
		app->setHomeFlag( false );
		m_GameMode->setHomeTime( app->getHomeTime() );
	}
	if ( GameData::GetStageDrawState() == GameData::kStageIntro ) {
		// The slide-in state can last several frames. This flag allows one stage announcement for
		// it, and the intro of the next stage re-arms it.
		m_StageShown = false;
	}
	if ( StageFlow::NextReady() ) {
		m_ClearShown = false;
	}
	if ( MissFlow::Pending() ) {
		// While a miss is shown the game layer is not driven from here.
		if ( MissFlow::Current() == MissFlow::kCharged ) {
			ShakeGameAndPrince();
			// An earlier miss layer may still be up; it is removed first because its pointer is
			// about to be replaced.
			RemoveLayer( m_MissControl );
			m_MissControl = CreateAnnouncement<MissControl>( this, 0 );
			MissFlow::DisplayStarted();
		}
		// The null test keeps this to one layer while the credits stay used up. It remains until
		// GameLeave removes it.
		if ( GameData::GetCredit() <= GameData::kNoCredits && m_TimeUpControl == nullptr ) {
			m_TimeUpControl = CreateAnnouncement<TimeUpControl>( this, 0 );
		}
	} else {
		if ( GameData::GetStageDrawState() == GameData::kStageSlideIn && !m_StageShown ) {
			m_StageControl = CreateAnnouncement<StageControl>( this, 0 );
			m_StageShown = true;
		}
		// Updated before the tests below, so an effect or a win produced in this update is
		// announced in the same frame.
		m_GameMode->Update( 0.0f );
		if ( GameData::GetBanishEffectNumber() == GameData::kEffectAllClear ) {
			RemoveLayer( m_AllTipBanishControl );
			m_AllTipBanishControl = CreateAnnouncement<AllTipBanishControl>( this, 20 );
			// The effect number works as a one-slot request. Resetting it marks the request as
			// served; otherwise the layer would be rebuilt on every frame.
			GameData::SetBanishEffectNumber( GameData::kEffectNone );
		} else if ( GameData::GetBanishEffectNumber() == GameData::kEffectCombo ) {
			RemoveLayer( m_ComboBanishControl );
			// Nulled at once because a single chain creates no new layer, and the housekeeping
			// would otherwise use the removed one.
			m_ComboBanishControl = nullptr;
			if ( GameData::GetComboBanish() > GameData::kSingleChain ) {
				m_ComboBanishControl = CreateAnnouncement<ComboBanishControl>( this, 20 );
			}
			GameData::SetBanishEffectNumber( GameData::kEffectNone );
		}
		if ( GameData::GetGameClear() == GameData::kGameCleared ) {
			// A cleared game takes precedence over a won stage, so the two announcements aren't
			// started in the same frame.
			if ( m_StageClearControl == nullptr ) {
				m_StageClearControl = CreateAnnouncement<StageClearControl>( this, 0 );
			}
			if ( StageClearControl::IsFinalLevel() ) {
				// Called on every frame of the celebration, but it only fills empty slots, so a
				// full storm is left as it is.
				PeperStormPlacement();
			}
		} else if ( StageFlow::Won() && !m_ClearShown && m_ClearControl == nullptr ) {
			m_ClearControl = CreateAnnouncement<ClearControl>( this, 0 );
			// The null test alone isn't enough: once the housekeeping removes the finished layer,
			// the stage still counts as won and a second one would appear. The flag blocks that
			// until StageFlow::NextReady().
			m_ClearShown = true;
		}
	}
	// The game's three exits: game over tapped, game clear tapped, the timer's next button.
	bool leave = false;
	if ( m_GameMode->GetPushIndex() == GameMenu::kPushGameOver ) {
		leave = true;
	}
	if ( m_GameMode->GetPushClearIndex() == GameClearMenu::kPushGameClear ) {
		leave = true;
	}
	if ( m_GameMode->getTimeNextIndex() == 1 ) {
		m_GameMode->TimeNextOut();
		leave = true;
	}
	// The exits are gathered first, so the fade starts once even if several are seen in one frame.
	// The next frame runs GameLeave instead of this method.
	if ( leave ) {
		FadeToLeave( FadeControl::kWhite );
		m_Queen->setSceneState( State( kModeGame, kStepLeave ) );
	}
}

// Runs in every state, so the storm keeps moving through the fade-out until GameLeave empties the
// slots.
void AllScene::PeperStormUpdate() {
	for ( int slot = 0; slot < kPeperStormSlots; slot++ ) {
		if ( m_PeperStorm[slot] != nullptr ) {
			m_PeperStorm[slot]->Update( 0.0f );
		}
	}
}

// Watches the announcement layers after the state handler, whatever the screen, so one that
// outlasts the game is still taken down. MissFlow is told on each frame that the miss layer is up,
// and told once when it goes.
void AllScene::AnnouncementHousekeeping() {
	if ( m_MissControl != nullptr ) {
		MissFlow::DisplayKept();
		if ( m_MissControl->getMissState() == MissControl::kFinished ) {
			MissFlow::DisplayRemoved();
			RemoveLayer( m_MissControl );
			m_MissControl = nullptr;
		}
	}
	if ( m_ClearControl != nullptr && m_ClearControl->getOutFlag() ) {
		RemoveLayer( m_ClearControl );
		m_ClearControl = nullptr;
	}
	if ( m_StageControl != nullptr && m_StageControl->getOutFlag() ) {
		RemoveLayer( m_StageControl );
		m_StageControl = nullptr;
	}
	if ( m_ComboBanishControl != nullptr ) {
		// A handshake with the layer: it reports ready, the scene acknowledges, and it is removed
		// when it reports finished.
		if ( m_ComboBanishControl->GetBanishState() == kNoticeReady ) {
			m_ComboBanishControl->SetBanishState( kNoticeAcknowledged );
		} else if ( m_ComboBanishControl->GetBanishState() == kNoticeFinished ) {
			RemoveLayer( m_ComboBanishControl );
			m_ComboBanishControl = nullptr;
		}
	}
	if ( m_AllTipBanishControl != nullptr ) {
		if ( m_AllTipBanishControl->GetBanishState() == kNoticeReady ) {
			// The shake waits for the layer to be ready, not for its creation, and the
			// acknowledgement below keeps it from starting again. The game layer may already be
			// gone, since this also runs on other screens.
			if ( m_GameMode != nullptr ) {
				ShakeGameAndPrince();
			}
			m_AllTipBanishControl->SetBanishState( kNoticeAcknowledged );
		} else if ( m_AllTipBanishControl->GetBanishState() == kNoticeFinished ) {
			RemoveLayer( m_AllTipBanishControl );
			m_AllTipBanishControl = nullptr;
		}
	}
}

// Scatters the pieces around the screen's centre. The remainders are 0 to 239 and 0 to 719, so the
// offsets run from 120 down to -119 across and from 360 down to -359 in height, before scaling to
// the screen. A remainder of 200 for x, with a width factor of 2, puts the piece 160 to the left
// of the centre.
void AllScene::PeperStormPlacement() {
	const eng::Size visible = eng::Director::Get()->GetVisibleSize();
	const float w = hud::WidthMag();
	const float h = hud::HeightMag();
	for ( int slot = 0; slot < kPeperStormSlots; slot++ ) {
		if ( m_PeperStorm[slot] != nullptr ) {
			continue;
		}
		PeperStorm *storm = hud::InitAndAdd( this, new PeperStorm(), 8 );
		if ( storm == nullptr ) {
			// Slots filled so far stay in use; the next frame's call tries the remaining ones
			// again.
			return;
		}
		// x is drawn first.
		const float x = visible.width / 2.0f + static_cast<float>( 120 - lrand48() % 240 ) * w;
		const float y = visible.height / 2.0f + static_cast<float>( 360 - lrand48() % 720 ) * h;
		storm->SetPeperPos( eng::Vec2( x, y ) );
		m_PeperStorm[slot] = storm;
	}
}
