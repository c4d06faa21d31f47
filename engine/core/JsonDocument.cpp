#include "engine/core/JsonDocument.h"

#include <algorithm>

namespace eng {

namespace {

// "LINE:COLUMN" (both from 1) of a byte offset.
std::string placeOf(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t k = 0; k < offset; ++k) {
        if (text[k] == '\n') {
            ++line;
            lineStart = k + 1;
        }
    }
    return std::to_string(line) + ":" + std::to_string(offset - lineStart + 1);
}

}   // namespace

bool parseJsonDocument(const std::string& text, nlohmann::json& out, std::string& where, std::string& why) {
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes from 1 and stops just past the one it could not take.
        where = placeOf(text, e.byte > 0 ? e.byte - 1 : 0);
        // "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error ..." -> "syntax error ..."
        why = e.what();
        const std::size_t column = why.find("column ");
        const std::size_t reason = why.find(": ", column == std::string::npos ? 0 : column);
        if (reason != std::string::npos) why = why.substr(reason + 2);
        return false;
    } catch (const nlohmann::json::out_of_range& e) {
        // A number beyond a double ("number overflow parsing '1e999'") carries no
        // offset: the place is where its text first appears.
        why = e.what();
        why = why.substr(why.find("] ") == std::string::npos ? 0 : why.find("] ") + 2);
        const std::size_t open = why.find('\''), close = why.rfind('\'');
        const std::size_t at = open < close ? text.find(why.substr(open + 1, close - open - 1)) : std::string::npos;
        where = placeOf(text, at == std::string::npos ? 0 : at);
        return false;
    }
}

bool isUsableNumber(const nlohmann::json& value) {
    if (!value.is_number()) return false;
    const double v = value.get<double>();
    return v >= -MAX_JSON_NUMBER && v <= MAX_JSON_NUMBER;   // NaN fails both
}

}   // namespace eng
