#include "engine/core/PropertyList.h"

#include <cstdlib>
#include <cstring>
#include <tinyxml2.h>

namespace eng {

namespace {

constexpr int MAX_DEPTH = 32;

std::unique_ptr<PlistValue> parseValue(const tinyxml2::XMLElement* e, int depth, std::string& error) {
    const std::string at = "line " + std::to_string(e->GetLineNum()) + ": ";
    if (depth > MAX_DEPTH) {
        error = at + "nested too deeply";
        return nullptr;
    }
    auto v = std::make_unique<PlistValue>();
    v->line = e->GetLineNum();
    const char* name = e->Name();
    const char* text = e->GetText() ? e->GetText() : "";
    if (std::strcmp(name, "string") == 0) {
        v->kind = PlistValue::Kind::STRING;
        v->text = text;
    } else if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0) {
        v->kind = name[0] == 'i' ? PlistValue::Kind::INTEGER : PlistValue::Kind::REAL;
        char* end = nullptr;
        v->number = std::strtod(text, &end);
        if (end == text) {
            error = at + "bad number '" + text + "'";
            return nullptr;
        }
        v->text = text;
    } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        v->kind = PlistValue::Kind::BOOLEAN;
        v->number = name[0] == 't' ? 1 : 0;
    } else if (std::strcmp(name, "dict") == 0) {
        v->kind = PlistValue::Kind::DICT;
        for (const auto* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
            if (std::strcmp(k->Name(), "key") != 0) {
                error = "line " + std::to_string(k->GetLineNum()) + ": expected <key> in <dict>, found <" + k->Name() + ">";
                return nullptr;
            }
            const auto* value = k->NextSiblingElement();
            if (!value) {
                error = "line " + std::to_string(k->GetLineNum()) + ": key '" + (k->GetText() ? k->GetText() : "") +
                        "' has no value";
                return nullptr;
            }
            auto parsed = parseValue(value, depth + 1, error);
            if (!parsed) return nullptr;
            v->dict[k->GetText() ? k->GetText() : ""] = std::move(parsed);
            k = value;
        }
    } else if (std::strcmp(name, "array") == 0) {
        v->kind = PlistValue::Kind::ARRAY;
        for (const auto* item = e->FirstChildElement(); item; item = item->NextSiblingElement()) {
            auto parsed = parseValue(item, depth + 1, error);
            if (!parsed) return nullptr;
            v->array.push_back(std::move(parsed));
        }
    } else {
        error = at + "unknown element <" + name + ">";
        return nullptr;
    }
    return v;
}

}  // namespace

const PlistValue* PlistValue::find(const std::string& key) const {
    if (kind != Kind::DICT) return nullptr;
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : it->second.get();
}

std::unique_ptr<PlistValue> parsePropertyList(const std::string& xml, std::string& error) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        error = "line " + std::to_string(doc.ErrorLineNum()) + ": XML error: " + (doc.ErrorStr() ? doc.ErrorStr() : "unknown");
        return nullptr;
    }
    const auto* root = doc.FirstChildElement("plist");
    const auto* top = root ? root->FirstChildElement() : nullptr;
    if (!top) {
        error = "no <plist> element with a value";
        return nullptr;
    }
    return parseValue(top, 0, error);
}

}  // namespace eng
