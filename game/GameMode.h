#pragma once
// The layer of one game: it owns the board and the head-up display, copies
// the board's score into the score display every frame and puts up one of
// the two end-of-game touch layers when the game is over. The scene talks to
// it only through the calls below; everything else goes through GameData.

#include "engine/Layer.h"

class ScoreControl;
class TimeControl;
class CreditControl;
class TipConnectControl;
class PazzleMain;
class GameMenu;
class GameNorma;
class GameClearMenu;

class GameMode : public eng::Layer {
public:
	bool Init() override;
	void Update( float dt ) override;

	// Removes every child in a fixed order; the scene calls it just before it
	// removes the layer itself.
	void Release();

	int getScore() const;
	// The wall-clock second at which the app went to the background.
	void setHomeTime( int seconds );
	int getEndTime() const;

	// 3 once the game-over layer was tapped, else 0.
	int GetPushIndex() const;
	// 4 once the game-clear layer was tapped, else 0.
	int GetPushClearIndex() const;
	// 1 once the timer's next button was tapped, else 0.
	int getTimeNextIndex() const;
	void TimeNextOut();

	PazzleMain *GetPazzleMain() const { return m_PazzleMain; }

private:
	ScoreControl *m_ScoreControl = nullptr;
	TimeControl *m_TimeControl = nullptr;
	CreditControl *m_CreditControl = nullptr;
	TipConnectControl *m_TipConnectControl = nullptr;
	PazzleMain *m_PazzleMain = nullptr;
	GameMenu *m_GameMenu = nullptr;
	GameNorma *m_GameNorma = nullptr;
	GameClearMenu *m_GameClearMenu = nullptr;
};
