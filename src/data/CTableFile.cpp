#include "data/CTableFile.h"

#include <sstream>
#include <string>

#include "app/CFileOperate.h"
#include "engine/core/Log.h"

int CTableFile::read(const char* path, int headerRows, std::size_t minCells, const RowHandler& onRow) {
    std::istringstream in(std::string(CFileOperate::getInstance()->getFileString(path)));
    CVSRow row;
    int lineNumber = 0;
    for (int h = 0; h < headerRows && row.readNextRow(in); ++h) {
        ++lineNumber;
    }
    int rows = 0;
    while (row.readNextRow(in)) {
        ++lineNumber;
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
