#pragma once
// A parsed XML property list: dictionaries, arrays, strings, numbers and booleans.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct PlistValue {
    enum class Kind { STRING, INTEGER, REAL, BOOLEAN, DICT, ARRAY };
    Kind kind = Kind::STRING;
    std::string text;    // strings; numbers as written
    double number = 0;   // integers, reals, booleans (0/1)
    int line = 0;        // where the value's element starts in the file
    std::map<std::string, std::unique_ptr<PlistValue>> dict;
    std::vector<std::unique_ptr<PlistValue>> array;

    const PlistValue* find(const std::string& key) const;   // null when absent or not a dict
};

// Parses the document's top-level value; null with "line N: reason" in `error`
// when the text is not a well-formed property list.
std::unique_ptr<PlistValue> parsePropertyList(const std::string& xml, std::string& error);

}   // namespace eng
