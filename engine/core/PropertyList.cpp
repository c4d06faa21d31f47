/*
 * Turns the element tree from parseXml into a tree of PlistValue objects, each owning its
 * children. parseValue picks the kind from the element's name and calls itself for the contents of
 * dictionaries and arrays. The first failure writes its reason to the error and returns null
 * through each level, so a caller gets a whole tree or nothing.
 */
#include "engine/core/PropertyList.h"

#include <cstdlib>

#include "engine/core/XmlDocument.h"

namespace eng {

namespace {

// The top value has depth 0, so depth 32 is still accepted and 33 is refused, which bounds the
// recursion.
constexpr int MAX_DEPTH = 32;

std::unique_ptr<PlistValue> parseValue(const XmlElement* e, int depth, std::string& error) {
    const std::string at = "line " + std::to_string(e->line) + ": ";
    if (depth > MAX_DEPTH) {
        error = at + "nested too deeply";
        return nullptr;
    }
    auto v = std::make_unique<PlistValue>();
    v->line = e->line;
    const std::string& name = e->name;
    const char* text = e->text.c_str();
    if (name == "string") {
        v->kind = PlistValue::Kind::STRING;
        v->text = text;
    } else if (name == "integer" || name == "real") {
        v->kind = name[0] == 'i' ? PlistValue::Kind::INTEGER : PlistValue::Kind::REAL;
        char* end = nullptr;
        v->number = std::strtod(text, &end);
        // strtod leaves end at the start when it could convert nothing, as for an empty element.
        if (end == text) {
            error = at + "bad number '" + text + "'";
            return nullptr;
        }
        v->text = text;
    } else if (name == "true" || name == "false") {
        v->kind = PlistValue::Kind::BOOLEAN;
        v->number = name[0] == 't' ? 1 : 0;
    } else if (name == "dict") {
        v->kind = PlistValue::Kind::DICT;
        for (std::size_t i = 0; i < e->children.size(); ++i) {
            const XmlElement* k = e->children[i].get();
            if (k->name != "key") {
                error = "line " + std::to_string(k->line) + ": expected <key> in <dict>, found <" + k->name + ">";
                return nullptr;
            }
            // Keys and values must alternate. With three children, the key at index 2 has nothing
            // after it, since 2 + 1 equals the count.
            if (i + 1 == e->children.size()) {
                error = "line " + std::to_string(k->line) + ": key '" + k->text + "' has no value";
                return nullptr;
            }
            // The ++i steps onto the value, and the loop's own step then moves on to the next key.
            auto parsed = parseValue(e->children[++i].get(), depth + 1, error);
            if (!parsed) return nullptr;
            // A repeated key replaces the earlier value, so the last one wins.
            v->dict[k->text] = std::move(parsed);
        }
    } else if (name == "array") {
        v->kind = PlistValue::Kind::ARRAY;
        for (const auto& item : e->children) {
            auto parsed = parseValue(item.get(), depth + 1, error);
            if (!parsed) return nullptr;
            v->array.push_back(std::move(parsed));
        }
    } else {
        error = at + "unknown element <" + name + ">";
        return nullptr;
    }
    return v;
}

}   // namespace

const PlistValue* PlistValue::find(const std::string& key) const {
    if (kind != Kind::DICT) return nullptr;
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : it->second.get();
}

std::unique_ptr<PlistValue> parsePropertyList(const std::string& xml, std::string& error) {
    const std::unique_ptr<XmlElement> root = parseXml(xml, error);
    if (!root) return nullptr;
    // A different root and an empty <plist> both leave top null and share one error.
    const XmlElement* top = root->name == "plist" ? root->firstChild() : nullptr;
    if (!top) {
        error = "no <plist> element with a value";
        return nullptr;
    }
    return parseValue(top, 0, error);
}

}   // namespace eng
