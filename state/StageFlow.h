#pragma once
// What follows a stage's end, decided on the message board: the layers that
// animate it report when their part is over, and this decides by the stage
// rules what comes next.

class StageFlow {
public:
	// The quota panel has slid out after a cleared stage: a checkpoint ends
	// the game as cleared, any other level gives way to the next one's intro.
	static void QuotaPanelOut();
};
