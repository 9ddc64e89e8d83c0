/*
 * Pins down the text helpers of CVStr, and the list helpers of CVHelp, mostly through tables of
 * inputs and expected results. The thread through the tests is which helpers work on the composed
 * (NFC) form and which work on the bytes or code points as given: case, equality, trim and replace
 * normalise, while contains and the letter helpers do not. The constants below give one accented
 * letter in both forms so that the difference shows. One test swaps the registered Java side and
 * puts the previous one back at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/java/RecordingJavaSide.h"
#include "platform/CVHelp.h"
#include "platform/CVStr.h"

namespace {

const std::string U1 = "\xC3\xB9";    // ù precomposed
// Three bytes against the two of U1 for the same visible letter, so a plain byte comparison tells
// them apart.
const std::string U2 = "u\xCC\x80";   // u + combining grave
const std::string U3 = "\xC3\x99";    // Ù precomposed
const std::string kSentence = " bla bla bla ; blasdnosdifh s posdfjsd opf  ";

using Strings = std::vector<std::string>;

TEST(CVStrNfc, ComposesAndReplacesInvalidBytes) {
    EXPECT_NE(U1, U2);
    EXPECT_EQ(CVStr::nfc(U2), U1);
    EXPECT_EQ(CVStr::nfc(U1), U1);
    EXPECT_EQ(CVStr::nfc("abc"), "abc");
    // A bad lead byte and a truncated sequence each become U+FFFD; decoding goes on.
    EXPECT_EQ(CVStr::nfc("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
    // C3 opens a two-byte sequence but the next byte is a plain letter, so only C3 is replaced and
    // the letter survives. The literal is split because a hex escape would otherwise take in the
    // following a.
    EXPECT_EQ(CVStr::nfc("\xC3" "a"), "\xEF\xBF\xBD" "a");
    // The length is given explicitly, since a zero byte would end a plain literal; the text after
    // it must be kept.
    EXPECT_EQ(CVStr::nfc(std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_FALSE(CVStr::isEmptyString(U1));
    EXPECT_TRUE(CVStr::isEmptyString(""));
    EXPECT_FALSE(CVStr::isEmptyString(" "));
}

TEST(CVStrCase, LowerAndUpperKeepAccents) {
    const std::string nfcU1 = CVStr::nfc(U1);
    struct Case { std::string in, lower, upper; };
    // Upper-casing may lengthen a text: the ß of Großmutter becomes SS, so ten letters turn into
    // eleven. Letters without case and digits pass through unchanged, and both forms of ù give the
    // composed result.
    const std::vector<Case> cases = {
        {"U", "u", "U"},   {"u", "u", "U"},           {U1, nfcU1, U3},          {U2, nfcU1, U3},
        {U3, nfcU1, U3},   {"Großmutter", "großmutter", "GROSSMUTTER"},        {"あ", "あ", "あ"},
        {"1,a", "1,a", "1,A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CVStr::toLower(c.in), c.lower) << c.in;
        EXPECT_EQ(CVStr::toUpper(c.in), c.upper) << c.in;
    }
    EXPECT_NE(CVStr::toUpper(U1), "U");
}

TEST(CVStrCase, UpperCaseComesFromTheJavaSideWhenItHasOne) {
    // The side registered below is a local object, so the earlier one is kept here and restored
    // before the test returns.
    engine::JavaSide* previous = engine::getJavaSide();
    engine::RecordingJavaSide side;
    engine::registerJavaSide(&side);
    side.setHandler("org.vexa.cvutil.CVStringHelp", "toUpper",
                    [](const auto& args) { return engine::JavaValue("<" + args[0].asString() + ">"); });
    EXPECT_EQ(CVStr::toUpper(U2), "<" + U1 + ">");  // the Java side gets the NFC form
    EXPECT_EQ(side.callCount("org.vexa.cvutil.CVStringHelp", "toUpper"), 1u);

    // No text for a text, or no such method: upper-cased here.
    side.setAnswer("org.vexa.cvutil.CVStringHelp", "toUpper", engine::JavaValue(""));
    // An empty answer for a text that is not empty counts as no answer, so the built-in conversion
    // is used.
    EXPECT_EQ(CVStr::toUpper(U1), U3);
    EXPECT_EQ(CVStr::toUpper(""), "");
    side.removeMethod("org.vexa.cvutil.CVStringHelp", "toUpper");
    engine::LogCapture log;
    EXPECT_EQ(CVStr::toUpper("stra\xC3\x9F" "e"), "STRASSE");
    // A missing Java method is an accepted case, so falling back must not write to the log.
    EXPECT_TRUE(log.lines().empty());
    engine::registerJavaSide(previous);
}

TEST(CVStrCase, IsLowerIsUpper) {
    // There is no column for upper, because isUpper is expected to be the exact opposite of
    // isLower. Hence a mixed text such as Ab counts as upper, while digits, blanks and the empty
    // text count as lower.
    struct Case { std::string in; bool lower; };
    const std::vector<Case> cases = {
        {"u", true}, {U1, true}, {U2, true}, {"U", false}, {U3, false}, {"Ab", false},
        {"1", true}, {"", true}, {"あ", true}, {"  ", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CVStr::isLower(c.in), c.lower) << c.in;
        EXPECT_EQ(CVStr::isUpper(c.in), !c.lower) << c.in;
    }
}

TEST(CVStrEquals, NfcAndIgnoreCase) {
    // Both comparisons treat the two forms of ù as equal. Ignoring case does not ignore accents: e
    // and é stay different in both columns.
    struct Case { std::string a, b; bool equal, equalIgnoreCase; };
    const std::vector<Case> cases = {
        {U1, U2, true, true},    {"e", "e", true, true},    {"e", "f", false, false},
        {"e", "E", false, true}, {"e", "é", false, false},  {U1, U3, false, true},
        {"ee", "Ee", false, true}, {"", "", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CVStr::stringEquals(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(CVStr::stringEqualsIgnoreCase(c.a, c.b), c.equalIgnoreCase) << c.a << " / " << c.b;
    }
}

TEST(CVStrTrim, BlanksNewlinesTabsOnly) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {" é  é é  ", "é  é é"}, {" é  \n", "é"}, {" é  \t", "é"}, {"   ", ""}, {"", ""},
        {"a\r", "a\r"},           {" u\xCC\x80 ", U1},
    };
    // The expected text is normalised too, because trim returns the composed form: a blank, u with
    // its combining mark and a blank come back as U1. A carriage return is not among the trimmed
    // characters.
    for (const auto& [in, out] : cases) EXPECT_EQ(CVStr::trim(in), CVStr::nfc(out)) << in;

    std::string text = "xxaxbxx";
    EXPECT_EQ(CVStr::trimLeftDirect(text, "x"), "axbxx");
    // The Direct variants change the text they are given. The left trim has already cut it to
    // axbxx, so the right trim yields axb; on the first text it would have been xxaxb.
    EXPECT_EQ(CVStr::trimRightDirect(text, "x"), "axb");
    text = "xyx";
    // The second argument is a set of characters, not a sequence: taken as the sequence xy, it
    // would leave the last x behind.
    EXPECT_EQ(CVStr::trimDirect(text, "xy"), "");
    text = " a ";
    // An empty set trims nothing; it does not fall back to blanks.
    EXPECT_EQ(CVStr::trimDirect(text, ""), " a ");
}

TEST(CVStrSearch, ContainsAndReplace) {
    EXPECT_TRUE(CVStr::contains(kSentence, ";"));
    EXPECT_FALSE(CVStr::contains(" bla bla bla  blasdnosdifh s posdfjsd opf  ", ";"));
    // An empty search text is found everywhere, even in an empty text.
    EXPECT_TRUE(CVStr::contains("abc", ""));
    EXPECT_TRUE(CVStr::contains("", ""));
    EXPECT_FALSE(CVStr::contains(U2, U1));  // bytes, not normalised

    const std::string hello = CVStr::replace(kSentence, "bla", "hello");
    EXPECT_EQ(hello, " hello hello hello ; hellosdnosdifh s posdfjsd opf  ");
    // The sentence has 44 bytes and four matches, the fourth at the start of blasdnosdifh. Each
    // match grows by two bytes, which gives 44 + 8 = 52.
    EXPECT_EQ(hello.size(), 52u);
    const std::string removed = CVStr::replace(" bla bla bla blasdnosdifh s posdfjsd opf " + U1 + " ", U1, "");
    EXPECT_EQ(removed, " bla bla bla blasdnosdifh s posdfjsd opf  ");
    EXPECT_EQ(removed.size(), 42u);
    // Inserted text is not searched again; otherwise a replacement that contains the search text
    // would never end.
    EXPECT_EQ(CVStr::replace("abab", "a", "aa"), "aabaab");
    // An empty search text replaces nothing, yet the result is still normalised.
    EXPECT_EQ(CVStr::replace(U2 + "x", "", "y"), U1 + "x");
    // The text is normalised first, so a decomposed letter is found by its NFC form.
    EXPECT_EQ(CVStr::replace(U2, U1, "u"), "u");
}

TEST(CVStrSearch, ReplaceDirectCountsAndStops) {
    std::string text = "a-a-a";
    // The last argument stops after the first match, and the return value counts the replacements
    // made in the caller's text.
    EXPECT_EQ(CVStr::replaceDirect(text, "a", "b", true), 1);
    EXPECT_EQ(text, "b-a-a");
    // Works on the b-a-a left by the call above, so two matches remain to be removed.
    EXPECT_EQ(CVStr::replaceDirect(text, "a", "", false), 2);
    EXPECT_EQ(text, "b--");
    EXPECT_EQ(CVStr::replaceDirect(text, "", "x", false), 0);
    text = "aaa";
    EXPECT_EQ(CVStr::replaceDirect(text, "aa", "b", false), 1);  // no overlap
    EXPECT_EQ(text, "ba");
}

TEST(CVStrClasses, DigitAndPunctuation) {
    // A single leading minus is accepted if digits follow it; a plus sign, a decimal point or a
    // trailing letter makes the answer false, as does an empty text.
    const std::vector<std::pair<std::string, bool>> digits = {
        {U1, false}, {"1", true}, {"100", true}, {"-12", true}, {"12ok", false}, {"", false},
        {"-", false}, {"+1", false}, {"1.5", false}, {"\xD9\xA3", false},
    };
    for (const auto& [in, expected] : digits) EXPECT_EQ(CVStr::isDigit(in), expected) << in;

    // Every character has to be punctuation, so the exclamation mark followed by a zero byte
    // fails. Dash and apostrophe do not count, and neither does the empty text.
    const std::vector<std::pair<std::string, bool>> punctuation = {
        {U1, false}, {"!", true}, {"?", true}, {"f", false}, {"?:", true}, {"", false},
        {"-", false}, {"'", false}, {"¿", false}, {",.;", true}, {std::string("!\0", 2), false},
    };
    for (const auto& [in, expected] : punctuation) EXPECT_EQ(CVStr::isPunctuation(in), expected) << in;
}

TEST(CVStrSplit, DropsEmptyPieces) {
    // An empty delimiter gives no pieces at all, not the whole text. A delimiter of several
    // characters must match in full, so y<|>z stays together.
    struct Case { std::string text, delimiter; Strings pieces; };
    const std::vector<Case> cases = {
        {"a\né\n\nù\nd", "\n", {"a", "é", "ù", "d"}},
        {"aénd", "", {}},
        {"", ";", {}},
        {"abc", ";", {"abc"}},
        {"a", "<||>", {"a"}},
        {";a;b;", ";", {"a", "b"}},
        {";;;", ";", {}},
        {"x<||>y<|>z<||>", "<||>", {"x", "y<|>z"}},
        {"aaaa", "aa", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(CVStr::split(c.text, c.delimiter), c.pieces) << c.text;
}

TEST(CVStrLetters, CodePointsNotNormalised) {
    // Code points are counted as they stand, so the two forms of ù give 1 and 2. A zero byte ends
    // the count: five bytes with one in the middle give 2.
    const std::vector<std::pair<std::string, int>> counts = {
        {"Großmutter", 10}, {"eeeeeeeeee", 10}, {U1, 1}, {U2, 2}, {"é éé", 4},
        {"あ", 1}, {"中", 1}, {"", 0}, {std::string("ab\0cd", 5), 2},
    };
    for (const auto& [in, n] : counts) EXPECT_EQ(CVStr::numberOfLetter(in), n) << in;

    // Each sample has exactly ten code points of one to three bytes, so one size check serves them
    // all. Joining the letters again shows that no byte was lost or altered.
    for (const std::string word :
         {"a b ,  cdr", "áäàâæåertg", "Großmutter", "ßdrghytvgb", "çéèêëçéèêë", "í ï îí ï î", "ÁÄÀÂÆÅdhtb",
          "ØŒÚÙÜÛcxsq", "ああああああああああ", "あいあおいあかいあさ", "あたまいぬおとうさん"}) {
        const Strings letters = CVStr::lettersOfWord(word);
        EXPECT_EQ(letters.size(), 10u) << word;
        std::string joined;
        for (const auto& letter : letters) joined += letter;
        EXPECT_EQ(joined, word);
    }
    EXPECT_EQ(CVStr::lettersOfWord(U2), (Strings{"u", "\xCC\x80"}));
    // A stray continuation byte becomes a piece of its own and is kept as it is, unlike in nfc,
    // which puts U+FFFD in place of bad bytes.
    EXPECT_EQ(CVStr::lettersOfWord("\x80" "ab"), (Strings{"\x80", "a", "b"}));
    EXPECT_TRUE(CVStr::lettersOfWord("").empty());
}

TEST(CVHelpStrings, ListHelpers) {
    // Compared with split on a text that has one delimiter throughout, so both must treat the
    // empty piece between two delimiters alike.
    EXPECT_EQ(CVHelp::multiSplit("a;b,c;;d", {";", ","}), CVHelp::split("a;b;c;;d", ";"));
    EXPECT_EQ(CVHelp::multiSplit("a;b,c", {","}), (Strings{"a;b", "c"}));
    // No delimiters means no pieces, in line with split on an empty delimiter.
    EXPECT_TRUE(CVHelp::multiSplit("a;b", {}).empty());
    EXPECT_EQ(CVHelp::multiSplit("a" + U2 + ",b", {";", ","}), (Strings{"a" + U1, "b"}));

    // Empty pieces are skipped together with their separator, so splitting a joined text need not
    // give back the same list.
    const std::vector<std::pair<Strings, std::string>> joins = {
        {{"a", "b", "c"}, "a;b;c"}, {{"a", "", "c"}, "a;c"}, {{"a", "b", ""}, "a;b"},
        {{"", "b"}, "b"},           {{}, ""},                 {{"", ""}, ""},
    };
    for (const auto& [pieces, joined] : joins) EXPECT_EQ(CVHelp::joinVectorString(pieces, ";"), joined);

    const engine::ValueVector values = {engine::Value("w"), engine::Value(3), engine::Value(true), engine::Value(1.5)};
    EXPECT_EQ(CVHelp::stringVectorFromValueVector(values), (Strings{"w", "3", "true", "1.5"}));
}

}  // namespace
