/*
 * Small helpers for number text, grids and box tests; none of them reads or changes the flag the
 * class keeps.
 */
#include "src/app/CTools.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "src/app/CStringObject.h"

int CTools::getRealNum(int n) const {
    // INT_MIN has no positive counterpart; it is returned as it is rather than overflow.
    if (n == std::numeric_limits<int>::min()) {
        return n;
    }
    return n < 0 ? -n : n;
}

const char* CTools::intToChar(int n, bool colon) const {
    // The longest text is "-2147483648:", 12 characters and the terminator, so 16 bytes are
    // enough.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, colon ? "%d:" : "%d", n);
    return CStringObject::create(buffer)->getCString();
}

void CTools::initV2D(int rows, int cols, std::vector<std::vector<int>>& grid) const {
    // A negative count cast to size_t would become a huge size, so it counts as zero.
    if (rows < 0) rows = 0;
    if (cols < 0) cols = 0;
    grid.resize(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        auto& line = grid[static_cast<std::size_t>(r)];
        line.resize(static_cast<std::size_t>(cols));
        for (int c = 0; c < cols; ++c) {
            line[static_cast<std::size_t>(c)] = r * c;
        }
    }
}

bool CTools::checkDect(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) const {
    // Widened to 64 bits so that far-apart boxes cannot overflow the difference.
    const long long dx = std::llabs(static_cast<long long>(x1) - x2);
    // The half sum is a whole number: widths 5 and 4 give 9 / 2 = 4, so centres 4 apart overlap
    // and 5 apart do not.
    if (dx > (static_cast<long long>(w1) + w2) / 2) {
        return false;
    }
    const long long dy = std::llabs(static_cast<long long>(y1) - y2);
    return dy <= (static_cast<long long>(h1) + h2) / 2;
}
