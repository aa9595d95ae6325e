#pragma once
// A stage's end and the next one's start, in one place. Its steps live on
// the message board in sm_StageClear (written by the board and the quota
// panel) and sm_StageDrawState (the quota panel's own step), and end in
// sm_GameClear at a checkpoint:
//   playing (0) -> the board met every quota: won (1) -> the panel slides
//   out; at a checkpoint the game is cleared, else the level goes up and the
//   panel plays its intro -> next ready (2) -> the board deals: playing (0).
// The layers that animate a step report it here, and this decides by the
// stage rules what comes next; every other layer only polls.

class StageFlow {
public:
	// The quota panel is built: its intro comes first.
	static void PanelCreated();
	// The panel's slide-in is over: a won stage's next one may be dealt, and
	// a dealt one plays.
	static void PanelIn();
	// The panel has slid out after a won stage: a checkpoint ends the game
	// as cleared, any other level gives way to the next one's intro.
	static void PanelOut();
	// The board met every quota; false when the stage was already won.
	static bool BoardWins();
	// The board has dealt the next stage.
	static void BoardDeals();

	static bool Playing();
	static bool Won();
	static bool NextReady();
	// The panel shows the quotas: the move timer runs.
	static bool InPlay();
};
