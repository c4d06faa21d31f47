/*
 * Feeds the data lines of a table file to a handler, one at a time, within fixed limits. The size
 * is checked before the text is fetched, so an oversized file is turned away unread. Only rows
 * handed to onRow count toward the row limit and the result, while lineNumber also counts headers
 * and skipped rows.
 */
#include "src/data/CTableFile.h"

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "src/app/CFileOperate.h"

int CTableFile::read(const char* path, int headerRows, std::size_t minCells, const RowHandler& onRow) {
    std::error_code ec;
    const std::string full = eng::FileUtils::getInstance().fullPathForFilename(path);
    const auto bytes = full.empty() ? 0 : std::filesystem::file_size(full, ec);
    // A failed size query leaves no usable number in bytes, so ec is tested first.
    if (!ec && bytes > std::uintmax_t(MAX_BYTES)) {
        eng::log("data", "%s: %ju bytes, above the %lld a table may hold; table not read", path, bytes, MAX_BYTES);
        return 0;
    }
    std::istringstream in(std::string(CFileOperate::getInstance()->getFileString(path)));
    CVSRow row;
    int lineNumber = 0;
    // The count is tested first, since one more readNextRow would swallow a data line.
    for (int h = 0; h < headerRows && row.readNextRow(in); ++h) {
        ++lineNumber;
    }
    int rows = 0;
    while (row.readNextRow(in)) {
        ++lineNumber;
        // Comes before the width tests, so after 1000 accepted rows the next line ends the
        // reading, whatever its width.
        if (rows == MAX_ROWS) {
            eng::log("data", "%s:%d: more than %d rows; this row and the rest are left out", path, lineNumber,
                     MAX_ROWS);
            break;
        }
        if (row.size() > MAX_CELLS) {
            eng::log("data", "%s:%d: row has %zu cells, more than the %zu a row may hold; row skipped", path,
                     lineNumber, row.size(), MAX_CELLS);
            continue;
        }
        if (row.size() < minCells) {
            logShortRow(path, lineNumber, row.size(), minCells);
            continue;
        }
        onRow(row, lineNumber);
        ++rows;
    }
    return rows;
}

void CTableFile::logShortRow(const char* path, int lineNumber, std::size_t cells, std::size_t needed) {
    eng::log("data", "%s:%d: row has %zu cells, the table reads %zu; row skipped", path, lineNumber, cells, needed);
}
