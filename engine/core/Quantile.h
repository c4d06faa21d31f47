#pragma once
// The value below which a share of the samples lie (nearest rank): the median
// at 0.5, the 99th percentile at 0.99. For frame times and counts.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

template <class T>
T quantile(std::vector<T> values, double share) {
    if (values.empty()) return T();
    const std::size_t rank = std::min(values.size() - 1, std::size_t(share * double(values.size())));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(rank), values.end());
    return values[rank];
}

}   // namespace eng
