#pragma once
// The game-clear touch layer: a tap after the guard makes its push index 4.

#include "game/EndOfGameMenu.h"

class GameClearMenu : public EndOfGameMenu {
public:
	static constexpr int kPushGameClear = 4;
	GameClearMenu() : EndOfGameMenu( kPushGameClear ) {}
};
