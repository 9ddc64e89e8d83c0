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

// Keys are matched byte for byte and texts drawn glyph by glyph: both must be valid UTF-8 with
// precomposed accented letters (a combining accent would miss its key or draw apart).
TEST(StringTables, TextsAreValidUtf8WithPrecomposedAccents) {
    for (const auto& pair : kPairs)
        for (const char* file : {pair.english, pair.french})
            for (const auto& [key, text] : loadStringTable(file).entries)
                for (const std::string* t : {&key, &text}) {
                    const auto letters = codePoints(*t);
                    ASSERT_FALSE(letters.empty()) << file << ": not UTF-8: " << key;
                    for (char32_t c : letters) EXPECT_FALSE(c >= 0x300 && c <= 0x36F) << file << ": " << *t;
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

// Texts the code builds file names and stored names from, and every text the screens show
// through the string table: each has its English and its French text.
TEST(StringTables, KeysTheCodeLooksUpArePresent) {
    const StringTable en = loadStringTable("lang/en.json");
    const StringTable fr = loadStringTable("lang/fr.json");
    const char* keys[] = {
        "Rozezer Pomaline", "User 1", "Word Lists", "New List", "Worksheets", "Landscape", "Ok", "Cancel",
        "Step 1", "Step 2", "Step 3", "Step 4", "Step 5", "Letter Name", "Phonic", "Shape",
        "Add Word to List \"%s\"", "Audio Played when the letter \"%s\" is first displayed ",
        "ضبط صدا برای تغییر صدای حرف یا ضبط تلفظ کلمه است.",
        "OK", "Please write in English or French if possible.",
        "Please let these informations for the technical support.", "Thank you.", "More Apps", "Size", "Difficulty",
        "Allow Stops", "Show Model", "Small", "Medium", "Big", "Easy", "Hard", "Yes", "No", "Rate the App",
        "You like this app?", "Rate it for other parents and teachers to find out about its benefits!",
        "The app needs a larger window size to run properly, please resize the window and/or use landscape mode.",
        "erase", "Play", "Revert to Default", "Delete", "Record", "Stop Recording", "Audio record permission denied",
        "No microphone available", "Permissions Settings", "Internet required",
        "Please check your Internet connection.", "Close", "Privacy policy", "Privacy Policy",
        "For further information, please visit:", "Loading...", "Users & Quiz Reports", "For Parents",
        "More Apps from Corvelle", "Other Apps", "Choose Word List", "Import", "File imported successfully.",
        "Sorry, there was an error when importing the file.", "New Features", "Letter Sounds", "Free", "5 Stars",
        "1 Star", "%d Stars", "Star 1", "Stars %d", "Letter:", "Word:", "5 Stars Mode", "Free Mode", "User:",
        "Change User", "Reports", "Tracings History", "View/Export Tracings Page", "Child lock this dialog",
        "Select User", "%s Report", "%s's Tracings", "No Report Available",
        "Tap on a row to display and replay the tracing,\nas well as history for the same letter/word.", "History",
        "No result", "Speed", "Tracing color changes at each stroke", "Replay",
        "%s - %s - Page %i (tracing color changes at each stroke)", "No Tracing Available",
        "Please wait, building image...", "Export", "Previous", "Next", "Pomaline Tracings",
        "Please find attached Pomaline Tracings for %s.", "Name", "Created using", "Export as backup",
        "Export as text", "Mail export", "Select a file", "Back", "Select", "Main Settings", "Reset ?", "Reset",
        "Reset 5 Stars Mode parameters ?", "Choose Play Mode", "Help", "Line Color", "Style",
        "Allow Stops Between Points", "Draw only on Model", "Easy Point Validation", "Tracing Speed", "Pen",
        "Have a suggestion,...", "Email Us", "New User", "User Name", "Save", "Enter Name",
        "Delete Associated Reports", "Delete User and Associated Reports", "Edit", "New Word List", "Edit Word",
        "Edit Word List", "No Word List Defined - Tap here to create one.",
        "No Word in the list - Tap Here to add one.", "Add Word", "Rename/Delete", "Use List", "List Name", "Word",
        "NOTE: Limited to 20 characters; too long word may not be usable because of the limited screen width",
        "Audio (optional)", "Mode", "Customize",
        "Audio Played while the letter \"%s\" model is being written (optional)", "Tracing", "Language",
        "NSW (Australia)", "Victoria Print (Australia)", "Victoria Precursive (Australia)",
        "German-speaking Switzerland", "Parents Only", "Answer the question to continue."};
    for (const char* key : keys) {
        EXPECT_TRUE(en.find(key)) << "en: " << key;
        EXPECT_TRUE(fr.find(key)) << "fr: " << key;
    }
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
