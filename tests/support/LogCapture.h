/*
 * Turns tracing on and keeps the log part of the trace lines, for tests to search with contains.
 */
#pragma once
// Collects the engine's log lines (through the trace sink) while it lives.
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

class LogCapture {
public:
    LogCapture() {
        eng::trace::setEnabled(true);
        eng::trace::setSink([this](const std::string& line) {
            const auto at = line.find(" log ");
            // 5 is the length of " log ": "12 log lost" is kept as "lost".
            if (at != std::string::npos) lines.push_back(line.substr(at + 5));
        });
    }
    ~LogCapture() {
        // The sink holds this, so it goes before lines does.
        eng::trace::setSink(nullptr);
        eng::trace::setEnabled(false);
    }
    bool contains(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

}   // namespace testsupport
