#include "ui/PostText.h"

#include "state/GameData.h"
#include "state/Localize.h"

#include <cstdio>

namespace {

// Indexed by [hard][free][japanese]; filled with score, stage, longest
// chain, biggest bunch and all-clears.
const char *const kPostFormats[2][2][2] = {
	{
		{
			"Felbrook Mode=Normal Difficulty=Easy Score=%d Stage=%d Longest Chain=%d Biggest Bunch=%d Clear All=%d #Felbrook",
			"Felbrook フリー版 モード=ノーマル 難易度=やさしい 王子の得点=%d 到達ステージ=%d 最大連鎖=%d 最大くっつき=%d ぜんけし回数=%d #Felbrook",
		},
		{
			"Felbrook Mode=Free Difficulty=Easy Score=%d Stage=%d Longest Chain=%d Biggest Bunch=%d Clear All=%d #Felbrook",
			"Felbrook モード=フリー 難易度=やさしい 王子の得点=%d 到達ステージ=%d Longest Chain=%d Biggest Bunch=%d Clear All=%d #Felbrook",
		},
	},
	{
		{
			"Felbrook Mode=Normal Difficulty=Hard Score=%d Stage=%d Longest Chain=%d Biggest Bunch=%d Clear All=%d #Felbrook",
			"Felbrook モード=ノーマル 難易度=むずかしい 王子の得点=%d 到達ステージ=%d 最大連鎖=%d Biggest Bunch=%d Clear All=%d #Felbrook",
		},
		{
			"Felbrook Mode=Free Difficulty=Hard Score=%d Stage=%d Longest Chain=%d Biggest Bunch=%d Clear All=%d #Felbrook",
			"Felbrook モード=フリー 難易度=むずかしい 王子の得点=%d 到達ステージ=%d 最大連鎖=%d Biggest Bunch=%d Clear All=%d #Felbrook",
		},
	},
};

} // namespace

std::string hud::FormatPostText() {
	const int hard = GameData::GetDifficult() != GameData::kEasy ? 1 : 0;
	const int free = GameData::GetEndlessModeFlag() ? 1 : 0;
	const int japanese = Localize::IsJapanese() ? 1 : 0;
	char buffer[kPostBufferSize];
	const int written = std::snprintf( buffer, sizeof( buffer ), kPostFormats[hard][free][japanese],
		GameData::GetScore(), GameData::GetLevel() + 1, GameData::GetMaxComboNum(), GameData::GetMaxConnectNum(),
		GameData::GetBanishAllNum() );
	// The longest format filled with five of the longest ints is 223 bytes, so
	// the bounded write never cuts a text.
	return written < 0 ? std::string() : std::string( buffer );
}
