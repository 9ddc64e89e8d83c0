/*
 * Checks the language-dependent tables: the mapping between language numbers and ISO codes, the
 * suffixes and file names chosen for each language, the letter sets, and the fixed names in
 * AppMapper. The suffix tests replace the language and cursive sources of LocalizationHelper with
 * lambdas, which the fixture removes again after each test. A small test of CVSingleton checks
 * that its object is built on first use and then shared.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/AppHelper.h"
#include "platform/AppMapper.h"
#include "platform/CVSingleton.h"
#include "platform/CVStr.h"
#include "platform/LocalizationHelper.h"

namespace {

TEST(AppHelperLanguage, IsoCodes) {
    // Numbers without a code of their own, here 4, 8 and -1, fall back to "en". The mapping is
    // therefore not reversible: 4 gives "en", but "en" gives 1.
    const std::pair<int, const char*> toIso[] = {{0, "fr"}, {1, "en"}, {2, "de"}, {3, "es"}, {4, "en"},
                                                  {5, "it"}, {6, "sv"}, {7, "ja"}, {8, "en"}, {-1, "en"}};
    for (const auto& [index, code] : toIso)
        EXPECT_EQ(AppHelper::getLanguageIsoSuffix(static_cast<PX_Language>(index)), code) << index;

    // Codes match by exact case and length, so "FR", "fra" and "f" all fall back to 1. Swedish is
    // "sv" here; "se" is not accepted, although the tracing suffix for language 6 is "SE".
    const std::pair<const char*, int> fromIso[] = {{"fr", 0}, {"en", 1}, {"de", 2}, {"es", 3}, {"it", 5},
                                                    {"sv", 6}, {"ja", 7}, {"FR", 1}, {"fra", 1}, {"", 1},
                                                    {"se", 1}, {"f", 1}};
    for (const auto& [code, index] : fromIso) EXPECT_EQ(AppHelper::getLanguageFromIsoSuffix(code), index) << code;
}

struct Counter {
    Counter() { ++constructions; }
    static inline int constructions = 0;
};

TEST(CVSingleton, OneInstanceCreatedOnFirstUse) {
    // The count belongs to the whole process and is never reset, so this holds only while nothing
    // has asked for CVSingleton<Counter> before.
    EXPECT_EQ(Counter::constructions, 0);
    Counter* first = CVSingleton<Counter>::shared();
    EXPECT_EQ(CVSingleton<Counter>::shared(), first);
    EXPECT_EQ(Counter::constructions, 1);
}

// Sets the app language and style kind for one test.
class LocalizationHelperTest : public ::testing::Test {
protected:
    // The sources are static and would otherwise carry over into the next test.
    void TearDown() override {
        LocalizationHelper::setLanguageSource(nullptr);
        LocalizationHelper::setCursiveSource(nullptr);
    }
    void setLanguage(int language) {
        // Captured by value, because the stored source is called long after this function has
        // returned. The cast also lets a test pass numbers with no language behind them, such as
        // 9.
        LocalizationHelper::setLanguageSource([language] { return static_cast<PX_Language>(language); });
    }
};

TEST_F(LocalizationHelperTest, SuffixesPerLanguage) {
    struct Case { int language; const char* cursive; const char* tracing; const char* image; const char* sound; };
    // Tracing has a suffix for more languages than the others: language 2 gives "DE" for tracing,
    // but "EN" for cursive, no image suffix and "-EN" for letter sounds. Language 1 is the one row
    // where the sound suffix is empty too.
    const Case cases[] = {
        {0, "FR", "FR", "FR", "-FR"}, {1, "EN", "EN", "", ""},    {2, "EN", "DE", "", "-EN"},
        {3, "EN", "ES", "", "-EN"},   {4, "EN", "EN", "EN", "-EN"}, {5, "EN", "IT", "", "-EN"},
        {6, "EN", "SE", "", "-EN"},   {7, "EN", "JA", "", "-EN"},   {9, "EN", "EN", "EN", "-EN"},
    };
    for (const auto& c : cases) {
        setLanguage(c.language);
        EXPECT_EQ(LocalizationHelper::getLanguageSuffixForCursive(), c.cursive) << c.language;
        EXPECT_EQ(LocalizationHelper::getLanguageSuffix(), c.cursive) << c.language;
        EXPECT_EQ(LocalizationHelper::getLanguageForMarketing(), c.cursive) << c.language;
        EXPECT_EQ(LocalizationHelper::getLanguageSuffixForTracing(), c.tracing) << c.language;
        EXPECT_EQ(LocalizationHelper::getImageSuffix(), c.image) << c.language;
        EXPECT_EQ(LocalizationHelper::getLangSuffixForDefaultLetterSound(), c.sound) << c.language;
    }
}

TEST_F(LocalizationHelperTest, LocalisedFileNames) {
    setLanguage(4);
    // The image suffix is joined with a hyphen when there is one: language 4 has "EN" and gives
    // "title-EN.png", while language 1 has an empty one and gives plain "title.png".
    EXPECT_EQ(LocalizationHelper::localizePNG("title"), "title-EN.png");
    setLanguage(1);
    EXPECT_EQ(LocalizationHelper::localizePNG("title"), "title.png");
    EXPECT_EQ(LocalizationHelper::christmasPNG("title"), "title.png");
    EXPECT_EQ(LocalizationHelper::getForParentsUrl(true), "html/cur-forparents-local-EN.html");
    setLanguage(2);
    EXPECT_EQ(LocalizationHelper::localizePNG("title"), "title.png");
    // Only French swaps the "-EN" of a page name here; German keeps the English page.
    EXPECT_EQ(LocalizationHelper::localizeHTML("help-main-settings-EN.html"), "help-main-settings-EN.html");
    setLanguage(0);
    EXPECT_EQ(LocalizationHelper::localizePNG("title"), "title-FR.png");
    EXPECT_EQ(LocalizationHelper::localizeHTML("help-main-settings-EN.html"), "help-main-settings-FR.html");
    EXPECT_EQ(LocalizationHelper::getForParentsUrl(true), "html/cur-forparents-local-FR.html");
    const std::string online = LocalizationHelper::getForParentsUrl(false);
    EXPECT_TRUE(online.ends_with("cur-forparents-online-FR.html")) << online;
}

TEST_F(LocalizationHelperTest, LetterSets) {
    const auto latin = LocalizationHelper::getLatinAlphabet();
    // ASSERT stops the test on a wrong size, since front() and back() on an empty vector are
    // undefined.
    ASSERT_EQ(latin.size(), 26u);
    EXPECT_EQ(latin.front(), "a");
    EXPECT_EQ(latin.back(), "z");
    const auto kana = LocalizationHelper::getJapaneseAlphabet();
    ASSERT_EQ(kana.size(), 46u);
    EXPECT_EQ(kana.front(), "あ");
    EXPECT_EQ(kana.back(), "ん");
    const auto audio = LocalizationHelper::getLetterListForAudio();
    ASSERT_EQ(audio.size(), 36u);
    // The 26 letters come first, which leaves ten entries starting at "0".
    EXPECT_EQ(audio[26], "0");
    EXPECT_EQ(LocalizationHelper::getProblematicLetters().size(), 13u);

    auto has = [](const std::vector<std::string>& set, const std::string& letter) {
        return std::find(set.begin(), set.end(), letter) != set.end();
    };
    // The authorized set depends on the style kind: "SS" and "ß" are offered only when the style
    // is not cursive.
    LocalizationHelper::setCursiveSource([] { return true; });
    const auto cursive = LocalizationHelper::getAuthorizedLetters();
    EXPECT_EQ(cursive.size(), 91u);
    EXPECT_FALSE(has(cursive, "SS"));
    EXPECT_FALSE(has(cursive, "ß"));
    LocalizationHelper::setCursiveSource([] { return false; });
    const auto other = LocalizationHelper::getAuthorizedLetters();
    EXPECT_EQ(other.size(), 115u);
    EXPECT_TRUE(has(other, "SS"));
    EXPECT_TRUE(has(other, "ß"));
    EXPECT_FALSE(has(other, "\xE1\xBA\x9E"));  // capital sharp s
    for (const auto* set : {&latin, &kana, &cursive, &other}) {
        for (const auto& letter : *set) {
            // "SS" is the one entry made of two letters, so it cannot pass the single-letter
            // check.
            if (letter == "SS") continue;
            EXPECT_EQ(CVStr::numberOfLetter(letter), 1) << letter;
            // Entries must already be in composed form, with an accented letter as one code point,
            // so that comparing bytes finds them.
            EXPECT_EQ(CVStr::nfc(letter), letter) << letter;
        }
    }
}

TEST(AppMapperConstants, StylePictures) {
    // Titles are matched whole and with their case: "NSW (australia)" has no entry and comes back
    // unchanged, as does a title without a special picture. The picture name cannot be derived by
    // cutting the title, as "Victoria2" shows.
    const std::pair<const char*, const char*> cases[] = {
        {"NSW (Australia)", "NSW"},
        {"Victoria Print (Australia)", "Victoria"},
        {"German-speaking Switzerland", "swissgerman"},
        {"Victoria Precursive (Australia)", "Victoria2"},
        {"NSW (australia)", "NSW (australia)"},
        {"French Cursive", "French Cursive"},
    };
    for (const auto& [title, picture] : cases) EXPECT_EQ(AppMapper::pngFileForSettingKey(title), picture) << title;
    EXPECT_EQ(AppMapper::appShortType(), "cur");
    EXPECT_TRUE(AppMapper::bundleAppId().ends_with("cursive"));
    EXPECT_EQ(LocalizationHelper::getAppId(true), AppMapper::bundleAppId());
    EXPECT_EQ(AppMapper::localPolicyUrl(), "html/policy-en.html");
}

}  // namespace
