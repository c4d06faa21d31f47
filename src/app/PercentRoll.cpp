#include "src/app/PercentRoll.h"

#include <cstdlib>

int rollPercent() {
    // Through a float, as the tables' bounds were tuned with: a draw close to
    // 2^31 rounds up to 100, which every table reads as "above the last bound".
    const float unit = static_cast<float>(lrand48()) * (1.0f / 2147483648.0f);
    return static_cast<int>(unit * 100.0f);
}

double rollUnit() {
    return static_cast<double>(lrand48()) / 2147483648.0;
}
