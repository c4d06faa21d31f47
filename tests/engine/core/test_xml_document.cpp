/*
 * Feeds XML text to parseXml and checks the tree it returns or the error it reports. A good
 * document gives a root that owns its children, each with name, text and starting line. A bad one
 * gives null and a message that begins with the line of the fault.
 */
#include <gtest/gtest.h>

#include "engine/core/XmlDocument.h"

namespace {

TEST(XmlDocument, ReadsElementsTextAndLinesPastPrologCommentsAndDoctype) {
    // The quoted > in note must not end the tag, and the two character references, one decimal and
    // one hexadecimal, must come out as UTF-8.
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<!-- made by hand -->\n"
        "<plist version=\"1.0\" note='a > b'>\n"
        "  <string>a &lt;b&gt; &amp; &#20013;&#x6587;</string>\n"
        "  <string><![CDATA[<raw> & kept]]></string>\n"
        "  <true/>\n"
        "</plist>\n";
    std::string error;
    auto root = eng::parseXml(text, error);
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(root->name, "plist");
    EXPECT_EQ(root->line, 4);
    // Three children only: the line breaks and indentation between elements make no nodes.
    ASSERT_EQ(root->children.size(), 3u);
    EXPECT_EQ(root->children[0]->text, "a <b> & 中文");
    EXPECT_EQ(root->children[0]->line, 5);
    EXPECT_EQ(root->children[1]->text, "<raw> & kept");
    EXPECT_EQ(root->children[2]->name, "true");
    EXPECT_TRUE(root->children[2]->children.empty());
    EXPECT_EQ(root->firstChild("true"), root->children[2].get());
}

TEST(XmlDocument, RefusesBrokenDocumentsWithTheLineOfTheFault) {
    // The message is compared whole. An element left open is reported at the line where it starts,
    // and with several open the innermost is named, as <b> in the second and third cases.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "line 1: XML error: no root element"},
        {"<a>\n<b>\n</a>", "line 2: XML error: <b> is closed by </a> on line 3"},
        {"<a>\n<b>", "line 2: XML error: <b> is not closed"},
        {"<a>&nbsp;</a>", "line 1: XML error: unknown entity &nbsp;"},
        {"<a>\n</a>\n<b/>", "line 3: XML error: a second root element"},
        {"<a x=\"1></a>", "line 1: XML error: unterminated attribute value"},
        {"text", "line 1: XML error: text outside the root element"},
        {"<a><!-- no end</a>", "line 1: XML error: unterminated comment"},
        {"<>", "line 1: XML error: expected an element name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(eng::parseXml(c.text, error), nullptr);
        EXPECT_EQ(error, c.error);
    }
}

TEST(XmlDocument, DeepNestingIsRefusedNotACrash) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "<a>";
    std::string error;
    EXPECT_EQ(eng::parseXml(text, error), nullptr);
    // Nothing is closed here, so this message, rather than one about an unclosed element, shows
    // that the depth is checked on the way down.
    EXPECT_NE(error.find("nested too deeply"), std::string::npos);
}

}   // namespace
