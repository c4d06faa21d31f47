#pragma once
// The game's random draws, all from the C library's 48-bit generator. The game
// never seeds it; hosts may.

// The number every weighted choice of the game is made with (chests, the
// lottery): the integer part of lrand48() x 2^-31 x 100, so 0-99. An entry
// wins when the roll lies below its cumulative bound and at or above the
// previous entry's.
int rollPercent();

// A draw in [0, 1): lrand48() x 2^-31 in double precision (the blessing's
// slot and skill, the run's pattern schedule).
double rollUnit();
