// The change tip (colour 5): it hops in place as a warning, then throws a
// ring to the edge of the board in a random direction; every free tip the
// ring crosses turns into another of colours 0 to 5 in a puff of smoke.

#include "board/PazzleTip.h"

#include "audio/SoundControl.h"
#include "board/TipSmogEffect.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "state/GameData.h"
#include "ui/DesignSpace.h"

#include <cstdlib>

namespace {

const char *const kRingPicture = "textures/effect/changering.png";
const int kEffectZ = 30;
const float kHalfCell = 25.0f;

using RingDir = BoardModel::RingDir;
constexpr RingDir kUp = BoardModel::kUp;
constexpr RingDir kLeft = BoardModel::kLeft;
constexpr RingDir kDown = BoardModel::kDown;
constexpr RingDir kRight = BoardModel::kRight;

} // namespace

void PazzleTip::TipOjamaChange() {
	const int c = GameData::GetOjamaChangeFrame();
	if ( c < StageRules::kOjamaChoose ) {
		m_Model.ClearOjamaLists( BoardModel::kOjamaKindChange );
		for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
			for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
				if ( m_Model.TipState( x, y ) == BoardModel::kTipOjamaChange ) {
					m_Model.SetTipState( x, y, BoardModel::kTipNormal );
				}
				m_Model.SetSmoked( x, y, false );
				m_Model.SetRingThrown( x, y, false );
			}
		}
	}
	if ( c == StageRules::kOjamaChoose ) {
		const int level = GameData::GetLevel();
		m_Model.ChooseOjama( BoardModel::kOjamaKindChange, BoardModel::kChangeColor, BoardModel::OjamaCount( BoardModel::kOjamaKindChange, level ) );
		m_Model.ArmOjama( BoardModel::kOjamaKindChange, BoardModel::kChangeColor, BoardModel::OjamaAttackers( BoardModel::kOjamaKindChange, level ), BoardModel::kTipOjamaChange );
	}
	if ( c == StageRules::kOjamaWarn ) {
		m_Model.ClearRingThrown();
		ActOjama( BoardModel::kTipOjamaChange, true, &PazzleTip::HopChange );
	}
	if ( StageRules::OjamaAiming( c ) ) {
		m_Model.AimRings();
	}
	if ( c == StageRules::kOjamaAct && ActOjama( BoardModel::kTipOjamaChange, false, &PazzleTip::ThrowRing ) ) {
		SoundControl::PlaySE( SoundControl::kSeRingThrow );
	}
	RecolourUnderRings();
	LandRings();
	if ( StageRules::OjamaAiming( c ) && !m_Model.AnyTipInState( BoardModel::kTipOjamaChange ) && !AnyObstruction( &ObstructionView::ring ) ) {
		GameData::SetOjamaChangeFrame( OjamaResetValue() );
	}
}

// The warning: four little hops in place over 1.5 s.
bool PazzleTip::HopChange( int x, int y ) {
	eng::Sprite *sprite = m_Cells[x][y].sprite;
	sprite->SetAnchorPoint( eng::Vec2( 0.5f, 0.5f ) );
	sprite->RunAction( new eng::JumpTo( 1.5f, m_Cells[x][y].home, 10.0f * m_HMag, 4 ) );
	return true;
}

// The ring grows and spins on the thrower, flies to the board's edge in the
// chosen direction and fades there.
bool PazzleTip::ThrowRing( int x, int y ) {
	m_Model.SetRingThrown( x, y, true );
	const eng::Vec2 &home = m_Cells[x][y].home;
	eng::Vec2 edge = home;
	switch ( m_Model.RingDirection( x, y ) ) {
		case kUp: edge.y = m_Cells[x][cwPAZZLE_TIP_Y_NUM - 1].home.y; break;
		case kLeft: edge.x = m_Cells[0][y].home.x; break;
		case kDown: edge.y = m_Cells[x][0].home.y; break;
		case kRight:
		default: edge.x = m_Cells[cwPAZZLE_TIP_X_NUM - 1][y].home.x; break;
	}
	hud::RemoveChild( this, m_Obstructions[x][y].ring );
	eng::Sprite *ring = eng::Sprite::Create( kRingPicture );
	ring->SetPosition( home );
	ring->SetScale( 0.0f );
	AddChild( ring, kEffectZ );
	ring->RunAction( new eng::Sequence( {
		new eng::Spawn( { new eng::ScaleTo( 0.3f, 0.5f * m_WMag, 0.5f * m_HMag ), new eng::RotateBy( 0.3f, 360.0f ) } ),
		new eng::Spawn( { new eng::MoveTo( 0.8f, edge ), new eng::RotateBy( 0.3f, 360.0f ) } ),
		new eng::FadeTo( 0.3f, 0 ),
	} ) );
	m_Obstructions[x][y].ring = ring;
	return true;
}

// Every free tip a ring is over, once a cycle, takes a colour 0 to 5 other
// than its own, with a pop each (two tips recoloured in one frame pop
// twice). Attacking and frozen tips are left alone.
void PazzleTip::RecolourUnderRings() {
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			if ( m_Model.TipState( x, y ) != BoardModel::kTipNormal || m_Model.Smoked( x, y ) ) {
				continue;
			}
			const eng::Vec2 &home = m_Cells[x][y].home;
			bool under = false;
			for ( int rx = 0; rx < cwPAZZLE_TIP_X_NUM && !under; ++rx ) {
				for ( int ry = 0; ry < cwPAZZLE_TIP_Y_NUM && !under; ++ry ) {
					const eng::Sprite *ring = m_Obstructions[rx][ry].ring;
					if ( ring == nullptr ) {
						continue;
					}
					const eng::Vec2 p = ring->GetPosition();
					under = p.x >= home.x - kHalfCell * m_WMag && p.x <= home.x + kHalfCell * m_WMag
						&& p.y >= home.y - kHalfCell * m_HMag && p.y <= home.y + kHalfCell * m_HMag;
				}
			}
			if ( !under ) {
				continue;
			}
			SetCellColor( x, y, BoardModel::DrawRecolor( m_Model.CellAt( CellIndex( x, y ) ).color ) );
			hud::RemoveChild( this, m_Obstructions[x][y].smog );
			TipSmogEffect *smog = new TipSmogEffect();
			smog->setEffectCenterPos( home );
			m_Obstructions[x][y].smog = hud::InitAndAdd( this, smog, kEffectZ );
			m_Model.SetSmoked( x, y, true );
			SoundControl::PlaySE( SoundControl::kSeRecolour );
		}
	}
}

// A ring that has faded is taken away and its thrower is an ordinary tip again.
void PazzleTip::LandRings() {
	for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
		for ( int y = 0; y < cwPAZZLE_TIP_Y_NUM; ++y ) {
			if ( m_Obstructions[x][y].ring == nullptr || m_Obstructions[x][y].ring->GetOpacity() != 0 ) {
				continue;
			}
			if ( m_Model.RingThrown( x, y ) && m_Model.TipState( x, y ) == BoardModel::kTipOjamaChange ) {
				m_Model.SetTipState( x, y, BoardModel::kTipNormal );
			}
			m_Model.SetRingThrown( x, y, false );
			hud::RemoveChild( this, m_Obstructions[x][y].ring );
		}
	}
}
