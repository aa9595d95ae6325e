#pragma once
// The game-over touch layer: a tap after the guard makes its push index 3.

#include "game/EndOfGameMenu.h"

class GameMenu : public EndOfGameMenu {
public:
	static constexpr int kPushGameOver = 3;
	GameMenu() : EndOfGameMenu( kPushGameOver ) {}
};
