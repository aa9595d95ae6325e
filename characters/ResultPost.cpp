/*
 * Writes the text that shares a result. The current game's difficulty, mode and language pick one
 * of the fixed formats, and the score figures held by GameData fill its five numbers.
 */
#include "characters/ResultPost.h"

#include "state/GameData.h"
#include "state/Localize.h"

#include <cstdio>

namespace {

// Indexed by [hard][free][other language].
const char *const kPostFormat[2][2][2] = {
	{
		{
			"Felbrook フリー版 モード=ノーマル 難易度=やさしい 王子の得点=%d 到達ステージ=%d 最大連鎖=%d 最大くっつき=%d ぜんけし回数=%d #Felbrook",
			"Felbrook Mode=Normal Difficulty=Easy Score=%d Stage=%d Longest Chain=%d Biggest Bunch=%d Clear All=%d #Felbrook",
		},
		{
			"Felbrook モード=フリー 難易度=やさしい 王子の得点=%d 到達ステージ=%d Longest Chain=%d Biggest Bunch=%d Clear All=%d #Felbrook",
			"Felbrook Mode=Free Difficulty=Easy Score=%d Stage=%d Longest Chain=%d Biggest Bunch=%d Clear All=%d #Felbrook",
		},
	},
	{
		{
			"Felbrook モード=ノーマル 難易度=むずかしい 王子の得点=%d 到達ステージ=%d 最大連鎖=%d Biggest Bunch=%d Clear All=%d #Felbrook",
			"Felbrook Mode=Normal Difficulty=Hard Score=%d Stage=%d Longest Chain=%d Biggest Bunch=%d Clear All=%d #Felbrook",
		},
		{
			"Felbrook モード=フリー 難易度=むずかしい 王子の得点=%d 到達ステージ=%d 最大連鎖=%d Biggest Bunch=%d Clear All=%d #Felbrook",
			"Felbrook Mode=Free Difficulty=Hard Score=%d Stage=%d Longest Chain=%d Biggest Bunch=%d Clear All=%d #Felbrook",
		},
	},
};

} // namespace

void FormatResultPost( char *buffer, size_t size ) {
	// With no room for even the terminator, the buffer is left untouched.
	if ( buffer == nullptr || size == 0 ) {
		return;
	}
	const int hard = GameData::GetDifficult() != 0 ? 1 : 0;
	const int endless = GameData::GetEndlessModeFlag() ? 1 : 0;
	const int other = Localize::IsJapanese() ? 0 : 1;
	// Each format takes its five numbers in this argument order, so a new one must keep it. Levels
	// count from 0, so level 4 is posted as stage 5. A text that doesn't fit is cut off and still
	// terminated.
	const int written = std::snprintf( buffer, size, kPostFormat[hard][endless][other], GameData::GetScore(),
		GameData::GetLevel() + 1, GameData::GetMaxComboNum(), GameData::GetMaxConnectNum(),
		GameData::GetBanishAllNum() );
	// After a failed conversion the buffer's content can't be relied on, so the caller gets an
	// empty text.
	if ( written < 0 ) {
		buffer[0] = '\0';
	}
}
