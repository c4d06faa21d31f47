/*
 * Builds a widget tree from a JSON layout, with limits on depth, widget count, text size and
 * animation keys. A Reader walks one document recursively: each widget is created by type, gets
 * its type's own fields, then the common ones, then its children. Animations come last, because
 * their targets are looked up in the finished tree. The first fault is logged, stored for
 * lastFault() and turns the whole result into null, while unknown fields are merely logged.
 * describeLayout() reads a file the same way and prints the tree as text.
 */
#include "engine/ui/LayoutReader.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/DataLimits.h"
#include "engine/core/FileUtils.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/Log.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitAtlasText.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace eng::ui {

namespace {

using json = nlohmann::json;

// Holds the most recent refusal; a later successful read does not clear it.
std::string g_lastFault;

// A layout that cannot be built: logged, and kept for lastFault().
std::nullptr_t refuse(const std::string& text) {
    log("layout", "%s", text.c_str());
    g_lastFault = text;
    // The null pointer type lets a function that returns a widget log and fail in one `return
    // refuse(...)`.
    return nullptr;
}

// Reads one layout document; the first fault stops it and names its place.
class Reader {
public:
    // One Reader serves one document, since its counters start at zero and are not reset by
    // read().
    explicit Reader(std::string origin) : origin_(std::move(origin)) {}

    Widget* read(const std::string& text) {
        json doc;
        std::string place, why;
        if (!parseJsonDocument(text, doc, place, why)) {
            return refuse(origin_ + ":" + place + ": not valid JSON (" + why + "); layout ignored");
        }
        if (!doc.is_object()) return fail("", "the top level must be an object");
        warnUnknown(doc, "", {"root", "animations", "version", "designSize"});
        auto root = doc.find("root");
        // `root` is the one required field at the top level; `animations` may be absent.
        if (root == doc.end()) return fail("", "no \"root\" widget");
        Widget* widget = readWidget(*root, "root", 0);
        if (!widget) return nullptr;
        // Tested once the whole tree is built, because the total is summed while the widgets are
        // read. Many texts that are each acceptable can still fail here together.
        if (textArea_ > limits::LAYOUT_TEXT_AREA) {
            return fail("", "its texts cover " + std::to_string(std::llround(textArea_)) +
                                " square points, more than the " +
                                std::to_string(std::llround(limits::LAYOUT_TEXT_AREA)) + " a layout may draw");
        }
        if (auto animations = doc.find("animations"); animations != doc.end()) {
            // A fault in the animations refuses the whole layout, even though its widgets were
            // read without one.
            if (!readAnimations(*animations, widget)) return nullptr;
        }
        return widget;   // autoreleased, like every widget it holds
    }

private:
    std::nullptr_t fail(const std::string& where, const std::string& what) {
        // The place is left out when empty. With place `root "bg"` the text reads: layout
        // 'menu.json': root "bg": no "type".
        return refuse("layout '" + origin_ + "': " + where + (where.empty() ? "" : ": ") + what);
    }

    // The same as fail() for readers that report success as a bool.
    bool error(const std::string& where, const std::string& what) {
        fail(where, what);
        return false;
    }

    void warnUnknown(const json& object, const std::string& where, std::initializer_list<const char*> known) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            // Logs and carries on, so a misspelt optional field leaves its default in force
            // instead of failing the layout.
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; })) {
                log("layout", "layout '%s': %s: unknown field \"%s\" ignored", origin_.c_str(), where.c_str(),
                    it.key().c_str());
            }
        }
    }

    // Typed field readers: absent fields leave `out` alone and succeed; a field of
    // the wrong type fails the read.
    bool number(const json& o, const char* key, float& out, const std::string& where) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!isUsableNumber(*it)) return badField(where, key, "a number within +-10000000");
        // Read as a double and narrowed to float after the range test.
        out = float(it->get<double>());
        return true;
    }
    bool integer(const json& o, const char* key, int& out, const std::string& where) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        // A value written as 3.0 is a floating-point number to the JSON library and is refused
        // here; 3 is accepted.
        if (!it->is_number_integer()) return badField(where, key, "an integer");
        const auto v = it->get<long long>();
        // The range is symmetric, so -2147483648 is refused as well.
        if (v < -2147483647LL || v > 2147483647LL) return badField(where, key, "a 32-bit integer");
        out = int(v);
        return true;
    }
    bool boolean(const json& o, const char* key, bool& out, const std::string& where) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_boolean()) return badField(where, key, "true or false");
        out = it->get<bool>();
        return true;
    }
    bool string(const json& o, const char* key, std::string& out, const std::string& where) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_string()) return badField(where, key, "a string");
        out = it->get<std::string>();
        return true;
    }
    bool pair(const json& o, const char* key, float& a, float& b, bool& present, const std::string& where) {
        auto it = o.find(key);
        // `present` tells the caller whether to apply the value at all. When the field is absent,
        // `a` and `b` keep what they held, which may be left over from an earlier field.
        present = it != o.end();
        if (!present) return true;
        if (!it->is_array() || it->size() != 2 || !isUsableNumber((*it)[0]) || !isUsableNumber((*it)[1])) {
            return badField(where, key, "[a, b] of two numbers");
        }
        a = float((*it)[0].get<double>());
        b = float((*it)[1].get<double>());
        return true;
    }
    bool colour(const json& o, const char* key, Rgba& out, bool& present, const std::string& where) {
        auto it = o.find(key);
        present = it != o.end();
        if (!present) return true;
        // The size test also keeps the loop below within the four elements of `c`.
        const bool shape = it->is_array() && (it->size() == 3 || it->size() == 4);
        if (!shape) return badField(where, key, "[r, g, b] or [r, g, b, a] of integers 0-255");
        // Alpha starts at 255, so [10, 20, 30] becomes (10, 20, 30, 255).
        int c[4] = {255, 255, 255, 255};
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& v = (*it)[i];
            if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 255) {
                return badField(where, key, "[r, g, b] or [r, g, b, a] of integers 0-255");
            }
            c[i] = v.get<int>();
        }
        // `out` is written after all components have passed, so a bad colour leaves it untouched.
        out = Rgba{uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]), uint8_t(c[3])};
        return true;
    }
    bool badField(const std::string& where, const char* key, const char* expected) {
        return error(where, std::string("\"") + key + "\" must be " + expected);
    }

    // Every text is drawn into a picture of its own: its font size and length are bounded here, its area
    // (and the layout's total) once it is laid out.
    bool drawableText(const std::string& text, float fontSize, const char* key, const std::string& where) {
        // Written as a negated range so that a NaN would be refused too.
        if (!(fontSize > 0 && fontSize <= limits::FONT_SIZE)) {
            return badField(where, "fontSize", "a number above 0 and at most 200");
        }
        // The limit counts bytes, not characters: an accented letter that takes two bytes in UTF-8
        // counts twice.
        if (text.size() > limits::TEXT_BYTES) {
            return error(where, std::string("\"") + key + "\" holds " + std::to_string(text.size()) +
                                    " bytes, more than the " + std::to_string(limits::TEXT_BYTES) + " a text may hold");
        }
        return true;
    }
    void addTextArea(const Label* label) {
        // A widget without a label adds nothing to the total.
        if (!label) return;
        const Size& size = label->getContentSize();
        // A label of 200x50 adds 10000 square points. The sum is kept in double, so small texts
        // still count after large ones.
        textArea_ += double(size.width) * double(size.height);
    }

    // "frame:NAME" names a sprite frame, anything else an image file.
    static void splitImage(const std::string& ref, std::string& name, ImageSource& type) {
        static const std::string prefix = "frame:";
        // The comparison looks at no more than the prefix's length, and a shorter reference simply
        // fails to match. "frame:ok.png" gives the name "ok.png" as a sheet frame; "ok.png" stays
        // an image file.
        if (ref.compare(0, prefix.size(), prefix) == 0) {
            name = ref.substr(prefix.size());
            type = ImageSource::SHEET_FRAME;
        } else {
            name = ref;
            type = ImageSource::IMAGE_FILE;
        }
    }

    bool readImage(const json& o, const char* key, std::string& name, ImageSource& type, const std::string& where) {
        // An absent field leaves this empty, so the caller gets an empty name with the image file
        // type and must decide what no picture means.
        std::string ref;
        if (!string(o, key, ref, where)) return false;
        splitImage(ref, name, type);
        return true;
    }

    Widget* create(const std::string& type) {
        if (type == "Widget") return Widget::create();
        // Two type names lead to the same class.
        if (type == "Panel" || type == "Layout") return Panel::create();
        if (type == "Button") return Button::create();
        if (type == "ImageView") return ImageView::create();
        if (type == "Text") return Text::create();
        if (type == "DigitAtlasText") return DigitAtlasText::create();
        if (type == "LoadingBar") return LoadingBar::create();
        if (type == "ScrollView") return ScrollView::create();
        if (type == "PageView") return PageView::create();
        // readWidget() turns this null into a fault that names the type. A new widget type needs a
        // line here and, if it has fields of its own, a branch in readContent().
        return nullptr;
    }

    Widget* readWidget(const json& o, const std::string& where, int depth) {
        // Bounds the recursion. The root has depth 0, so a widget at exactly the limit is still
        // accepted.
        if (depth > limits::LAYOUT_DEPTH) return fail(where, "widgets nested too deeply");
        // Counted before the entry is checked, across the whole tree and not per parent.
        if (++widgets_ > limits::LAYOUT_WIDGETS) {
            return fail(where,
                        "more than the " + std::to_string(limits::LAYOUT_WIDGETS) + " widgets a layout may hold");
        }
        if (!o.is_object()) return fail(where, "a widget must be an object");
        std::string type, name;
        if (!string(o, "type", type, where) || !string(o, "name", name, where)) return nullptr;
        // The place grows along the path, so faults can be found by name: the first child of a
        // root called "menu" reports as root "menu"/children[0] "close".
        const std::string here = name.empty() ? where : where + " \"" + name + "\"";
        if (type.empty()) return fail(here, "no \"type\"");
        Widget* widget = create(type);
        if (!widget) return fail(here, "unknown widget type \"" + type + "\"");
        widget->setName(name);
        // Own fields come first. readCommon() then sets the size over whatever the loaded content
        // implied, and can measure a Text whose string and font are already in place. Returning
        // null here leaks nothing, since the widget is autoreleased.
        if (!readContent(o, *widget, type, here) || !readCommon(o, *widget, here)) return nullptr;

        // Children are read after the parent's fields, so the parent already has its size when
        // they are added.
        auto children = o.find("children");
        if (children != o.end()) {
            if (!children->is_array()) return fail(here, "\"children\" must be an array");
            auto* pages = dynamic_cast<PageView*>(widget);
            for (std::size_t i = 0; i < children->size(); ++i) {
                Widget* child = readWidget((*children)[i], here + "/children[" + std::to_string(i) + "]", depth + 1);
                // The child has already reported its fault; the null passes up through every level
                // to read().
                if (!child) return nullptr;
                auto* page = dynamic_cast<Panel*>(child);
                // The cast also accepts classes derived from Panel, so the type name is compared
                // to let just plain panels become pages. Other children of a PageView are added as
                // ordinary children.
                if (pages && page && std::string(child->getTypeName()) == "Panel") {
                    pages->addPage(page);
                } else {
                    // The z order and tag were set on the child by its own readCommon() and are
                    // handed on so that adding it keeps them.
                    widget->addChild(child, child->getLocalZOrder(), child->getTag());
                }
            }
        }
        // Set after the children, because the index refers to pages that do not exist before they
        // are added. Without a "page" field it is 0.
        if (auto* pages = dynamic_cast<PageView*>(widget)) {
            int page = 0;
            if (!integer(o, "page", page, here)) return nullptr;
            pages->setCurPageIndex(page);
        }
        return widget;
    }

    bool readCommon(const json& o, Widget& w, const std::string& where) {
        float x = 0, y = 0;
        // Reused for each optional pair below; every pair() call sets it anew.
        bool present = false;
        if (!pair(o, "size", x, y, present, where)) return false;
        if (present) {
            if (x < 0 || y < 0) return badField(where, "size", "[width, height] of numbers >= 0");
            // For a Text the size is the area its string is laid out in, bounded because that area
            // becomes a picture.
            if (auto* text = dynamic_cast<Text*>(&w)) {
                if (x > limits::TEXT_AREA_SIDE || y > limits::TEXT_AREA_SIDE) {
                    return badField(where, "size", "[width, height] of a text area of at most 4096 x 4096");
                }
                text->setTextAreaSize(Size(x, y));
            } else {
                // Turned off first, so that the widget keeps the given size instead of following
                // its content's.
                w.ignoreContentAdaptWithSize(false);
                w.setContentSize(Size(x, y));
            }
        }
        if (!pair(o, "anchor", x, y, present, where)) return false;
        if (present) w.setAnchorPoint(Vec2(x, y));
        if (!pair(o, "position", x, y, present, where)) return false;
        if (present) w.setPosition(Vec2(x, y));
        // Accepts one number for both axes or a pair: 2 scales to (2, 2), [2, 1] doubles the width
        // alone. A value of another kind goes to pair(), which reports it.
        if (auto scale = o.find("scale"); scale != o.end()) {
            if (scale->is_number()) {
                if (!number(o, "scale", x, where)) return false;
                w.setScale(x);
            } else {
                if (!pair(o, "scale", x, y, present, where)) return false;
                w.setScale(x, y);
            }
        }
        // From here on most fields are applied even when absent, with these starting values as the
        // defaults. Colour is the exception and is set when given.
        float rotation = 0, opacity = 255;
        if (!number(o, "rotation", rotation, where) || !number(o, "opacity", opacity, where)) return false;
        if (opacity < 0 || opacity > 255) return badField(where, "opacity", "a number from 0 to 255");
        w.setRotation(rotation);
        // The fraction is cut off: 127.9 becomes 127. The range test above is what makes the
        // narrowing valid.
        w.setOpacity(uint8_t(opacity));
        Rgba color;
        if (!colour(o, "color", color, present, where)) return false;
        // A fourth colour component is accepted but not used here; transparency comes from
        // "opacity".
        if (present) w.setColor(Rgb{color.r, color.g, color.b});
        int tag = Node::INVALID_TAG, z = 0;
        if (!integer(o, "tag", tag, where) || !integer(o, "zOrder", z, where)) return false;
        w.setTag(tag);
        w.setLocalZOrder(z);
        // Touch starts from the widget's current setting, so a type that enables it at creation
        // keeps it unless the layout says otherwise. The other flags have fixed defaults.
        bool visible = true, touch = w.isTouchEnabled(), enabled = true, bright = true, swallow = true;
        if (!boolean(o, "visible", visible, where) || !boolean(o, "touchEnabled", touch, where) ||
            !boolean(o, "enabled", enabled, where) || !boolean(o, "bright", bright, where) ||
            !boolean(o, "swallowTouches", swallow, where)) {
            return false;
        }
        w.setVisible(visible);
        w.setTouchEnabled(touch);
        w.setEnabled(enabled);
        w.setBright(bright);
        w.setSwallowTouches(swallow);
        // Measured at the very end, when string, font and text area are all set and the label has
        // its final size.
        if (auto* text = dynamic_cast<Text*>(&w)) addTextArea(text->getRenderer());
        return true;
    }

    bool readContent(const json& o, Widget& w, const std::string& type, const std::string& where) {
        // The fields common to every type. Each branch below adds its own names, and the check at
        // the end compares the object against the full list, so a new field must be added here or
        // in its branch or it will be logged as unknown.
        std::vector<const char*> known = {"type",    "name",     "tag",     "position",       "anchor",  "size",
                                          "scale",   "rotation", "opacity", "color",          "visible", "touchEnabled",
                                          "enabled", "bright",   "zOrder",  "swallowTouches", "children"};
        std::string file;
        ImageSource res = ImageSource::IMAGE_FILE;
        // The chain picks at most one of the content types. The tests for Panel, ScrollView and
        // PageView further down stand apart, so one widget can pass several of them.
        if (auto* button = dynamic_cast<Button*>(&w)) {
            known.insert(known.end(),
                         {"normal", "pressed", "disabled", "title", "font", "fontSize", "titleColor", "pressedZoom"});
            for (const char* key : {"normal", "pressed", "disabled"}) {
                if (!readImage(o, key, file, res, where)) return false;
                // An absent picture is skipped, which leaves that button state as it was created.
                if (file.empty()) continue;
                // The first letters n, p and d are enough to tell the three keys apart; a further
                // key would need a letter of its own.
                if (key[0] == 'n') button->loadTextureNormal(file, res);
                if (key[0] == 'p') button->loadTexturePressed(file, res);
                if (key[0] == 'd') button->loadTextureDisabled(file, res);
                file.clear();
            }
            std::string title, font;
            // Starts from the button's own font size, so drawableText() tests the size that will
            // really be used even when the field is absent.
            float size = button->getTitleFontSize();
            bool zoom = false, present = false;
            Rgba color;
            if (!string(o, "title", title, where) || !string(o, "font", font, where) ||
                !number(o, "fontSize", size, where) || !boolean(o, "pressedZoom", zoom, where) ||
                !colour(o, "titleColor", color, present, where)) {
                return false;
            }
            // Checked before any title setter runs, so a refused size or text never reaches the
            // label.
            if (!drawableText(title, size, "title", where)) return false;
            button->setTitleFontName(font);
            button->setTitleFontSize(size);
            button->setTitleText(title);
            // Measured after the font, size and text are set, because the area depends on all
            // three.
            addTextArea(button->getTitleRenderer());
            if (present) button->setTitleColor(Rgb{color.r, color.g, color.b});
            button->setPressedActionEnabled(zoom);
        } else if (auto* image = dynamic_cast<ImageView*>(&w)) {
            known.insert(known.end(), {"image", "flipX", "flipY"});
            bool flipX = false, flipY = false;
            if (!readImage(o, "image", file, res, where) || !boolean(o, "flipX", flipX, where) ||
                !boolean(o, "flipY", flipY, where)) {
                return false;
            }
            image->setFlippedX(flipX);
            image->setFlippedY(flipY);
            // Without an "image" field the name is empty and loadTexture() returns at once,
            // leaving the view without a picture.
            image->loadTexture(file, res);
        } else if (auto* text = dynamic_cast<Text*>(&w)) {
            known.insert(known.end(), {"text", "font", "fontSize", "textColor", "hAlign", "vAlign"});
            // Absent alignments mean left and top.
            std::string str, font, h = "left", v = "top";
            float size = text->getFontSize();
            bool present = false;
            Rgba color;
            if (!string(o, "text", str, where) || !string(o, "font", font, where) ||
                !number(o, "fontSize", size, where) || !colour(o, "textColor", color, present, where) ||
                !string(o, "hAlign", h, where) || !string(o, "vAlign", v, where)) {
                return false;
            }
            // Both words are checked before use, because the conditionals below treat whatever is
            // not matched as right or bottom.
            if (h != "left" && h != "center" && h != "right") return badField(where, "hAlign", "left, center or right");
            if (v != "top" && v != "center" && v != "bottom") return badField(where, "vAlign", "top, center or bottom");
            text->setFontName(font);
            text->setFontSize(size);
            text->setTextHorizontalAlignment(h == "left"     ? TextHAlign::LEFT
                                             : h == "center" ? TextHAlign::CENTER
                                                             : TextHAlign::RIGHT);
            text->setTextVerticalAlignment(v == "top"      ? TextVAlign::TOP
                                           : v == "center" ? TextVAlign::CENTER
                                                           : TextVAlign::BOTTOM);
            // Checked before setString(), so a text over the limit is not handed to the widget.
            // Its area is added later by readCommon(), once the text area size is known.
            if (!drawableText(str, size, "text", where)) return false;
            if (present) text->setTextColor(color);
            text->setString(str);
        } else if (auto* atlas = dynamic_cast<DigitAtlasText*>(&w)) {
            known.insert(known.end(), {"text", "charMap", "itemWidth", "itemHeight", "startChar"});
            std::string str, map, start = "0";
            // The zeros make absent item sizes fail the test for positive values below.
            int iw = 0, ih = 0;
            if (!string(o, "text", str, where) || !string(o, "charMap", map, where) ||
                !integer(o, "itemWidth", iw, where) || !integer(o, "itemHeight", ih, where) ||
                !string(o, "startChar", start, where)) {
                return false;
            }
            if (map.empty()) return error(where, "a DigitAtlasText needs a \"charMap\"");
            if (iw <= 0 || ih <= 0)
                return error(where, "a DigitAtlasText needs a positive \"itemWidth\" and \"itemHeight\"");
            // The length is in bytes, so a character that UTF-8 stores in several bytes is
            // refused.
            if (start.size() != 1) return badField(where, "startChar", "one character");
            atlas->setProperty(str, map, iw, ih, start);
        } else if (auto* bar = dynamic_cast<LoadingBar*>(&w)) {
            known.insert(known.end(), {"image", "percent", "direction"});
            // Without these fields the bar is full and its direction is left.
            float percent = 100;
            std::string direction = "left";
            if (!readImage(o, "image", file, res, where) || !number(o, "percent", percent, where) ||
                !string(o, "direction", direction, where)) {
                return false;
            }
            // With the word checked here, the conditional below can take everything but "left" as
            // right.
            if (direction != "left" && direction != "right") return badField(where, "direction", "left or right");
            bar->loadTexture(file, res);
            bar->setDirection(direction == "left" ? LoadingBar::Direction::LEFT : LoadingBar::Direction::RIGHT);
            bar->setPercent(percent);
        }
        if (auto* panel = dynamic_cast<Panel*>(&w)) {
            known.insert(known.end(), {"backgroundColor", "backgroundOpacity", "backgroundImage", "clipping"});
            Rgba color;
            // Clipping keeps the widget's own setting when the field is absent.
            bool present = false, clipping = panel->isClippingEnabled();
            float opacity = 255;
            if (!colour(o, "backgroundColor", color, present, where) ||
                !number(o, "backgroundOpacity", opacity, where) || !readImage(o, "backgroundImage", file, res, where) ||
                !boolean(o, "clipping", clipping, where)) {
                return false;
            }
            if (opacity < 0 || opacity > 255) return badField(where, "backgroundOpacity", "a number from 0 to 255");
            if (present) panel->setBackGroundColor(Rgb{color.r, color.g, color.b});
            panel->setBackGroundColorOpacity(uint8_t(opacity));
            // An empty name is not passed on, as an absent field is no request to change the
            // background.
            if (!file.empty()) panel->setBackGroundImage(file, res);
            panel->setClippingEnabled(clipping);
        }
        if (auto* scroll = dynamic_cast<ScrollView*>(&w)) {
            known.insert(known.end(), {"direction", "innerSize", "bounce", "inertia"});
            std::string direction = "vertical";
            // By default a scroll view has inertia but does not bounce, and it scrolls vertically.
            bool bounce = false, inertia = true, present = false;
            float iw = 0, ih = 0;
            if (!string(o, "direction", direction, where) || !boolean(o, "bounce", bounce, where) ||
                !boolean(o, "inertia", inertia, where) || !pair(o, "innerSize", iw, ih, present, where)) {
                return false;
            }
            using D = ScrollView::Direction;
            // Not being one of the four words ends the read, so the view never gets an
            // unrecognised direction.
            if (direction == "vertical")
                scroll->setDirection(D::VERTICAL);
            else if (direction == "horizontal")
                scroll->setDirection(D::HORIZONTAL);
            else if (direction == "both")
                scroll->setDirection(D::BOTH);
            else if (direction == "none")
                scroll->setDirection(D::NONE);
            else
                return badField(where, "direction", "vertical, horizontal, both or none");
            scroll->setBounceEnabled(bounce);
            scroll->setInertiaScrollEnabled(inertia);
            // The view's own size comes with the common fields; apply it first.
            float w0 = 0, h0 = 0;
            bool sized = false;
            if (!pair(o, "size", w0, h0, sized, where)) return false;
            // Negative values are raised to 0 for the moment; readCommon() reads the same field
            // right afterwards and refuses them with a proper message.
            if (sized) scroll->setContentSize(Size(std::max(0.f, w0), std::max(0.f, h0)));
            // The inner size is set after the view's own size, and when the field is absent it is
            // left as the view has it.
            if (present) scroll->setInnerContainerSize(Size(iw, ih));
        }
        // Its value is read by readWidget() once the pages exist; here the name just has to count
        // as known.
        if (dynamic_cast<PageView*>(&w)) known.push_back("page");
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; })) {
                log("layout", "layout '%s': %s: unknown field \"%s\" for a %s ignored", origin_.c_str(), where.c_str(),
                    it.key().c_str(), type.c_str());
            }
        }
        return true;
    }

    bool readAnimations(const json& animations, Widget* root) {
        if (!animations.is_object()) return error("animations", "must be an object of named animations");
        // Filled completely before it is attached to the root, so a fault in a later timeline
        // leaves no partial set behind. Being shared, it also stays alive for a running playback.
        auto set = std::make_shared<LayoutAnimationSet>();
        for (auto it = animations.begin(); it != animations.end(); ++it) {
            const std::string where = "animations/" + it.key();
            if (!it->is_array()) return error(where, "must be an array of timelines");
            LayoutAnimation animation;
            animation.name = it.key();
            for (std::size_t i = 0; i < it->size(); ++i) {
                // An empty array of timelines is accepted and gives an animation of length 0
                // without tracks.
                if (!readTimeline((*it)[i], where + "[" + std::to_string(i) + "]", animation, root)) return false;
            }
            set->add(std::move(animation));
        }
        root->setLayoutAnimations(set);
        return true;
    }

    bool readTimeline(const json& o, const std::string& where, LayoutAnimation& animation, Widget* root) {
        if (!o.is_object()) return error(where, "a timeline must be an object");
        warnUnknown(o, where, {"target", "keys"});
        std::string target;
        if (!string(o, "target", target, where)) return false;
        // A missing target is no fault: playLayoutAnimation() looks the path up again and skips
        // the track if it is still not there.
        if (!root->getChildByPath(target)) {
            log("layout", "layout '%s': %s: no widget \"%s\"; its timeline will do nothing", origin_.c_str(),
                where.c_str(), target.c_str());
        }
        auto keys = o.find("keys");
        if (keys == o.end() || !keys->is_array() || keys->empty())
            return error(where, "needs a non-empty \"keys\" array");
        // One timeline is split into a track per property, with the index matching `properties`. A
        // key is added just to the tracks it mentions. With positions at 0 s and 2 s and an
        // opacity key at 1 s, the position track has two keys and blends straight across the one
        // at 1 s.
        LayoutTrack tracks[5];
        const LayoutProperty properties[5] = {LayoutProperty::POSITION, LayoutProperty::SCALE, LayoutProperty::ROTATION,
                                              LayoutProperty::OPACITY, LayoutProperty::VISIBLE};
        // Below any valid time, so the first key passes the order test.
        float last = -1;
        for (std::size_t i = 0; i < keys->size(); ++i) {
            const json& k = (*keys)[i];
            const std::string at = where + "/keys[" + std::to_string(i) + "]";
            // Counts the keys of all animations in the layout together.
            if (++animationKeys_ > limits::LAYOUT_ANIMATION_KEYS) {
                return error(at, "more than the " + std::to_string(limits::LAYOUT_ANIMATION_KEYS) +
                                     " animation keys a layout may hold");
            }
            if (!k.is_object()) return error(at, "a key must be an object");
            warnUnknown(k, at, {"time", "position", "scale", "rotation", "opacity", "visible", "curve"});
            // Stays at -1 when "time" is absent, which the range test then refuses.
            float time = -1;
            if (!number(k, "time", time, at)) return false;
            if (time < 0 || time > 3600) return error(at, "needs a \"time\" in seconds, 0 or more");
            // Equal times are allowed. The order matters because LayoutTrack::valueAt() searches
            // the keys by halves.
            if (time < last) return error(at, "keys must be in time order");
            last = time;
            std::string curve = "linear";
            if (!string(k, "curve", curve, at)) return false;
            if (curve != "linear" && curve != "stepped") return badField(at, "curve", "linear or stepped");
            // Applies to every property this key sets.
            const bool stepped = curve == "stepped";
            float a = 0, b = 0;
            bool present = false;
            if (!pair(k, "position", a, b, present, at)) return false;
            if (present) tracks[0].keys.push_back({time, a, b, stepped});
            if (auto s = k.find("scale"); s != k.end()) {
                if (s->is_number()) {
                    if (!number(k, "scale", a, at)) return false;
                    // One number scales both axes, as in readCommon().
                    b = a;
                } else if (!pair(k, "scale", a, b, present, at)) {
                    return false;
                }
                tracks[1].keys.push_back({time, a, b, stepped});
            }
            if (k.contains("rotation")) {
                if (!number(k, "rotation", a, at)) return false;
                tracks[2].keys.push_back({time, a, 0, stepped});
            }
            if (k.contains("opacity")) {
                if (!number(k, "opacity", a, at)) return false;
                // Checked here so that a wrong value is reported with its place; apply() would
                // otherwise clamp it silently.
                if (a < 0 || a > 255) return badField(at, "opacity", "a number from 0 to 255");
                tracks[3].keys.push_back({time, a, 0, stepped});
            }
            if (k.contains("visible")) {
                bool visible = true;
                if (!boolean(k, "visible", visible, at)) return false;
                // Stored as 1 or 0 and always stepped, since there is nothing between shown and
                // hidden.
                tracks[4].keys.push_back({time, visible ? 1.f : 0.f, 0, true});
            }
            // Grows over all timelines of the animation. A key that sets no property still counts,
            // so one holding just a time of 5 makes the animation last at least 5 s.
            animation.duration = std::max(animation.duration, time);
        }
        for (int p = 0; p < 5; ++p) {
            // Properties that no key mentions get no track, which keeps the rule that a track has
            // at least one key.
            if (tracks[p].keys.empty()) continue;
            tracks[p].target = target;
            tracks[p].property = properties[p];
            animation.tracks.push_back(std::move(tracks[p]));
        }
        return true;
    }

    std::string origin_;
    // These totals cover the whole document, so they are members and not arguments of the
    // recursion.
    int widgets_ = 0;
    int animationKeys_ = 0;
    double textArea_ = 0;   // square points of every text's picture
};

void describeWidget(const Widget& w, int depth, std::string& out) {
    char line[512];
    const Vec2& p = w.getPosition();
    const Size& s = w.getContentSize();
    // The width argument with an empty string prints two spaces per level. A button at depth 1
    // gives `  Button "close" tag=3 pos=(10,20) size=(64,32)`, with " hidden" added when it is
    // invisible.
    std::snprintf(line, sizeof line, "%*s%s \"%s\" tag=%d pos=(%g,%g) size=(%g,%g)%s\n", depth * 2, "", w.getTypeName(),
                  w.getName().c_str(), w.getTag(), double(p.x), double(p.y), double(s.width), double(s.height),
                  w.isVisible() ? "" : " hidden");
    out += line;
    // Asks for the child container instead of using the widget's own list, then goes down in
    // order, parent before children. Nodes that are not widgets are skipped along with what they
    // hold.
    for (Node* child : w.getChildContainer()->getChildren()) {
        if (auto* widget = dynamic_cast<const Widget*>(child)) describeWidget(*widget, depth + 1, out);
    }
}

}   // namespace

Widget* LayoutReader::createWidget(const std::string& file) {
    std::string text, fault;
    // The size limit is passed to the file read itself, and `fault` carries the reason into the
    // message.
    if (!FileUtils::getInstance().readDataFile(file, limits::TEXT_FILE_BYTES, text, fault)) {
        return refuse("layout '" + file + "': file " + fault + "; layout ignored");
    }
    // Caught here to give a clearer message than the JSON parser's complaint about empty input.
    if (text.empty()) return refuse("layout '" + file + "': file is empty; layout ignored");
    return createWidgetFromString(text, file);
}

Widget* LayoutReader::createWidgetFromString(const std::string& json, const std::string& origin) {
    try {
        // The Reader is a temporary and ends with this statement; the widgets outlive it because
        // they are autoreleased.
        return Reader(origin).read(json);
    } catch (const std::exception& e) {   // nothing may escape the engine's API
        // An exception becomes a refusal like any other: logged, kept for lastFault(), and
        // answered with null.
        return refuse("layout '" + origin + "': " + e.what());
    }
}

const std::string& LayoutReader::lastFault() {
    return g_lastFault;
}

std::string describeLayout(const std::string& file) {
    // The tree is autoreleased, so nothing is released here. On failure the empty result says no
    // more than that; the reason is in lastFault().
    Widget* root = LayoutReader::createWidget(file);
    if (!root) return "";
    std::string out = file + "\n";
    describeWidget(*root, 0, out);
    const auto& animations = root->getLayoutAnimations();
    // A layout without the field has no set, while an empty "animations" object gives an empty
    // one; both print the same line.
    if (!animations || animations->all().empty()) {
        out += "animations: none\n";
        return out;
    }
    out += "animations:\n";
    for (const LayoutAnimation& a : animations->all()) {
        // A widget has one track per animated property, so the set lists it once, in sorted order.
        // Tracks on "bg/close" for position and opacity plus one on the root give "(root),
        // bg/close".
        std::set<std::string> targets;
        for (const LayoutTrack& t : a.tracks) targets.insert(t.target.empty() ? "(root)" : t.target);
        std::string list;
        for (const auto& t : targets) list += (list.empty() ? "" : ", ") + t;
        char line[128];
        std::snprintf(line, sizeof line, "  %s %.2f s: ", a.name.c_str(), double(a.duration));
        out += line + list + "\n";
    }
    return out;
}

}   // namespace eng::ui
