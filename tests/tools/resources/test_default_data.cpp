// The default data copied into the user folder at the first start, and the pages and lists
// the parents' screens read.
#include "ResourceFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>

using namespace textres;

namespace {

// The returned element is owned by doc, so the caller declares the document first and keeps it
// alive while walking the tree. Null means that the file did not load.
tinyxml2::XMLElement* rootOf(tinyxml2::XMLDocument& doc, const std::string& relative) {
    if (doc.LoadFile(pathOf(relative).c_str()) != tinyxml2::XML_SUCCESS) return nullptr;
    return doc.RootElement();
}

// The five characters that attributes are written with unescaped.
bool holdsForbiddenCharacter(const std::string& text, bool allowApostrophe) {
    // User names may hold an apostrophe, while word list names may not; the flag only drops that
    // one character from the set.
    return text.find_first_of(allowApostrophe ? "\"&<>" : "\"'&<>") != std::string::npos;
}

// Letters a word may hold in a cursive style: no capital accented letter.
bool isCursiveWordLetter(char32_t c) {
    // Only lowercase forms are listed, so "É" is refused even though "é" and plain "E" pass.
    static const std::u32string accented = U"àâçéèêëïîôùüû";
    return c == U' ' || c == U'\'' || c == U'-' || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
           (c >= U'0' && c <= U'9') || accented.find(c) != std::u32string::npos;
}

}  // namespace

TEST(TracingDefaults, HoldTheThirtyThreeKeysAsTheirGettersReadThem) {
    // Kinds are compared strictly: a tracingScale written as the integer 1 would be Kind::Int and
    // fail, although the number is the same.
    const std::pair<const char*, Kind> keys[] = {
        {"LockTracingSettings", Kind::Bool}, {"LockMainSettings", Kind::Bool}, {"LockProfiles", Kind::Bool},
        {"LockWordLists", Kind::Bool}, {"ShowParentsSectionArrow", Kind::Bool}, {"ProfileRedrawSpeed", Kind::Real},
        {"tracingScale", Kind::Real}, {"tracingShowCurveExample", Kind::Bool}, {"tracingUseCurvePoints", Kind::Bool},
        {"tracingUserMaxDistance", Kind::Real}, {"tracingType", Kind::Int}, {"tracingModelDrawingStyle", Kind::Int},
        {"modelLetterTracingSpeed", Kind::Real}, {"learningMode", Kind::Int}, {"userTracingMode", Kind::Int},
        {"stopOnEndPoints", Kind::Bool}, {"lineColors", Kind::Int}, {"selectedWordList", Kind::String},
        {"ShowWordListSectionArrow", Kind::Bool}, {"gotRateAlertOneTime", Kind::Bool}, {"sessionNumber", Kind::Int},
        {"handOrPen", Kind::Bool}, {"educateuserrecordaudio", Kind::Bool}, {"letterSoundMode", Kind::Int},
        {"worksheetScale", Kind::Real}, {"worksheetDashed", Kind::Bool}, {"worksheetArrow", Kind::Bool},
        {"worksheetShowStartEnd", Kind::Bool}, {"worksheetLandscape", Kind::Bool}, {"worksheetA4", Kind::Bool},
        {"worksheetOnePerLine", Kind::Bool}, {"worksheetChildLock", Kind::Bool}, {"lastVersionNewFeatures", Kind::String}};
    Plist plist = loadPlist(pathOf("data/tracingSettingsDefault.plist"));
    // The map borrows its nodes from plist, which therefore stays in scope for the whole test. A
    // file that failed to load gives an empty map and fails the size check.
    const auto values = dictItems(static_cast<plist_t>(plist.get()));
    // Equal sizes, together with finding each listed key below, mean that the file holds no extra
    // key. Adding a default therefore needs a new row in the table.
    EXPECT_EQ(values.size(), std::size(keys));
    for (const auto& [key, kind] : keys) {
        const auto found = values.find(key);
        // This has to be fatal, because the next line dereferences the iterator.
        ASSERT_TRUE(found != values.end()) << key;
        EXPECT_STREQ(kindName(kindOf(found->second)), kindName(kind)) << key;
    }
}

// Values the options popup, the replay slider and the worksheet slider can show.
TEST(TracingDefaults, ValuesAreOnesTheScreensOffer) {
    Plist plist = loadPlist(pathOf("data/tracingSettingsDefault.plist"));
    const auto v = dictItems(static_cast<plist_t>(plist.get()));
    // Stops before the lookups below, where at() would throw on an empty map.
    ASSERT_FALSE(v.empty());
    // Reals are matched within 0.001, so a stored value need not equal the literal bit for bit:
    // 0.7504 would count as 0.75, 0.76 would not.
    const auto oneOf = [](double x, std::initializer_list<double> choices) {
        for (double c : choices)
            if (std::fabs(x - c) < 0.001) return true;
        return false;
    };
    EXPECT_TRUE(oneOf(realOf(v.at("tracingScale")), {1.0, 0.75, 0.5}));
    EXPECT_TRUE(oneOf(realOf(v.at("tracingUserMaxDistance")), {60, 45, 25}));
    EXPECT_TRUE(intOf(v.at("tracingType")) == 3 || intOf(v.at("tracingType")) == 5);
    EXPECT_TRUE(intOf(v.at("learningMode")) == 0 || intOf(v.at("learningMode")) == 1);
    EXPECT_GE(intOf(v.at("lineColors")), 1);
    EXPECT_LE(intOf(v.at("lineColors")), 12);
    EXPECT_GE(intOf(v.at("letterSoundMode")), 0);
    EXPECT_LE(intOf(v.at("letterSoundMode")), 2);
    // realOf leaves 0 for a node that is not a real, so a speed stored as the integer 500 fails
    // this lower bound instead of passing unnoticed.
    EXPECT_GE(realOf(v.at("modelLetterTracingSpeed")), 60);
    EXPECT_LE(realOf(v.at("modelLetterTracingSpeed")), 2000);
    EXPECT_GE(realOf(v.at("ProfileRedrawSpeed")), 0.001);
    EXPECT_LE(realOf(v.at("ProfileRedrawSpeed")), 0.005);
    EXPECT_GE(realOf(v.at("worksheetScale")), 0.1);
    EXPECT_LE(realOf(v.at("worksheetScale")), 1.0);
}

TEST(DefaultProfiles, UsersFileHoldsTheCurrentRootUser) {
    tinyxml2::XMLDocument doc;
    auto* root = rootOf(doc, "data/users.xml");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Name(), "ProfilesAndReports");
    const tinyxml2::XMLElement* rootUser = nullptr;
    for (auto* user = root->FirstChildElement("User"); user; user = user->NextSiblingElement("User")) {
        ASSERT_NE(user->Attribute("name"), nullptr);
        ASSERT_NE(user->Attribute("id"), nullptr);
        EXPECT_FALSE(holdsForbiddenCharacter(user->Attribute("name"), true));
        if (std::string(user->Attribute("id")) == "0") rootUser = user;
    }
    ASSERT_NE(rootUser, nullptr) << "no user with id 0";
    // BoolAttribute returns false when the attribute is absent, so the user with id 0 has to carry
    // it explicitly.
    EXPECT_TRUE(rootUser->BoolAttribute("currentUser"));
}

TEST(DefaultProfiles, ReportsFileIsAnEmptyReportsRoot) {
    tinyxml2::XMLDocument doc;
    auto* root = rootOf(doc, "data/reports-default.xml");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Name(), "ProfilesAndReports");
    // Only child elements are refused; a comment inside the root would still pass.
    EXPECT_EQ(root->FirstChildElement(), nullptr);
}

TEST(DefaultWordLists, ListsAndWordsPassTheWordChecks) {
    for (const char* file : {"wordlist/WordLists-EN.xml", "wordlist/WordLists-FR.xml"}) {
        SCOPED_TRACE(file);
        // The reader takes a file as XML only when it contains "<?xml".
        ASSERT_NE(readFile(pathOf(file)).value_or("").find("<?xml"), std::string::npos);
        tinyxml2::XMLDocument doc;
        auto* root = rootOf(doc, file);
        ASSERT_NE(root, nullptr);
        EXPECT_STREQ(root->Name(), "wordLists");
        // The set starts afresh for each file, so the English and French files may share a list
        // name, but one file may not use it twice.
        std::set<std::string> names;
        for (auto* list = root->FirstChildElement("wordList"); list; list = list->NextSiblingElement("wordList")) {
            // A missing attribute becomes empty text, since building a std::string from null is
            // undefined; the next check then reports it.
            const std::string name = list->Attribute("name") ? list->Attribute("name") : "";
            EXPECT_FALSE(name.empty());
            EXPECT_FALSE(holdsForbiddenCharacter(name, false)) << name;
            EXPECT_TRUE(names.insert(name).second) << name << " twice";
            // A list marked current would be selected while the model is still loading.
            EXPECT_EQ(list->Attribute("currentWordList"), nullptr) << name;
            int words = 0;
            for (auto* word = list->FirstChildElement("word"); word; word = word->NextSiblingElement("word"), ++words) {
                const std::string w = word->Attribute("name") ? word->Attribute("name") : "";
                // Length is counted in code points, not bytes: "été" is 3 letters although it
                // takes 5 bytes. An empty result means either no text or malformed UTF-8.
                const auto letters = codePoints(w);
                EXPECT_FALSE(letters.empty()) << name;
                EXPECT_LE(letters.size(), 20u) << w;
                for (char32_t c : letters) EXPECT_TRUE(isCursiveWordLetter(c)) << w;
                EXPECT_NE(w.front(), ' ');
                EXPECT_NE(w.back(), ' ');
            }
            // Without this count a list with no words would pass, as the inner loop would have
            // nothing to check.
            EXPECT_GT(words, 0) << name;
        }
        EXPECT_FALSE(names.empty());
    }
}

// Tries the letter check itself on known cases, so that a loosened accent list is noticed even
// while the shipped word lists happen to be correct.
TEST(DefaultWordLists, CheckRefusesCapitalAccentsAndDecomposedLetters) {
    EXPECT_TRUE(isCursiveWordLetter(U'é'));
    EXPECT_FALSE(isCursiveWordLetter(U'É'));
    EXPECT_FALSE(isCursiveWordLetter(U'œ'));
    EXPECT_FALSE(isCursiveWordLetter(U'\u0301'));  // a combining accent: the word is not in NFC
}

TEST(OtherApps, MarketListHasApplicationsWithBundles) {
    Plist plist = loadPlist(pathOf("market/market.plist"));
    // A file that did not load, or has no "Applications" key, ends up as a null node, which kindOf
    // reports as None and the assertion below refuses.
    plist_t apps = plist ? plist_dict_get_item(static_cast<plist_t>(plist.get()), "Applications") : nullptr;
    ASSERT_EQ(kindOf(apps), Kind::Array);
    for (uint32_t i = 0; i < plist_array_get_size(apps); ++i) {
        const auto app = dictItems(plist_array_get_item(apps, i));
        ASSERT_TRUE(app.count("Bundle"));
        // stringOf gives empty text for a node of another kind, so this also refuses a bundle that
        // is not a string.
        EXPECT_FALSE(stringOf(app.at("Bundle")).empty());
    }
}

TEST(HelpPages, LocalLinksPointAtPagesThatExist) {
    // Group 1 is the target between the double quotes; a link in single quotes is not seen by this
    // pattern.
    const std::regex link("href=\"([^\"]*)\"");
    int pages = 0;
    for (const auto& file : filesUnder(pathOf("html"))) {
        if (extensionOf(file) != "html") continue;
        ++pages;
        // The regex iterator and its matches point into this string, so it must be a named
        // variable that lives through the loop.
        const std::string text = readFile(file).value_or("");
        EXPECT_NE(text.find("<title>"), std::string::npos) << file;
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            const std::string target = (*it)[1];
            // rfind with position 0 can only match at the start, which makes it a prefix test.
            // Mail and store links name no local page and are skipped.
            if (target.rfind("mailto:", 0) == 0 || target.rfind("market:", 0) == 0) continue;
            EXPECT_EQ(target.find("://"), std::string::npos) << file << " links out: " << target;
            // Targets are resolved from the html folder, whatever subfolder the page is in, and
            // taken whole: "a.html#top" would be looked up as a file of that name.
            EXPECT_TRUE(std::filesystem::exists(pathOf("html/" + target))) << file << ": " << target;
        }
    }
    // Guards against a missing or emptied folder, for which the loop would run no checks.
    EXPECT_GT(pages, 0);
}
