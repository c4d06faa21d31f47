#pragma once
// The number every weighted choice of the game is made with (chests, the
// lottery, the blessing): the integer part of lrand48() x 2^-31 x 100, so 0-99.
// An entry wins when the roll lies below its cumulative bound and at or above
// the previous entry's. The game never seeds the generator; hosts may.
int rollPercent();
