#pragma once
// The one reading procedure every table loader follows: the whole file through
// CFileOperate, a fixed number of header lines dropped, then one callback per
// data line. A line with fewer cells than the table reads is skipped with a log
// line naming the file and the line, so no loader reads past a row's end.
// Every table stays within the limits below (docs/formats.md, "Tables"): a
// larger file is not read at all, rows past the limit are left out and wider
// rows skipped, each with a log line naming the file (and the line), so no
// data file can make loading or a run take long or much memory.
#include <functional>

#include "src/data/CVSRow.h"

class CTableFile {
public:
    static constexpr long long MAX_BYTES = 1 << 20;   // 1 MiB; the largest table today is 12 KB
    static constexpr int MAX_ROWS = 1000;             // data rows; today at most 82
    static constexpr std::size_t MAX_CELLS = 256;     // cells in a row; today at most 105

    using RowHandler = std::function<void(const CVSRow& row, int lineNumber)>;

    // Returns the number of data rows handed to onRow.
    static int read(const char* path, int headerRows, std::size_t minCells, const RowHandler& onRow);

    // The log line for a row too short for what its table reads (lines count from 1).
    static void logShortRow(const char* path, int lineNumber, std::size_t cells, std::size_t needed);
};
