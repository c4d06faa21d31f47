/*
 * Cuts table lines into cells and converts a cell when asked. The getters index without a check,
 * so callers compare size() first.
 */
#include "src/data/CVSRow.h"

#include <cstdlib>

#include "engine/core/ClampedInt.h"

std::istream& CVSRow::readNextRow(std::istream& in) {
    // A last line without a line feed still counts as read; the call after it fails.
    std::getline(in, line_, '\n');
    split(line_, cells_);
    return in;
}

// "a,,b" gives three cells, the middle one empty, but "a," gives one, as pos is then at the end.
void CVSRow::split(const std::string& line, std::vector<std::string>& cells) {
    cells.clear();
    std::size_t pos = 0;
    while (pos < line.size()) {
        std::size_t comma = line.find(',', pos);
        if (comma == std::string::npos) {
            comma = line.size();
        }
        cells.emplace_back(line, pos, comma - pos);
        pos = comma + 1;
    }
}

int CVSRow::getInt(std::size_t k) const {
    return std::atoi(cells_[k].c_str());
}

float CVSRow::getFloat(std::size_t k) const {
    return static_cast<float>(std::strtod(cells_[k].c_str(), nullptr));
}

int CVSRow::getTrunc(std::size_t k) const {
    // Out-of-range or NaN text would make the conversion undefined: clamped instead.
    return eng::clampedInt(std::strtod(cells_[k].c_str(), nullptr));
}
