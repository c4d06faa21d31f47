#pragma once
// Integer sums, products and conversions that stop at int's limits instead of
// wrapping (undefined behaviour): the save and the tables are outside data,
// and a counter near the limit must stay the largest value, not turn negative.
#include <climits>
#include <cmath>

namespace eng {

inline int clampedAdd(int a, int b) {
    int sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

inline int clampedMul(int a, int b) {
    int product;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) == (b < 0) ? INT_MAX : INT_MIN;
}

// Truncated toward zero; NaN is 0.
inline int clampedInt(double v) {
    if (std::isnan(v)) return 0;
    if (v <= double(INT_MIN)) return INT_MIN;
    if (v >= double(INT_MAX)) return INT_MAX;
    return static_cast<int>(v);
}

}   // namespace eng
