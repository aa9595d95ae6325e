#pragma once
// Fixed numbers of the puzzle board: its size in design units and cells, the
// smallest group that clears and the pace of the clearing squash.

const int cwPAZZLE_BACK_X_SIZE = 300;
const int cwPAZZLE_BACK_Y_SIZE = 300;

const int cwPAZZLE_TIP_X_NUM = 6;
const int cwPAZZLE_TIP_Y_NUM = 6;
const int cwPAZZLE_TIP_NUM = cwPAZZLE_TIP_X_NUM * cwPAZZLE_TIP_Y_NUM;
// One cell in design units.
const int cwPAZZLE_TIP_SIZE = cwPAZZLE_BACK_X_SIZE / cwPAZZLE_TIP_X_NUM;

// The connection number of the first level of every group of three.
const int cwPAZZLE_TIP_BANISH = 4;
// Frames between the starts of two tips of one group.
const int cwPAZZLE_TIP_COMPRESS_SPEED = 2;
