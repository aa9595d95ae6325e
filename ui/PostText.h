#pragma once
// The text the player posts from the queen's balloon and from the results:
// one of eight fixed formats by difficulty, mode and language, filled with
// the run's figures from GameData.

#include <string>

namespace hud {

constexpr int kPostBufferSize = 256;

// Never longer than kPostBufferSize - 1 bytes.
std::string FormatPostText();

} // namespace hud
