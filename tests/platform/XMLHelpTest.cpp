/*
 * Checks the XML helpers on small documents and strings: finding child elements by name, removing
 * or detecting characters that XML reserves, escaping, and reading booleans. Removal and
 * validation share one table because their answers depend on each other. Escaping is tested by a
 * round trip, in which the escaped text goes into an attribute, tinyxml2 parses it, and the value
 * must equal the text at the start.
 */
#include <gtest/gtest.h>

#include <tinyxml2.h>

#include "engine/base/LogCapture.h"
#include "platform/CVXMLHelp.h"

namespace {

TEST(CVXMLHelp, ElementsForNameSkipsOtherNames) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse("<wordLists><wordList name=\"A\"><word name=\"un\"/><other/><word name=\"deux\"/>"
                        "<currentWordList/></wordList><wordList name=\"B\"/></wordLists>"),
              tinyxml2::XML_SUCCESS);
    tinyxml2::XMLElement* root = doc.RootElement();
    const auto lists = CVXMLHelp::elementsForName(root, "wordList");
    ASSERT_EQ(lists.size(), 2u);
    // An element of another name sits between the two words, so the search has to go on past it
    // and keep the document order.
    const auto words = CVXMLHelp::elementsForName(lists[0], "word");
    ASSERT_EQ(words.size(), 2u);
    EXPECT_STREQ(words[0]->Attribute("name"), "un");
    EXPECT_STREQ(words[1]->Attribute("name"), "deux");
    EXPECT_TRUE(CVXMLHelp::elementsForName(lists[1], "word").empty());

    engine::LogCapture log;
    // A null parent gives an empty list and a line in the log, so callers can loop over the result
    // without a check of their own.
    EXPECT_TRUE(CVXMLHelp::elementsForName(nullptr, "word").empty());
    EXPECT_TRUE(log.contains("\n## CVERROR::CVXMLHelp::elementsForName"));
}

TEST(CVXMLHelp, ForbiddenCharacters) {
    // The two result columns belong to the flag of the calls below: strict for false,
    // withApostrophe for true, which lets the apostrophe stay.
    struct Case { std::string in; std::string strict; std::string withApostrophe; };
    const std::vector<Case> cases = {
        {"Zoé d'Arc", "Zoé dArc", "Zoé d'Arc"},
        {"a\"b&c<d>e", "abcde", "abcde"},
        {"\"'&<>", "", "'"},
        {"ああ été  x", "ああ été  x", "ああ été  x"},
        {"u\xCC\x80<", "u\xCC\x80", "u\xCC\x80"},  // the combining mark stays after its letter
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CVXMLHelp::removeForbiddenXMLCharacters(c.in, false), c.strict) << c.in;
        EXPECT_EQ(CVXMLHelp::removeForbiddenXMLCharacters(c.in, true), c.withApostrophe) << c.in;
        // A text is valid exactly when removal would leave it unchanged, so the expected answer is
        // worked out from the table. The name with d'Arc is invalid with false and valid with
        // true.
        EXPECT_EQ(CVXMLHelp::validateForXML(c.in, false), c.in == c.strict) << c.in;
        EXPECT_EQ(CVXMLHelp::validateForXML(c.in, true), c.in == c.withApostrophe) << c.in;
    }
    EXPECT_FALSE(CVXMLHelp::validateForXML("abc<", true));
    EXPECT_TRUE(CVXMLHelp::validateForXML("l'eau", true));
}

TEST(CVXMLHelp, EscapedTextReadsBackUnchanged) {
    const std::string name = "Tom & \"Jerry\" <l'ami>";
    const std::string escaped = CVXMLHelp::escapeForXML(name);
    // Each ampersand of the input is escaped once; those that the other replacements bring in must
    // not be escaped again.
    EXPECT_EQ(escaped, "Tom &amp; &quot;Jerry&quot; &lt;l&apos;ami&gt;");
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(("<User name=\"" + escaped + "\"/>").c_str()), tinyxml2::XML_SUCCESS);
    EXPECT_EQ(std::string(doc.RootElement()->Attribute("name")), name);
    EXPECT_EQ(CVXMLHelp::escapeForXML("été あ"), "été あ");

    // Line ends too, as the app's readers parse (white space kept): a reader
    // turns a raw carriage return into a line feed.
    for (const std::string text : {"a\rb", "a\r\nb", "a\nb", "a\tb"}) {
        // The first argument turns on entity processing, without which the references written by
        // the escaping would come back as plain text.
        tinyxml2::XMLDocument kept(true, tinyxml2::PRESERVE_WHITESPACE);
        const std::string xml = "<User name=\"" + CVXMLHelp::escapeForXML(text) + "\"/>";
        ASSERT_EQ(kept.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
        EXPECT_EQ(std::string(kept.RootElement()->Attribute("name")), text) << xml;
    }
}

TEST(CVXMLHelp, BoolForString) {
    // Just these three spellings count as true. Case and surrounding blanks matter, so TRUE and a
    // 1 with a blank before it are false.
    for (const char* text : {"1", "true", "True"}) EXPECT_TRUE(CVXMLHelp::boolForString(text)) << text;
    for (const char* text : {"TRUE", "0", "false", "", "yes", " 1", "true "})
        EXPECT_FALSE(CVXMLHelp::boolForString(text)) << text;
}

}  // namespace
