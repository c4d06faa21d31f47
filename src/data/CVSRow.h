#pragma once
// One line of a CSV table split at every comma. No quoting: a cell never holds a
// comma; spaces and a carriage return before the line feed stay in the cells.
#include <istream>
#include <string>
#include <vector>

class CVSRow {
public:
    // Reads one line (the line feed is consumed, not stored) and splits it.
    // The stream's state tells whether a line was read.
    std::istream& readNextRow(std::istream& in);
    // The cells of one line, as a row reads them (the checkers split the same way).
    static void split(const std::string& line, std::vector<std::string>& cells);

    std::size_t size() const { return cells_.size(); }
    const std::string& operator[](std::size_t k) const { return cells_[k]; }

    // Cell k converted as the tables store it: like atoi, like strtod, or parsed
    // as a decimal and cut toward zero. Empty or non-numeric cells give 0.
    int getInt(std::size_t k) const;
    float getFloat(std::size_t k) const;
    int getTrunc(std::size_t k) const;
    const std::string& getText(std::size_t k) const { return cells_[k]; }

private:
    std::string line_;
    std::vector<std::string> cells_;
};
