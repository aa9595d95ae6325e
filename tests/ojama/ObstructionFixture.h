#pragma once
// The board fixture with the obstruction counters in the test's hands: the
// test plays the timer layer's part and steps a counter one value a frame
// while the board waits for the move; the move time stays where it is set.

#include "board/BoardFixture.h"

#include <functional>

class ObstructionTest : public BoardTest {
protected:
	enum Kind { kChange,
		kStop,
		kMove };

	static int Counter( Kind kind ) {
		switch ( kind ) {
			case kChange: return GameData::GetOjamaChangeFrame();
			case kStop: return GameData::GetOjamaStopFrame();
			default: return GameData::GetOjamaMoveFrame();
		}
	}
	static void SetCounter( Kind kind, int value ) {
		switch ( kind ) {
			case kChange: GameData::SetOjamaChangeFrame( value ); break;
			case kStop: GameData::SetOjamaStopFrame( value ); break;
			default: GameData::SetOjamaMoveFrame( value ); break;
		}
	}
	static int AttackState( Kind kind ) {
		switch ( kind ) {
			case kChange: return BoardModel::kTipOjamaChange;
			case kStop: return BoardModel::kTipOjamaStop;
			default: return BoardModel::kTipOjamaMove;
		}
	}

	// A board at `level` waiting for the move, with `rows` loaded and every
	// counter at 0.
	void PlayAt( int level, const Layout &rows ) {
		GameData::SetLevel( level );
		BuildAndPlay();
		Load( rows );
		GameData::SetOjamaChangeFrame( 0 );
		GameData::SetOjamaStopFrame( 0 );
		GameData::SetOjamaMoveFrame( 0 );
		Frames( 1 );
	}

	// One frame with the counter of `kind` at `value`; false when the board
	// has started a new cycle in it (the counter was reset).
	bool StepAt( Kind kind, int value ) {
		SetCounter( kind, value );
		Frames( 1 );
		return Counter( kind ) == value;
	}
	// Frames with the counter at from, from + 1, ..., to; the value at which
	// the board started a new cycle, or -1 if it did not.
	int RunCounter( Kind kind, int from, int to, const std::function<void( int )> &each = nullptr ) {
		for ( int v = from; v <= to; ++v ) {
			if ( each ) {
				each( v );
			}
			if ( !StepAt( kind, v ) ) {
				return v;
			}
		}
		return -1;
	}

	// The cells whose tip is in `state`, as indexes.
	std::vector<int> CellsInState( int state ) const {
		std::vector<int> cells;
		for ( int r = 0; r < 36; ++r ) {
			if ( m_tip->GetTipState( CellColumn( r ), CellRow( r ) ) == state ) {
				cells.push_back( r );
			}
		}
		return cells;
	}
	// The last cell (by index) a heart is aimed at, -1 when none is.
	int StopTargetCell() const {
		int target = -1;
		for ( int r = 0; r < 36; ++r ) {
			target = m_tip->Model().StopTarget( CellColumn( r ), CellRow( r ) ) ? r : target;
		}
		return target;
	}
	void Tap( int x, int y ) {
		Down( x, y );
		Frames( 1 );
		Up( x, y );
	}
};
