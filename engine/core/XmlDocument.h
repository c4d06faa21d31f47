#pragma once
// A small XML reader for the documents the engine reads (property-list sprite
// sheets): elements, attributes skipped, text with the standard entities,
// comments, CDATA, the prolog and a doctype. No namespaces, no DTD expansion.
// Written here because both the desktop and the browser build must compile it.
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct XmlElement {
    std::string name;
    std::string text;   // character data directly inside, entities decoded
    int line = 0;       // where the start tag is
    std::vector<std::unique_ptr<XmlElement>> children;

    const XmlElement* firstChild(const std::string& childName = "") const;
};

// The document's root element; null with "line N: reason" in `error` when the
// text is not well formed.
std::unique_ptr<XmlElement> parseXml(const std::string& text, std::string& error);

}   // namespace eng
