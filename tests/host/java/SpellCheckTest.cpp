/*
 * Checks how the desktop spell checker picks a dictionary, converts a word to the dictionary's
 * encoding and answers 1 for accepted or 0 for rejected. InstalledDictionaries needs the hunspell
 * files of the system; the other tests bring a folder of their own. Where no dictionary can be
 * used, a well-formed word is accepted, so a missing language does not mark everything as wrong.
 * The last test goes through the Java side, where answers wait in the engine's queue until it is
 * run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <vector>

#include "TestFolder.h"
#include "engine/base/EngineQueue.h"
#include "engine/base/Log.h"
#include "engine/java/JavaCall.h"
#include "host/java/DesktopJavaSide.h"
#include "host/java/DesktopSpellChecker.h"

namespace fs = std::filesystem;

namespace {

// Collects the log lines while it lives.
class LogLines {
public:
    // The sink holds a pointer to this object, so the destructor has to put the previous one back
    // before the lines are gone.
    LogLines() { _previous = engine::setLogSink([this](const std::string& line) { lines.push_back(line); }); }
    ~LogLines() { engine::setLogSink(_previous); }
    std::vector<std::string> lines;

private:
    engine::LogSink _previous;
};

// A dictionary of a few words in ISO8859-1: "élève", "maison".
void writeLatin1Dictionary(const TestFolder& folder, const std::string& name) {
    // The .aff file names the encoding. The .dic file starts with the number of words, here 2, and
    // its bytes e9 and e8 are "é" and "è" in ISO8859-1.
    folder.write(name + ".aff", "SET ISO8859-1\n");
    folder.write(name + ".dic", "2\n\xe9l\xe8ve\nmaison\n");
}

TEST(DesktopSpellCheckerTest, InstalledDictionaries) {
    DesktopSpellChecker checker;
    // "EN" is expected to find the same dictionary as "en": the case of the language does not
    // matter.
    const std::vector<std::tuple<std::string, std::string, int>> cases = {
        {"en", "house", 1},
        {"en", "hsuoe", 0},
        {"fr", "maison", 1},
        {"fr", "\xc3\xa9l\xc3\xa8ve", 1},  // élève
        {"fr", "hsuoe", 0},
        {"EN", "house", 1},
    };
    for (const auto& [language, word, expected] : cases) {
        EXPECT_EQ(checker.check(language, word), expected) << language << " " << word;
    }
    EXPECT_EQ(checker.dictionaryFor("en"), "/usr/share/hunspell/en_US");
    EXPECT_EQ(checker.dictionaryFor("fr"), "/usr/share/hunspell/fr_FR");
}

TEST(DesktopSpellCheckerTest, EncodedDictionary) {
    TestFolder folder;
    writeLatin1Dictionary(folder, "xx_XX");
    DesktopSpellChecker checker(folder.path());
    EXPECT_EQ(checker.check("xx", "\xc3\xa9l\xc3\xa8ve"), 1);  // élève, converted from UTF-8
    EXPECT_EQ(checker.check("xx", "maison"), 1);
    EXPECT_EQ(checker.check("xx", "eleve"), 0);
    // The letter cannot be converted, so the dictionary cannot hold the word, and the answer is 0
    // and not the 1 of a missing dictionary.
    EXPECT_EQ(checker.check("xx", "\xc5\x93uvre"), 0);  // œuvre: no such letter in ISO8859-1
}

TEST(DesktopSpellCheckerTest, WordsThatAreNotAskedAbout) {
    TestFolder folder;
    DesktopSpellChecker checker(folder.path());  // no dictionary at all
    // With no dictionary, 1 means accepted unasked, so each 0 comes from the word itself. The
    // literal "\xff" "abc" is split because a, b and c would otherwise be read as further hex
    // digits, and the word with the NUL needs its length given.
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 0},
        {"\xff" "abc", 0},               // not UTF-8
        {"\xc3", 0},                     // cut sequence
        {"\xed\xa0\x80", 0},             // surrogate
        {std::string("ab\0c", 4), 0},    // NUL inside
        {"house", 1},
        {"\xc3\xa9t\xc3\xa9", 1},        // été
    };
    for (const auto& [word, expected] : cases) EXPECT_EQ(checker.check("en", word), expected) << word;
}

TEST(DesktopSpellCheckerTest, DictionaryChoice) {
    struct Case {
        std::vector<std::string> present;  // names with both files
        std::string language;
        std::string chosen;
    };
    // The country named like the language wins (fr_FR, de_DE), and for English en_US; then the
    // plain name goes before other countries. Between fr_CH and fr_BE the alphabet decides, while
    // en_GB is preferred to en_AU. A longer language such as frx_FR is no match for "fr".
    const std::vector<Case> cases = {
        {{"fr", "fr_BE", "fr_FR"}, "fr", "fr_FR"},
        {{"fr", "fr_BE"}, "fr", "fr"},
        {{"fr_CH", "fr_BE"}, "fr", "fr_BE"},
        {{"en_AU", "en_GB", "en_US"}, "en", "en_US"},
        {{"en_AU", "en_GB"}, "en", "en_GB"},
        {{"en_AU", "en"}, "en", "en"},
        {{"de_AT", "de_DE"}, "DE", "de_DE"},
        {{"fra"}, "fra", "fra"},
        {{"fr_FR"}, "en", ""},
        {{"frx_FR"}, "fr", ""},
    };
    for (const auto& c : cases) {
        TestFolder folder;
        for (const auto& name : c.present) writeLatin1Dictionary(folder, name);
        folder.write("fr_LU.dic", "1\nmaison\n");  // no .aff: never chosen
        // The choice is a path without an ending, as it stands for both files, and is empty when
        // nothing fits.
        const std::string expected = c.chosen.empty() ? "" : (fs::path(folder.path()) / c.chosen).string();
        EXPECT_EQ(DesktopSpellChecker(folder.path()).dictionaryFor(c.language), expected) << c.language;
    }
}

TEST(DesktopSpellCheckerTest, LanguagesWithoutDictionaryAcceptOnceLogged) {
    TestFolder outside;
    outside.write("x.aff", "");
    outside.write("x.dic", "1\nmaison\n");  // would reject "house"
    outside.write("dicts/fr.aff", "");
    outside.write("dicts/fr.dic", "no word count\nmaison\n");  // broken
    DesktopSpellChecker checker(outside.file("dicts"));
    LogLines log;
    // "../x" would reach the dictionary beside the folder, which rejects "house", so the answer 1
    // shows that it was not opened. Only "fr" has both files, so a path is found for it, but its
    // broken content makes it accept like the rest.
    for (const std::string language : {"../x", "zz", "fr", "", "e", "engl", "e1", "fr/"}) {
        EXPECT_EQ(checker.dictionaryFor(language).empty(), language != "fr") << language;
        EXPECT_EQ(checker.check(language, "house"), 1) << language;
        EXPECT_EQ(checker.check(language, "hsuoe"), 1) << language;
    }
    EXPECT_EQ(log.lines.size(), 8u);  // one per language, not per word
}

TEST(DesktopSpellCheckerTest, AnswerArrivesThroughTheEngineQueue) {
    TestFolder folder;
    writeLatin1Dictionary(folder, "xx_XX");
    // Work left in the queue by an earlier test would otherwise run together with this one's.
    engine::EngineQueue::clear();
    DesktopSettings settings;
    settings.writablePath = folder.file("writable");
    settings.dictionaryPath = folder.path();
    DesktopJavaSide side(settings);
    engine::registerJavaSide(&side);

    std::vector<std::pair<std::string, int>> answers;
    std::string language = "xx";
    DesktopNatives natives;
    natives.spellCheckerResult = [&](const std::string& word, int result) { answers.emplace_back(word, result); };
    natives.appIsoLanguage = [&] { return language; };
    side.setNatives(natives);

    const char* const cls = "org.vexa.tools.CVSystemHelp";
    const char* const signature = "(Lorg/vexa/cpp/CVAppActivity;Ljava/lang/String;)Z";
    const engine::JavaObject activity{&folder};
    engine::JavaCall::callStaticVoid(cls, "spellCheck", signature, activity, "maison");
    engine::JavaCall::callStaticVoid(cls, "spellCheck", signature, activity, "house");
    language = "zz";  // asked at call time: this one has no dictionary
    engine::JavaCall::callStaticVoid(cls, "spellCheck", signature, activity, "house");
    EXPECT_TRUE(answers.empty());
    engine::EngineQueue::runPending();
    // "house" appears twice with different results: 0 from the dictionary of "xx" and 1 for "zz".
    // Both were delivered after the language had changed, so it was not read at delivery.
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, int>>{{"maison", 1}, {"house", 0}, {"house", 1}}));

    // The side is a local object and must not stay registered after the test.
    engine::registerJavaSide(nullptr);
    engine::EngineQueue::clear();
}

}  // namespace
