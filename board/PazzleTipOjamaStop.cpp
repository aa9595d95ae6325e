// The stop tip (colour 6): it shakes as a warning, then throws a heart at a
// random other cell; the tip in that cell when the heart lands freezes (it
// cannot be held and blocks exchanges) and wobbles under bubbling hearts
// until it thaws.

#include "board/PazzleTip.h"

#include "audio/SoundControl.h"
#include "board/TipHeartEffect.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "ui/DesignSpace.h"

#include <cstdlib>

namespace {

const char *const kHeartPicture = "textures/effect/stopheart.png";
const int kEffectZ = 30;
// A tip freezes only while more move time than this is left, and every
// frozen tip thaws once the time is at or below kThawAll.
const int kFreezeTime = 180;
const int kThawAll = 179;
const float kShake = 5.0f;
const float kWobble = 4.0f;
const eng::Color3 kBlush( 255, 161, 137 );
const eng::Color3 kWhite( 255, 255, 255 );

} // namespace

void PazzleTip::TipOjamaStop() {
	const int c = GameData::GetOjamaStopFrame();
	const int time = GameData::GetTime();
	if ( time <= kThawAll ) {
		for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
			for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
				if ( m_Model.TipState( x, y ) == BoardModel::kTipFrozen ) {
					m_Model.SetTipState( x, y, BoardModel::kTipNormal );
					m_Model.SetStopTarget( x, y, false );
				}
			}
		}
	}
	if ( c < StageRules::kOjamaChoose ) {
		m_Model.ClearOjamaLists( BoardModel::kOjamaKindStop );
		for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
			for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
				if ( m_Model.TipState( x, y ) == BoardModel::kTipOjamaStop ) {
					m_Model.SetTipState( x, y, BoardModel::kTipNormal );
				}
			}
		}
	}
	if ( c == StageRules::kOjamaChoose ) {
		const int level = GameData::GetLevel();
		m_Model.ChooseOjama( BoardModel::kOjamaKindStop, BoardModel::kStopColor, BoardModel::OjamaCount( BoardModel::kOjamaKindStop, level ) );
		m_Model.ArmOjama( BoardModel::kOjamaKindStop, BoardModel::kStopColor, BoardModel::OjamaAttackers( BoardModel::kOjamaKindStop, level ), BoardModel::kTipOjamaStop );
	}
	if ( StageRules::OjamaAiming( c ) ) {
		m_Model.AimHearts();
	}
	if ( c == StageRules::kOjamaWarn ) {
		m_Model.ClearHeartThrown();
		ActOjama( BoardModel::kTipOjamaStop, true, &PazzleTip::ShakeStop );
	}
	if ( c == StageRules::kOjamaAct && ActOjama( BoardModel::kTipOjamaStop, false, &PazzleTip::ThrowHeart ) ) {
		SoundControl::PlaySE( SoundControl::kSeHeartThrow );
	}
	if ( c == StageRules::kOjamaFreeze ) {
		FreezeStopTargets();
	}
	LandHearts();
	if ( StageRules::OjamaAiming( c ) && !m_Model.AnyTipInState( BoardModel::kTipOjamaStop ) && !AnyObstruction( &ObstructionView::heart ) ) {
		GameData::SetOjamaStopFrame( OjamaResetValue() );
	}
}

// The warning: three shakes right and left, 0.3 s each way, then home.
bool PazzleTip::ShakeStop( int x, int y ) {
	const eng::Vec2 &home = m_Cells[x][y].home;
	const eng::Vec2 right( home.x + kShake * m_WMag, home.y );
	const eng::Vec2 left( home.x - kShake * m_WMag, home.y );
	eng::Sprite *sprite = m_Cells[x][y].sprite;
	sprite->SetAnchorPoint( eng::Vec2( 0.5f, 0.5f ) );
	sprite->RunAction( new eng::Sequence( {
		new eng::MoveTo( 0.3f, right ),
		new eng::MoveTo( 0.3f, left ),
		new eng::MoveTo( 0.3f, right ),
		new eng::MoveTo( 0.3f, left ),
		new eng::MoveTo( 0.3f, right ),
		new eng::MoveTo( 0.3f, left ),
		new eng::MoveTo( 0.0f, home ),
	} ) );
	return true;
}

// The heart grows and turns on the thrower, flies to its target cell and
// fades there.
bool PazzleTip::ThrowHeart( int x, int y ) {
	const int t = m_Model.StopAim( x, y );
	const int tx = CellColumn( t );
	const int ty = CellRow( t );
	m_Model.SetHeartThrown( x, y, true );
	m_Model.SetStopTarget( tx, ty, true );
	hud::RemoveChild( this, m_Obstructions[x][y].heart );
	eng::Sprite *heart = eng::Sprite::Create( kHeartPicture );
	heart->SetPosition( m_Cells[x][y].home );
	heart->SetScale( 0.0f );
	AddChild( heart, kEffectZ );
	heart->RunAction( new eng::Sequence( {
		new eng::Spawn( { new eng::ScaleTo( 0.3f, 0.8f * m_WMag, 0.8f * m_HMag ), new eng::RotateBy( 0.3f, 0.0f, 360.0f ) } ),
		new eng::Spawn( { new eng::MoveTo( 0.6f, m_Cells[tx][ty].home ), new eng::RotateBy( 0.3f, 0.0f, 360.0f ) } ),
		new eng::FadeTo( 0.3f, 0 ),
	} ) );
	m_Obstructions[x][y].heart = heart;
	return true;
}

// Shortly before the hearts have faded their target cells freeze.
void PazzleTip::FreezeStopTargets() {
	m_Model.FreezeStopTargets( GameData::GetTime() > kFreezeTime );
}

// A heart that has faded is taken away; its thrower is an ordinary tip
// again and the cell it faded on freezes.
void PazzleTip::LandHearts() {
	bool played = false;
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			const eng::Sprite *heart = m_Obstructions[x][y].heart;
			if ( heart == nullptr || heart->GetOpacity() != 0 ) {
				continue;
			}
			// A heart of a finished move (its mark cleared by the settle state)
			// only goes.
			if ( m_Model.HeartThrown( x, y ) ) {
				if ( m_Model.TipState( x, y ) == BoardModel::kTipOjamaStop ) {
					m_Model.SetTipState( x, y, BoardModel::kTipNormal );
				}
				if ( LandHeart( heart->GetPosition() ) && !played ) {
					SoundControl::PlaySE( SoundControl::kSeHeartLand );
					played = true;
				}
			}
			hud::RemoveChild( this, m_Obstructions[x][y].heart );
			m_Model.SetHeartThrown( x, y, false );
		}
	}
}

// Freezes whatever tip is in the cell under p, with a heart effect and a
// blushing wobble the first time. True when a new heart effect was made.
bool PazzleTip::LandHeart( const eng::Vec2 &p ) {
	int x = 0;
	int y = 0;
	if ( !FindCellAt( p, x, y ) || GameData::GetTime() <= kFreezeTime ) {
		return false;
	}
	m_Model.SetTipState( x, y, BoardModel::kTipFrozen );
	if ( m_Model.HeartMark( x, y ) ) {
		return false;
	}
	m_Model.SetHeartMark( x, y, true );
	const eng::Vec2 &home = m_Cells[x][y].home;
	hud::RemoveChild( this, m_Obstructions[x][y].heartEffect );
	TipHeartEffect *effect = new TipHeartEffect();
	effect->setEffectCenterPos( home );
	m_Obstructions[x][y].heartEffect = hud::InitAndAdd( this, effect, kEffectZ );

	const eng::Vec2 left( home.x - kWobble * m_WMag, home.y );
	const eng::Vec2 right( home.x + kWobble * m_WMag, home.y );
	eng::Sprite *sprite = m_Cells[x][y].sprite;
	sprite->StopAllActions();
	sprite->SetPosition( home );
	sprite->RunAction( new eng::Sequence( {
		new eng::Spawn( { new eng::MoveTo( 0.5f, left ), new eng::TintTo( 1.5f, kBlush ) } ),
		new eng::Spawn( { new eng::MoveTo( 0.5f, right ), new eng::TintTo( 1.5f, kWhite ) } ),
		new eng::Spawn( { new eng::MoveTo( 0.5f, left ), new eng::TintTo( 1.5f, kBlush ) } ),
	} ) );
	return true;
}
