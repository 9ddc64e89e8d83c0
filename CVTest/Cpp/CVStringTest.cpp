/*
 * Runs a fixed list of checks on the CVStr text functions and logs those that fail; a passing run
 * logs nothing. The entry point goes straight to the basic checks, which compare results inline,
 * then pass sample words to the ten-letter check and end with the longer word table. Every check
 * ends in the same reporting helper, which returns normally, so one failure does not stop the
 * checks after it. The three accented constants supply the composed, decomposed and capital forms
 * that the Unicode checks compare.
 */
#include "CVTest/Cpp/CVStringTest.h"

#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "platform/CVStr.h"

// The byte escapes fix each form exactly, so re-encoding or normalising the source cannot turn one
// into another. The extern declarations in the header give these constants external linkage;
// without them, const at namespace scope stays local to the file.
const char* const testU1 = "\xC3\xB9";
const char* const testU2 = "u\xCC\x80";
const char* const testU3 = "\xC3\x99";

namespace {

// Keeps what follows the last slash: "CVTest/Cpp/CVStringTest.cpp" gives "CVStringTest.cpp". The
// view points into a string literal, so it stays valid after the return.
std::string_view fileName() {
    std::string_view path = __FILE__;
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void report(bool ok, const char* function, int line) {
    if (ok) return;
    // A string_view promises no terminating zero, so it is copied into a string for %s; the
    // temporary lives until the log call ends.
    engine::log("%s function:%s line:%d", std::string(fileName()).c_str(), function, line);
}

// Each piece followed by "/"; only logged by hand when a developer looks.
std::string joinedPieces(const std::vector<std::string>& pieces) {
    std::string joined;
    // The slash also follows the last piece, so empty pieces stay visible: "a", "", "b" becomes
    // "a//b/".
    for (const std::string& piece : pieces) joined += piece + "/";
    return joined;
}

}  // namespace

// A macro, because __func__ and __LINE__ must expand where the check stands; inside a function
// they would name that function.
#define CV_CHECK(condition) report((condition), __func__, __LINE__)

void CVStringTest::doAll() { testBasic(); }

void CVStringTest::testBasic() {
    const std::string u1 = testU1;
    const std::string u2 = testU2;
    const std::string u3 = testU3;
    using S = CVStr;

    // Two bytes against three: the plain comparison sees different strings, and the checks below
    // rely on that difference.
    CV_CHECK(u1 != u2);
    CV_CHECK(S::nfc(u1) == S::nfc(u2));
    CV_CHECK(!S::isEmptyString(u1));
    CV_CHECK(S::isEmptyString(""));
    CV_CHECK(S::toLower("u") == "u");
    CV_CHECK(S::toLower("U") == "u");
    CV_CHECK(S::toLower(u1) != "u");
    // == compares bytes, so the expected side is put in NFC; the check passes only if toLower
    // returns the composed form.
    CV_CHECK(S::toLower(u3) == S::nfc(u1));
    CV_CHECK(S::toLower(u3) == S::nfc(u2));
    CV_CHECK(S::toLower(u1) == S::nfc(u2));
    CV_CHECK(S::toUpper("u") == "U");
    CV_CHECK(S::toUpper("U") == "U");
    CV_CHECK(S::toUpper(u1) != "U");
    CV_CHECK(S::toUpper(u1) == S::nfc(u3));
    CV_CHECK(S::toUpper(u2) == S::nfc(u3));
    CV_CHECK(S::toUpper(S::nfc(u1)) == S::toUpper(u2));
    CV_CHECK(S::isLower("u"));
    CV_CHECK(S::isLower(u1));
    CV_CHECK(!S::isLower("U"));
    CV_CHECK(!S::isLower(u3));
    CV_CHECK(!S::isUpper("u"));
    CV_CHECK(!S::isUpper(u1));
    CV_CHECK(S::isUpper("U"));
    // Equality here is by letter and not by byte, since the same pair differs under != above.
    CV_CHECK(S::stringEquals(u1, u2));
    CV_CHECK(S::stringEquals("e", "e"));
    CV_CHECK(!S::stringEquals("e", "f"));
    CV_CHECK(!S::stringEquals("e", "E"));
    CV_CHECK(!S::stringEquals("e", "f"));
    CV_CHECK(!S::stringEquals("e", "é"));
    CV_CHECK(S::stringEqualsIgnoreCase(u1, u2));
    CV_CHECK(S::stringEqualsIgnoreCase(u1, u3));
    CV_CHECK(!S::stringEqualsIgnoreCase("e", "f"));
    CV_CHECK(S::stringEqualsIgnoreCase("e", "E"));
    CV_CHECK(S::stringEqualsIgnoreCase("ee", "Ee"));
    CV_CHECK(!S::stringEqualsIgnoreCase("e", "é"));
    // Only the ends are trimmed; the double blank inside must survive.
    CV_CHECK(S::trim(" é  é é  ") == S::nfc("é  é é"));
    CV_CHECK(S::trim("  é  é eqfgdfggffdsiofj  ") == S::nfc("é  é eqfgdfggffdsiofj"));
    CV_CHECK(S::trim(" é  \n") == S::nfc("é"));
    CV_CHECK(S::trim(" é  \t") == S::nfc("é"));
    CV_CHECK(S::contains(" bla bla bla ; blasdnosdifh s posdfjsd opf  ", ";"));
    CV_CHECK(!S::contains(" bla bla bla blasdnosdifh s posdfjsd opf  ", ";"));
    CV_CHECK(S::contains(" bla bla bla ok blasdnosdifh s posdfjsd opf  ", "ok"));
    CV_CHECK(!S::contains(" bla bla bla blasdnosdifh s posdfjsd opf ù ", "ok"));
    // Replaces every occurrence, also inside a word: the fourth "bla" turns "blasdnosdifh" into
    // "hellosdnosdifh".
    CV_CHECK(S::replace(" bla bla bla ; blasdnosdifh s posdfjsd opf  ", "bla", "hello") ==
             " hello hello hello ; hellosdnosdifh s posdfjsd opf  ");
    // An empty replacement deletes the letter but leaves the blanks on both sides, hence two at
    // the end.
    CV_CHECK(S::replace(" bla bla bla blasdnosdifh s posdfjsd opf ù ", u1, "") ==
             " bla bla bla blasdnosdifh s posdfjsd opf  ");
    CV_CHECK(!S::isDigit(u1));
    CV_CHECK(S::isDigit("1"));
    CV_CHECK(S::isDigit("100"));
    CV_CHECK(S::isDigit("100"));
    // The whole text must be digits; leading ones are not enough.
    CV_CHECK(!S::isDigit("12ok"));
    CV_CHECK(!S::isPunctuation(u1));
    CV_CHECK(S::isPunctuation("!"));
    CV_CHECK(S::isPunctuation("?"));
    CV_CHECK(!S::isPunctuation("f"));
    CV_CHECK(S::isPunctuation("?:"));
    // Not checked: the pieces are only there to be looked at.
    (void)joinedPieces(S::split("a\né\n\nù\nd", "\n"));
    (void)joinedPieces(S::split("aénd", ""));
    // Letters are counted, not bytes: "ß" takes two bytes in UTF-8, so this word has 11 bytes but
    // 10 letters.
    CV_CHECK(S::numberOfLetter("Großmutter") == 10);
    CV_CHECK(S::numberOfLetter("eeeeeeeeee") == 10);
    CV_CHECK(S::numberOfLetter(u1) == 1);
    CV_CHECK(S::numberOfLetter("é éé") == 4);
    CV_CHECK(S::numberOfLetter("あ") == 1);
    CV_CHECK(S::numberOfLetter("中") == 1);
    for (const char* word : {"a b ,  cdr", "áäàâæåertg", "Großmutter", "eeeeeeeeee", "ああああああああああ"}) {
        checkTenLetters(word, __func__, __LINE__);
    }
    doLetterOfWordStringTest();
}

void CVStringTest::doLetterOfWordStringTest() {
    // A word added here must have exactly ten letters with blanks counted: "í ï îí ï î" is six
    // letters and four blanks.
    static const char* const kWords[] = {
        "a b ,  cdt",
        "áäàâæåcesz",
        "ßdrghytvgb",
        "çéèêëçéèêë",
        "í ï îí ï î",
        "ñóöôñóöôdf",
        "øœúùüûfguj",
        "ÁÄÀÂÆÅdhtb",
        "ßdfertgxez",
        "ÇÉÈÊËÇÉÈÊË",
        "ÍÏÎÑÓÖÔvfe",
        "ØŒÚÙÜÛcxsq",
        "áäàâæålkiu",
        "øœúùüûvcde",
        "áäàâæåcvdf",
        "あいあおいあかいあさ",
        "あたまいぬおとうさん",
        "くるまくろいさむいし",
        "ろいねこほんほんほん",
        "Großvaterd",
        "Großmutter",
    };
    for (const char* word : kWords) checkTenLetters(word, __func__, __LINE__);
}

void CVStringTest::checkTenLetters(const std::string& word, const char* function, int line) {
    const std::vector<std::string> letters = CVStr::lettersOfWord(word);
    // An empty split is reported here and returns, so the size check below cannot log the same
    // word twice.
    if (letters.empty()) {
        report(false, function, line);
        return;
    }
    const int count = CVStr::numberOfLetter(word);
    std::string joined;
    for (size_t i = 0; i < letters.size(); ++i) {
        joined += letters[i];
        if (static_cast<int>(i) < count - 1) joined += "/";
    }
    report(letters.size() == 10, function, line);
}
