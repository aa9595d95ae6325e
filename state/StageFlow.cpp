#include "state/StageFlow.h"

#include "state/GameData.h"
#include "state/StageRules.h"

void StageFlow::QuotaPanelOut() {
	const int level = GameData::GetLevel();
	if ( StageRules::IsCheckpoint( level ) ) {
		GameData::SetGameClear( GameData::kGameCleared );
		GameData::SetStageDrawState( GameData::kStageGameCleared );
	} else {
		GameData::SetLevel( level + 1 );
		GameData::SetStageDrawState( GameData::kStageIntro );
	}
}
