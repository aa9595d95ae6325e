#pragma once
// A miss, from the board's charge to the end of its display, in one place.
// Its steps live on the message board in three values that three layers
// write: the board charges it (sm_MissState 0 -> 1), the scene puts up the
// display and keeps it (sm_MissState 1 -> 2, sm_MissControl while it
// exists, both back when it is removed), the display says while it
// animates (sm_MissControlState). Every write goes through here; every
// other layer only polls.

class MissFlow {
public:
	enum Step {
		kNoMiss, // no miss charged, no display
		kCharged, // the board took a credit; the scene has not shown it yet
		kShowing, // the display is up and animating
		kShown, // the display has finished animating; the scene removes it
	};
	static Step Current();

	// The board: a turn ended with the time up, credits left and nothing
	// cleared costs a credit.
	static void Charge();
	// The scene: the display is up.
	static void DisplayStarted();
	// The scene, every frame the display exists.
	static void DisplayKept();
	// The scene: the display is gone; the miss is over.
	static void DisplayRemoved();
	// The display: its animation runs, and has ended.
	static void Animating();
	static void AnimationOver();

	// A miss is charged and not yet over.
	static bool Pending() { return Current() != kNoMiss; }
	// The display exists: the move time stands still and frozen tips thaw.
	static bool DisplayUp();
	// The display animates: the board takes no touch.
	static bool DisplayAnimating();
};
