#pragma once
// The master scene's state as the scene hands it to the prince and the queen:
// mode * 256 + step. The mode names the screen, the step where it is: step 0
// creates the screen's layer, step 1 runs it, step 2 fades it out and picks
// the next state. These numbers also stand in the replay's dumps.

namespace scene {

enum Mode {
	kModeTitle = 0,
	kModeGame = 1,
	kModeResult = 3,
	kModeEnding = 5,
	kModeSelect = 6,
	kModeStaffRoll = 7,
	kModeOption = 8,
};

enum Step { kStepCreate = 0,
	kStepRun = 1,
	kStepLeave = 2 };

constexpr int State( int mode, int step ) {
	return mode * 256 + step;
}

// After the quit question was answered yes: only the common steps run.
constexpr int kQuit = -1;

} // namespace scene
