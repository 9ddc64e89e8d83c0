// The string tables: matching English and French tables, format strings that stay safe to
// format, and a text for every title the settings pages and the Parts' screens look up.
#include "ResourceFiles.h"

#include <gtest/gtest.h>

using namespace textres;

namespace {

struct TablePair {
    const char* english;
    const char* french;
};
const TablePair kPairs[] = {{"lang/en.json", "lang/fr.json"}, {"lang/com.en.json", "lang/com.fr.json"}};

}  // namespace

TEST(StringTables, PairsHaveTheSameKeysAndNoEmptyText) {
    for (const auto& pair : kPairs) {
        const StringTable en = loadStringTable(pair.english);
        const StringTable fr = loadStringTable(pair.french);
        ASSERT_TRUE(en.parsed) << pair.english;
        ASSERT_TRUE(fr.parsed) << pair.french;
        // The loader keeps the first of two equal keys, so a second one is a silent mistake.
        EXPECT_TRUE(en.duplicates.empty()) << pair.english << ": " << *en.duplicates.begin();
        EXPECT_TRUE(fr.duplicates.empty()) << pair.french << ": " << *fr.duplicates.begin();
        EXPECT_EQ(en.keys(), fr.keys()) << pair.english << " / " << pair.french;
        for (const StringTable* table : {&en, &fr})
            for (const auto& [key, text] : table->entries) {
                EXPECT_FALSE(key.empty());
                EXPECT_FALSE(text.empty()) << key;
            }
    }
}

TEST(StringTables, TheCommonTableHoldsNoKeyOfTheOwnTable) {
    const auto own = loadStringTable("lang/en.json").keys();
    for (const auto& key : loadStringTable("lang/com.en.json").keys()) EXPECT_EQ(own.count(key), 0u) << key;
}

// Keys used as format strings: every translation must take the same arguments in the same order.
TEST(StringTables, TranslationsKeepTheConversionsOfTheirKey) {
    for (const auto& pair : kPairs)
        for (const char* file : {pair.english, pair.french})
            for (const auto& [key, text] : loadStringTable(file).entries) {
                EXPECT_EQ(conversions(text), conversions(key)) << file << ": " << key;
                EXPECT_FALSE(hasStrayPercent(text)) << file << ": " << key;
            }
}

TEST(StringTables, ConversionCheckSeesMismatches) {
    EXPECT_EQ(conversions("%s - %s - Page %i"), (std::vector<std::string>{"%s", "%s", "%i"}));
    EXPECT_EQ(conversions("%.2f%% done"), (std::vector<std::string>{"%.2f"}));
    EXPECT_NE(conversions("Page %i of %s"), conversions("%s: page %i"));
    // A French "50 % de" reads as the conversion "% d", so the comparison above catches it.
    EXPECT_EQ(conversions("50 % done"), (std::vector<std::string>{"% d"}));
    EXPECT_TRUE(hasStrayPercent("done at 100 %"));
    EXPECT_FALSE(hasStrayPercent("done at 100 %%"));
}

// Texts the code builds file names and stored names from, or that the Parts name as keys.
TEST(StringTables, KeysTheCodeLooksUpArePresent) {
    const StringTable en = loadStringTable("lang/en.json");
    const char* keys[] = {
        "Rozezer Pomaline", "User 1", "Word Lists", "New List", "Worksheets", "Landscape", "Ok", "Cancel",
        "Step 1", "Step 2", "Step 3", "Step 4", "Step 5", "Letter Name", "Phonic", "Shape",
        "Add Word to List \"%s\"", "Audio Played when the letter \"%s\" is first displayed ",
        "ضبط صدا برای تغییر صدای حرف یا ضبط تلفظ کلمه است."};
    for (const char* key : keys) EXPECT_TRUE(en.find(key)) << key;
}

// The word-list and letter tables pass their words and letters through the string table:
// a default word, list name or letter that is also a key would be silently translated.
TEST(StringTables, NoDefaultWordOrLetterIsAKey) {
    const auto keys = loadStringTable("lang/en.json").keys();
    std::vector<std::string> shown;
    for (const char* file : {"wordlist/WordLists-EN.xml", "wordlist/WordLists-FR.xml"}) {
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile(pathOf(file).c_str()), tinyxml2::XML_SUCCESS) << file;
        for (auto* list = doc.RootElement()->FirstChildElement("wordList"); list; list = list->NextSiblingElement("wordList")) {
            shown.push_back(list->Attribute("name") ? list->Attribute("name") : "");
            for (auto* word = list->FirstChildElement("word"); word; word = word->NextSiblingElement("word"))
                shown.push_back(word->Attribute("name") ? word->Attribute("name") : "");
        }
    }
    for (char c = 'a'; c <= 'z'; ++c) shown.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) shown.emplace_back(1, c);
    for (const auto& text : shown) EXPECT_EQ(keys.count(text), 0u) << text;
}
