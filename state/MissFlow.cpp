/*
 * Turns the blackboard's three miss values into one step, and each layer's report into writes of
 * them. It keeps no state of its own. A miss passes through Charge, DisplayStarted and
 * DisplayRemoved in that order.
 */
#include "state/MissFlow.h"

#include "state/GameData.h"

MissFlow::Step MissFlow::Current() {
	switch ( GameData::GetMissState() ) {
		case GameData::kMissNone: return kNoMiss;
		case GameData::kMissHappened: return kCharged;
		// The miss state stays at kMissShown throughout the display, so only the animation value
		// tells these two steps apart.
		default: return DisplayAnimating() ? kShowing : kShown;
	}
}

void MissFlow::Charge() {
	GameData::SubCredit( GameData::kCreditsPerMiss );
	GameData::SetMissState( GameData::kMissHappened );
}

void MissFlow::DisplayStarted() {
	GameData::SetMissState( GameData::kMissShown );
}

void MissFlow::DisplayKept() {
	GameData::SetMissControl( true );
}

void MissFlow::DisplayRemoved() {
	GameData::SetMissState( GameData::kMissNone );
	GameData::SetMissControl( false );
}

void MissFlow::Animating() {
	GameData::SetMissControlState( GameData::kMissDisplayRunning );
}

void MissFlow::AnimationOver() {
	GameData::SetMissControlState( GameData::kMissDisplayOver );
}

bool MissFlow::DisplayUp() {
	return GameData::GetMissControl();
}

bool MissFlow::DisplayAnimating() {
	return GameData::GetMissControlState() == GameData::kMissDisplayRunning;
}
