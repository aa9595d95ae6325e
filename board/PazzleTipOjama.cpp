// The obstruction steps of the move phase and their per-frame upkeep. The
// attacks of the change, stop and move tips are not built yet: these steps
// leave the board as it is.

#include "board/PazzleTip.h"

void PazzleTip::TipOjamaChange() {
}

void PazzleTip::TipOjamaStop() {
}

void PazzleTip::TipOjamaMove() {
}

void PazzleTip::StopHeartSync() {
}

void PazzleTip::ChangeSmogSync() {
}
