/*
 * Parses XML text into a tree of XmlElement in one forward pass by recursive descent. parseXml()
 * runs a Parser whose document() handles the prolog and the single root, while element() calls
 * itself for each child. All steps share the position pos_ and the line count line_, so code that
 * skips text which may hold line breaks must go through advanceTo() or count them itself. The
 * first failure is written to the error text and a null result then travels up through every
 * level.
 */
#include "engine/core/XmlDocument.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

// Bounds the recursion of element(), and with it the stack a document can use. The root is depth
// 0, so 65 levels pass.
constexpr int MAX_DEPTH = 64;

// Bytes from 0x80 up are accepted so that UTF-8 names pass whole. The cast matters because
// isalnum() is undefined for negative values.
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Writes one to four bytes by size of code point: 0xE9 becomes C3 A9. The caller keeps cp within
// 0x10FFFF.
void appendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

class Parser {
public:
    Parser(const std::string& text, std::string& error) : s_(text), error_(error) {}

    std::unique_ptr<XmlElement> document() {
        std::unique_ptr<XmlElement> root;
        while (skipSpace(), pos_ < s_.size()) {
            // The longer openings are tested first: a comment also starts with "<!", and all of
            // these start with '<'.
            if (startsWith("<?")) {
                if (!skipPast("?>")) return fail("unterminated processing instruction");
            } else if (startsWith("<!--")) {
                if (!skipPast("-->")) return fail("unterminated comment");
            } else if (startsWith("<!")) {
                if (!skipDoctype()) return fail("unterminated declaration");
            } else if (s_[pos_] == '<') {
                if (root) return fail("a second root element");
                root = element(0);
                if (!root) return nullptr;
            } else {
                return fail("text outside the root element");
            }
        }
        if (!root) return fail("no root element");
        return root;
    }

private:
    // Starts with pos_ on '<' and, on success, leaves it just past the element's end. A null
    // return means the error is already recorded.
    std::unique_ptr<XmlElement> element(int depth) {
        if (depth > MAX_DEPTH) return fail("nested too deeply");
        auto e = std::make_unique<XmlElement>();
        e->line = line_;
        ++pos_;   // '<'
        e->name = name();
        if (e->name.empty()) return fail("expected an element name");
        // Attributes are read past: nothing we read uses them.
        while (pos_ < s_.size() && s_[pos_] != '>' && !startsWith("/>")) {
            const char c = s_[pos_];
            // A quoted value is passed as a whole, so the '>' in a="x>y" does not end the tag.
            if (c == '"' || c == '\'') {
                const std::size_t end = s_.find(c, pos_ + 1);
                if (end == std::string::npos) return fail("unterminated attribute value");
                advanceTo(end + 1);
            } else {
                advanceTo(pos_ + 1);
            }
        }
        if (pos_ >= s_.size()) return fail("unterminated start tag <" + e->name + ">");
        if (startsWith("/>")) {
            pos_ += 2;
            return e;
        }
        ++pos_;   // '>'
        for (;;) {
            if (pos_ >= s_.size()) return fail("<" + e->name + "> is not closed");
            if (startsWith("</")) {
                pos_ += 2;
                const std::string closing = name();
                skipSpace();
                if (closing != e->name || pos_ >= s_.size() || s_[pos_] != '>') {
                    // Told where the unclosed element starts: that is where the fault usually is.
                    return fail("<" + e->name + "> is closed by </" + closing + "> on line " + std::to_string(line_),
                                e->line);
                }
                ++pos_;
                // An element with children keeps no text, which drops the indentation between
                // them.
                if (!e->children.empty()) e->text.clear();
                return e;
            }
            if (startsWith("<!--")) {
                if (!skipPast("-->")) return fail("unterminated comment");
            } else if (startsWith("<![CDATA[")) {
                const std::size_t end = s_.find("]]>", pos_);
                if (end == std::string::npos) return fail("unterminated CDATA section");
                // 9 is the length of the opening "<![CDATA[". The content is copied as it stands,
                // without decoding entities.
                e->text.append(s_, pos_ + 9, end - pos_ - 9);
                advanceTo(end + 3);
            } else if (s_[pos_] == '<') {
                auto child = element(depth + 1);
                if (!child) return nullptr;
                e->children.push_back(std::move(child));
            } else if (s_[pos_] == '&') {
                if (!entity(e->text)) return nullptr;
            } else {
                if (s_[pos_] == '\n') ++line_;
                e->text += s_[pos_++];
            }
        }
    }

    bool entity(std::string& out) {
        const std::size_t end = s_.find(';', pos_);
        // The distance limit stops a stray '&' from pairing with a far-off ';'. The longest valid
        // code point, "&#x10FFFF;", spans 9. Comparing fail()'s null with nullptr yields false.
        if (end == std::string::npos || end - pos_ > 12) return fail("bad entity") != nullptr;
        const std::string ref = s_.substr(pos_ + 1, end - pos_ - 1);
        static const struct {
            const char* name;
            char c;
        } named[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        bool known = false;
        for (const auto& n : named) {
            if (ref == n.name) {
                out += n.c;
                known = true;
            }
        }
        // "&#233;" and "&#xE9;" give the same character. The digits must reach the end of the
        // reference, and a result of 0 is refused, which also covers "&#x;" with no digits.
        if (!known && ref.size() > 1 && ref[0] == '#') {
            const bool hex = ref[1] == 'x';
            char* stop = nullptr;
            const unsigned long cp = std::strtoul(ref.c_str() + (hex ? 2 : 1), &stop, hex ? 16 : 10);
            if (*stop == '\0' && cp > 0 && cp <= 0x10FFFF) {
                appendUtf8(out, cp);
                known = true;
            }
        }
        if (!known) return fail("unknown entity &" + ref + ";") != nullptr;
        pos_ = end + 1;
        return true;
    }

    // Returns an empty string, without moving, when no name character is at pos_; the callers
    // decide whether that is an error.
    std::string name() {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && isNameChar(s_[pos_])) ++pos_;
        return s_.substr(start, pos_ - start);
    }

    bool skipDoctype() {
        // A doctype may hold an internal subset in brackets.
        int brackets = 0;
        // A '>' inside the brackets closes an inner declaration, not the doctype, so only one
        // outside them ends the skip.
        for (; pos_ < s_.size(); advanceTo(pos_ + 1)) {
            const char c = s_[pos_];
            if (c == '[') ++brackets;
            if (c == ']') --brackets;
            if (c == '>' && brackets <= 0) {
                ++pos_;
                return true;
            }
        }
        return false;
    }

    // compare() throws when pos_ is beyond the end, so pos_ must not pass s_.size(); advanceTo()
    // stops there.
    bool startsWith(const char* prefix) const { return s_.compare(pos_, std::strlen(prefix), prefix) == 0; }

    bool skipPast(const char* terminator) {
        const std::size_t end = s_.find(terminator, pos_);
        if (end == std::string::npos) return false;
        advanceTo(end + std::strlen(terminator));
        return true;
    }

    void skipSpace() {
        while (pos_ < s_.size() && std::strchr(" \t\r\n", s_[pos_])) advanceTo(pos_ + 1);
    }

    // Moves forward, counting the lines passed.
    void advanceTo(std::size_t to) {
        for (; pos_ < to && pos_ < s_.size(); ++pos_) {
            if (s_[pos_] == '\n') ++line_;
        }
    }

    std::nullptr_t fail(const std::string& reason, int line = 0) {
        if (error_.empty()) error_ = "line " + std::to_string(line ? line : line_) + ": XML error: " + reason;
        return nullptr;
    }

    const std::string& s_;
    std::string& error_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}   // namespace

// Looks at direct children only, in document order. An empty name takes the first child whatever
// it is called; the tree keeps ownership of the result.
const XmlElement* XmlElement::firstChild(const std::string& childName) const {
    for (const auto& c : children) {
        if (childName.empty() || c->name == childName) return c.get();
    }
    return nullptr;
}

std::unique_ptr<XmlElement> parseXml(const std::string& text, std::string& error) {
    // Needed because fail() writes only into an empty string: an old message would hide the new
    // one.
    error.clear();
    return Parser(text, error).document();
}

}   // namespace eng
