/*
 * Checks how CVLocalization fills its string table from JSON files and looks texts up. Loading a
 * language reads its own file, such as lang/zz.json, and then the common one, lang/com.zz.json; a
 * lookup gives the entry, else the fallback, else the key. The table sits in a shared object, so
 * the fixture points the file utilities at the test data before each test and loads another code
 * afterwards to drop the entries.
 */
#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/platform/FileUtils.h"
#include "platform/AppMapper.h"
#include "platform/CVLocalization.h"
#include "platform/LocalizationHelper.h"

namespace {

// String tables read from the fixtures in data/lang.
class CVLocalizationTest : public ::testing::Test {
protected:
    // The file utilities are a shared instance, so each test resets them before setting its own
    // root. CV_TEST_DATA_DIR must be defined when this is compiled.
    void SetUp() override {
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(CV_TEST_DATA_DIR);
    }
    void TearDown() override {
        CVLocalization::shared()->loadLanguage("none");
        engine::FileUtils::getInstance()->reset();
    }
    // An empty fallback counts as none, so a missing key then comes back as its own text.
    static std::string text(const std::string& key, const std::string& fallback = "") {
        return CVLocalization::getString(key, fallback);
    }
};

TEST_F(CVLocalizationTest, EmptyTableGivesFallbackOrKey) {
    // With no table loaded the titles come from built-in defaults, and the export names add their
    // extension to such a text.
    EXPECT_EQ(AppMapper::appTitle(), "Rozezer Pomaline");
    EXPECT_EQ(AppMapper::getZipExportFileName(), "Word Lists.pmlists");
    EXPECT_EQ(AppMapper::getTxtExportFileName(), "Word Lists.txt");
    EXPECT_EQ(text("Missing"), "Missing");
    EXPECT_EQ(text("Missing", "fallback"), "fallback");
}

TEST_F(CVLocalizationTest, OwnFileWinsAndFirstEntryWins) {
    engine::LogCapture log;
    LocalizationHelper::setLanguage("en");
    // Checked right after loading: a language with both files in order logs nothing.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(text("Hello"), "Hello");
    EXPECT_EQ(text("Common"), "common text");
    EXPECT_EQ(text("Twice"), "first");
    // An empty text is stored as its key, so the entry exists and the fallback is not used.
    EXPECT_EQ(text("Empty", "fallback"), "Empty");
    EXPECT_EQ(text("Number", "fallback"), "fallback");  // not a string: skipped
    EXPECT_EQ(text("Missing", "fallback"), "fallback");
}

TEST_F(CVLocalizationTest, NewLanguageReplacesTheTable) {
    LocalizationHelper::setLanguage("en");
    LocalizationHelper::setLanguage("fr");
    EXPECT_EQ(text("Hello"), "Bonjour");
    EXPECT_EQ(text("Common"), "commun");
    // The French table has no such entry, so the key itself comes back.
    EXPECT_EQ(text("Only EN"), "Only EN");
    EXPECT_EQ(AppMapper::appTitle(), "Rozezer Pomaline FR");
    EXPECT_EQ(AppMapper::getZipExportFileName(), "Listes de mots.pmlists");
    EXPECT_EQ(AppMapper::getTxtExportFileName(), "Listes de mots.txt");
}

TEST_F(CVLocalizationTest, BrokenOrMissingFiles) {
    // In common and a, a value equal to the key ("Common", "A") means that the entry is missing;
    // any other value was read from a file.
    struct Case { const char* code; const char* common; const char* a; const char* logLine; };
    const Case cases[] = {
        // broken own file: nothing loaded, the common file is not read
        {"xx", "Common", "A", "\n## ERROR::CVLocalizationread json file lang/xx.json failed because of"},
        // missing own file: the common file alone
        {"yy", "y", "A", "\n## CVERROR::CVLocalization::loadLanguage file does not exist at path"},
        // broken common file: the own entries stay
        {"zz", "Common", "a", "\n## ERROR::CVLocalizationread json file lang/com.zz.json failed because of"},
        // an own file that is not an object is skipped
        {"ww", "w", "A", "\n## CVERROR::CVLocalization::loadLanguage lang/ww.json is not a JSON object"},
    };
    for (const auto& c : cases) {
        // Fills the table first: an entry left over from English would show as "common text"
        // instead of the expected value.
        CVLocalization::shared()->loadLanguage("en");
        // Opened after the English load, so it holds only the lines of the load under test.
        engine::LogCapture log;
        CVLocalization::shared()->loadLanguage(c.code);
        EXPECT_EQ(text("Common"), c.common) << c.code;
        EXPECT_EQ(text("A"), c.a) << c.code;
        EXPECT_EQ(text("Hello"), "Hello") << c.code;
        EXPECT_TRUE(log.contains(c.logLine)) << c.code;
    }
}

TEST_F(CVLocalizationTest, CodeThatIsNotANameLoadsNothing) {
    LocalizationHelper::setLanguage("en");
    engine::LogCapture log;
    // The code becomes part of a file path, so one with path characters is refused. The earlier
    // English table is gone all the same, and "Hello" below is merely the key coming back.
    LocalizationHelper::setLanguage("../secret/x");
    EXPECT_EQ(text("Hello"), "Hello");
    EXPECT_TRUE(CVLocalization::shared()->isEmpty());
    EXPECT_TRUE(log.contains("\n## CVERROR::CVLocalization::loadLanguage invalid language code"));
}

TEST(LocalizationHelperTables, SupportedLanguages) {
    // Being supported is narrower than having an ISO code: "de" maps to a language number in
    // AppHelper, yet is refused here.
    const std::pair<const char*, bool> cases[] = {{"fr", true}, {"en", true}, {"FR", false}, {"de", false},
                                                  {"", false},  {"fra", false}};
    for (const auto& [code, supported] : cases) EXPECT_EQ(LocalizationHelper::isLanguageSupported(code), supported);
}

}  // namespace
