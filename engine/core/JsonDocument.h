#pragma once
// Reading a JSON file's text with the place of a syntax error: the readers of
// layouts, skeletons and armatures report "FILE:LINE:COLUMN: ..." from it.
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// Parses `text` into `out`. On a syntax error returns false and sets `where`
// to "LINE:COLUMN" (both from 1) of the byte where reading failed and `why`
// to the parser's reason.
bool parseJsonDocument(const std::string& text, nlohmann::json& out, std::string& where, std::string& why);

}  // namespace eng
