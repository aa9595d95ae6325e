#pragma once
// Fixed numbers of the puzzle board: its size in design units and cells, and
// the pace of the clearing squash.

const int cwPAZZLE_BACK_X_SIZE = 300;
const int cwPAZZLE_BACK_Y_SIZE = 300;

const int cwPAZZLE_TIP_X_NUM = 6;
const int cwPAZZLE_TIP_Y_NUM = 6;
const int cwPAZZLE_TIP_NUM = cwPAZZLE_TIP_X_NUM * cwPAZZLE_TIP_Y_NUM;
// A cell is column x (0..5, from the left) and row y (0..5, from the
// bottom); its index is x + 6 y, bottom row first, and its record's
// identifier x + 100 y (100 or more: above the bottom row). These are the
// only conversions between them.
constexpr int CellIndex( int x, int y ) { return x + cwPAZZLE_TIP_X_NUM * y; }
constexpr int CellColumn( int r ) { return r % cwPAZZLE_TIP_X_NUM; }
constexpr int CellRow( int r ) { return r / cwPAZZLE_TIP_X_NUM; }
constexpr int CellId( int x, int y ) { return x + 100 * y; }

// One cell in design units.
const int cwPAZZLE_TIP_SIZE = cwPAZZLE_BACK_X_SIZE / cwPAZZLE_TIP_X_NUM;

// Frames between the starts of two tips of one group.
const int cwPAZZLE_TIP_COMPRESS_SPEED = 2;
