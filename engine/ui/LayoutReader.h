#pragma once
// Builds a widget tree from a JSON layout file (docs/formats.md, "Layouts"):
// the root widget, its children, and the file's named layout animations,
// which playLayoutAnimation() then plays on the root.
#include <string>

namespace eng::ui {

class Widget;

class LayoutReader {
public:
    // An autoreleased root widget; null, with a log line naming the file and the
    // place of the fault, when the file is missing or broken.
    static Widget* createWidget(const std::string& file);
    // The same from text already in memory; `origin` names it in log lines.
    static Widget* createWidgetFromString(const std::string& json, const std::string& origin);
    // The log line of the last layout that could not be built ("" before any).
    static const std::string& lastFault();
};

// A readable outline of a layout file: one line per widget (type, name, tag,
// position, size), indented by depth, then its animations. "" when broken.
std::string describeLayout(const std::string& file);

}   // namespace eng::ui
