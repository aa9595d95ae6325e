#pragma once
// The text that shares a result: one of eight fixed formats, picked by
// difficulty, mode and language, filled with the score, the stage reached,
// the longest chain, the biggest bunch and the number of board-wide clears.
// The queen's share balloon and the results screen post the same text.

#include <cstddef>

// The longest format filled with five of the longest ints is 223 bytes.
const size_t cwRESULT_POST_SIZE = 256;

// Writes the post for the current GameData into `buffer`, never past
// `size` bytes, always terminated.
void FormatResultPost( char *buffer, size_t size );
