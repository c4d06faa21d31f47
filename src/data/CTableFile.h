#pragma once
// The one reading procedure every table loader follows: the whole file through
// CFileOperate, a fixed number of header lines dropped, then one callback per
// data line. A line with fewer cells than the table reads is skipped with a log
// line naming the file and the line, so no loader reads past a row's end.
#include <functional>

#include "data/CVSRow.h"

class CTableFile {
public:
    using RowHandler = std::function<void(const CVSRow& row, int lineNumber)>;

    // Returns the number of data rows handed to onRow.
    static int read(const char* path, int headerRows, std::size_t minCells, const RowHandler& onRow);

    // The log line for a row too short for what its table reads (lines count from 1).
    static void logShortRow(const char* path, int lineNumber, std::size_t cells, std::size_t needed);
};
