#include "data/CVSRow.h"

#include <cstdlib>

#include "engine/core/ClampedInt.h"

std::istream& CVSRow::readNextRow(std::istream& in) {
    std::getline(in, line_, '\n');
    cells_.clear();
    std::size_t pos = 0;
    while (pos < line_.size()) {
        std::size_t comma = line_.find(',', pos);
        if (comma == std::string::npos) {
            comma = line_.size();
        }
        cells_.emplace_back(line_, pos, comma - pos);
        pos = comma + 1;
    }
    return in;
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
