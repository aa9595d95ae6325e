/*
 * Carries a stage from playing through won to next ready and back by rewriting values in GameData.
 * It holds no state of its own. PanelOut leaves the won mark standing, and the following PanelIn
 * turns it into next ready.
 */
#include "state/StageFlow.h"

#include "state/GameData.h"
#include "state/StageRules.h"

void StageFlow::PanelCreated() {
	GameData::SetStageDrawState( GameData::kStageIntro );
	GameData::SetStageClear( GameData::kStageNextReady );
}

void StageFlow::PanelIn() {
	// The else keeps a call to one step, so a won stage stops at next ready.
	if ( NextReady() ) {
		GameData::SetStageClear( GameData::kStagePlaying );
	} else if ( Won() ) {
		GameData::SetStageClear( GameData::kStageNextReady );
	}
}

void StageFlow::PanelOut() {
	const int level = GameData::GetLevel();
	if ( StageRules::IsCheckpoint( level ) ) {
		GameData::SetGameClear( GameData::kGameCleared );
		GameData::SetStageDrawState( GameData::kStageGameCleared );
	} else {
		// Level 3 becomes 4, while checkpoint level 2 keeps its number.
		GameData::SetLevel( level + 1 );
		GameData::SetStageDrawState( GameData::kStageIntro );
	}
}

bool StageFlow::BoardWins() {
	if ( !Playing() ) {
		return false;
	}
	GameData::SetStageClear( GameData::kStageCleared );
	return true;
}

void StageFlow::BoardDeals() {
	GameData::SetStageClear( GameData::kStagePlaying );
}

bool StageFlow::Playing() {
	return GameData::GetStageClear() == GameData::kStagePlaying;
}

bool StageFlow::Won() {
	return GameData::GetStageClear() == GameData::kStageCleared;
}

bool StageFlow::NextReady() {
	return GameData::GetStageClear() == GameData::kStageNextReady;
}

bool StageFlow::InPlay() {
	return GameData::GetStageDrawState() == GameData::kStagePlay;
}
