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

// The one number policy of layouts, skeletons and armatures: a number is taken
// only when it is finite and within +-MAX_JSON_NUMBER. Beyond that it means
// nothing on a 960 x 540 screen and would not survive the trip to a float
// (1e300 becomes infinity).
constexpr double MAX_JSON_NUMBER = 1e7;
bool isUsableNumber(const nlohmann::json& value);

}   // namespace eng
