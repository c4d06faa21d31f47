#include "engine/core/JsonDocument.h"

#include <algorithm>

namespace eng {

bool parseJsonDocument(const std::string& text, nlohmann::json& out, std::string& where, std::string& why) {
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes from 1 and stops just past the one it could not take.
        const std::size_t failed = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
        std::size_t line = 1, lineStart = 0;
        for (std::size_t k = 0; k < failed; ++k) {
            if (text[k] == '\n') {
                ++line;
                lineStart = k + 1;
            }
        }
        where = std::to_string(line) + ":" + std::to_string(failed - lineStart + 1);
        // "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error ..." -> "syntax error ..."
        why = e.what();
        const std::size_t column = why.find("column ");
        const std::size_t reason = why.find(": ", column == std::string::npos ? 0 : column);
        if (reason != std::string::npos) why = why.substr(reason + 2);
        return false;
    }
}

}  // namespace eng
