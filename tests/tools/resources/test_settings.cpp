// The settings schema as the settings reader and pages read it, and its flat defaults.
#include "ResourceFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace textres;

namespace {

// One specifier of a settings page. The dict is borrowed from a tree held in Schema::owners and is
// valid only as long as that Schema.
struct Entry {
    std::string page;  // the schema name ("CVSettings" or a child pane's "File")
    plist_t dict;
};

struct Schema {
    // Keeps every loaded page alive, since the entries point into these trees.
    std::vector<Plist> owners;
    std::vector<Entry> entries;
    std::vector<std::string> missingPages;
};

// Adds a page's specifiers to the schema and follows its child panes depth first, so a pane's
// entry comes before the entries of the page it opens.
void loadPage(Schema& schema, const std::string& name, int depth) {
    Plist root = loadPlist(pathOf("settings/" + name + ".plist"));
    plist_t list = root ? plist_dict_get_item(static_cast<plist_t>(root.get()), "PreferenceSpecifiers") : nullptr;
    // Depths 0 to 4 are loaded. The limit ends the recursion when pages link in a circle: a page
    // naming itself would be loaded five times, then recorded as missing at depth 5.
    if (kindOf(list) != Kind::Array || depth > 4) {
        schema.missingPages.push_back(name);
        return;
    }
    // Moving the owner does not move the tree, so list stays valid here and also when the vector
    // grows during the recursion.
    schema.owners.push_back(std::move(root));
    for (uint32_t i = 0; i < plist_array_get_size(list); ++i) {
        plist_t dict = plist_array_get_item(list, i);
        schema.entries.push_back({name, dict});
        const auto items = dictItems(dict);
        // Only a pane without its own controller class names another plist. With a class, "File"
        // is an HTML page, which checkChildPane looks at instead.
        if (stringOf(items.count("Type") ? items.at("Type") : nullptr) == "PSChildPaneSpecifier" &&
            !items.count("CVViewControllerClass") && items.count("File"))
            loadPage(schema, stringOf(items.at("File")), depth + 1);
    }
}

const Schema& schema() {
    // Loaded on the first call and shared read-only by the tests, so the entries and their
    // borrowed nodes last until the program ends.
    static const Schema loaded = [] {
        Schema s;
        loadPage(s, "CVSettings", 0);
        return s;
    }();
    return loaded;
}

// Null when the entry lacks the key; text below turns that, or a value of another kind, into empty
// text.
plist_t item(const Entry& entry, const char* key) { return plist_dict_get_item(entry.dict, key); }
std::string text(const Entry& entry, const char* key) { return stringOf(item(entry, key)); }

// Each call parses the file again and hands over a new tree, so callers keep the result in a
// variable while they use nodes from it.
Plist flatDefaults() { return loadPlist(pathOf("settings/CVSettings-defaultValues.plist")); }

bool sameValue(plist_t a, plist_t b) {
    // The kind has to agree before the value: true and the integer 1 differ here, although intOf
    // reads both as 1.
    if (kindOf(a) != kindOf(b)) return false;
    switch (kindOf(a)) {
        case Kind::Bool: return boolOf(a) == boolOf(b);
        case Kind::Int: return intOf(a) == intOf(b);
        case Kind::Real: return realOf(a) == realOf(b);
        case Kind::String: return stringOf(a) == stringOf(b);
        default: return false;
    }
}

void checkMultiValue(const Entry& entry) {
    plist_t values = item(entry, "Values");
    plist_t titles = item(entry, "Titles");
    // A fatal assertion in this helper returns only from the helper; the calling test goes on with
    // its next entry.
    ASSERT_EQ(kindOf(values), Kind::Array);
    ASSERT_EQ(kindOf(titles), Kind::Array);
    const uint32_t count = plist_array_get_size(values);
    EXPECT_GT(count, 0u);
    EXPECT_EQ(plist_array_get_size(titles), count) << "Titles and Values differ in length";
    std::set<int64_t> seen;
    for (uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(kindOf(plist_array_get_item(values, i)), Kind::Int);
        // insert reports false for a repeat, so values 0, 1, 1 fail at the third. With a repeated
        // value, the stored number would no longer pick out one title.
        EXPECT_TRUE(seen.insert(intOf(plist_array_get_item(values, i))).second) << "value given twice";
        EXPECT_FALSE(stringOf(plist_array_get_item(titles, i)).empty());
    }
    // The page shows the title of the stored value; a default outside "Values" shows nothing.
    EXPECT_EQ(seen.count(intOf(item(entry, "DefaultValue"))), 1u) << "default is not among the values";
}

void checkChildPane(const Entry& entry) {
    const std::string file = text(entry, "File");
    ASSERT_FALSE(file.empty());
    if (text(entry, "CVViewControllerClass") == "CVAppSettingsWebViewController") {
        // The page opens "html/" + the file with "EN.html" turned into the language's suffix.
        EXPECT_TRUE(std::filesystem::exists(pathOf("html/" + file))) << file;
        std::string french = file;
        // "EN.html" is 7 characters long, so help-main-settings-EN.html becomes
        // help-main-settings-FR.html. The search is case-sensitive: policy-en.html is left alone
        // and the same file serves both languages.
        if (const auto at = french.find("EN.html"); at != std::string::npos) french.replace(at, 7, "FR.html");
        EXPECT_TRUE(std::filesystem::exists(pathOf("html/" + french))) << french;
    } else {
        EXPECT_TRUE(item(entry, "CVViewControllerClass") == nullptr) << "unknown page kind";
    }
}

}  // namespace

TEST(SettingsSchema, EntriesAreWellFormedAndKeysDeclaredOnce) {
    const Schema& s = schema();
    // GoogleTest evaluates the streamed message only on failure, when the list has at least one
    // name, so front() is not called on an empty vector.
    EXPECT_TRUE(s.missingPages.empty()) << s.missingPages.front();
    ASSERT_FALSE(s.entries.empty());
    std::set<std::string> keys;
    for (const Entry& entry : s.entries) {
        SCOPED_TRACE(entry.page + ": " + text(entry, "Title"));
        ASSERT_EQ(kindOf(entry.dict), Kind::Dict);
        const std::string type = text(entry, "Type");
        EXPECT_FALSE(text(entry, "Title").empty());
        if (type == "PSGroupSpecifier" || type == "PSChildPaneSpecifier") {
            // Groups and panes store nothing, so they carry no key and skip the key checks below.
            EXPECT_TRUE(item(entry, "Key") == nullptr);
            if (type == "PSChildPaneSpecifier") checkChildPane(entry);
            continue;
        }
        const std::string key = text(entry, "Key");
        ASSERT_FALSE(key.empty());
        // Keys must be unique across all pages, not just within one, because the flat defaults
        // hold a single value per key.
        EXPECT_TRUE(keys.insert(key).second) << key << " declared twice";
        if (type == "CVButtonSpecifier") {
            EXPECT_TRUE(item(entry, "DefaultValue") == nullptr) << "a button holds no setting";
        } else if (type == "PSToggleSwitchSpecifier") {
            const Kind kind = kindOf(item(entry, "DefaultValue"));
            // A switch may declare its default as a boolean or as an integer;
            // FlatDefaultsMatchTheSchemaKeyForKey then requires the flat file to use the same
            // kind.
            EXPECT_TRUE(kind == Kind::Bool || kind == Kind::Int) << kindName(kind);
        } else if (type == "PSMultiValueSpecifier") {
            checkMultiValue(entry);
        } else {
            ADD_FAILURE() << "type the settings pages do not build: " << type;
        }
    }
}

TEST(SettingsSchema, TitlesFootersAndChoicesAreTranslated) {
    const StringTable en = loadStringTable("lang/en.json");
    const StringTable fr = loadStringTable("lang/fr.json");
    // Gathers the texts first so that each is looked up in both tables. The schema's own text
    // serves as the key, in the English table as well.
    std::vector<std::string> texts;
    for (const Entry& entry : schema().entries) {
        for (const char* key : {"Title", "FooterText"})
            if (plist_t value = item(entry, key)) texts.push_back(stringOf(value));
        if (plist_t titles = item(entry, "Titles"))
            for (uint32_t i = 0; i < plist_array_get_size(titles); ++i)
                texts.push_back(stringOf(plist_array_get_item(titles, i)));
    }
    for (const auto& t : texts) {
        EXPECT_TRUE(en.find(t)) << "en: " << t;
        EXPECT_TRUE(fr.find(t)) << "fr: " << t;
    }
}

TEST(SettingsDefaults, FlatDefaultsMatchTheSchemaKeyForKey) {
    Plist flat = flatDefaults();
    const auto defaults = dictItems(static_cast<plist_t>(flat.get()));
    ASSERT_FALSE(defaults.empty());
    std::set<std::string> declared;
    for (const Entry& entry : schema().entries) {
        plist_t value = item(entry, "DefaultValue");
        // Groups, panes and buttons have no default and are left out, so a flat value for a
        // button's key would be reported by the last loop.
        if (!value) continue;
        const std::string key = text(entry, "Key");
        // Recorded here for the reverse check after the loop; the two passes together make both
        // sides hold the same keys.
        declared.insert(key);
        const auto found = defaults.find(key);
        ASSERT_TRUE(found != defaults.end()) << key << " has no flat default";
        EXPECT_TRUE(sameValue(found->second, value))
            << key << ": " << kindName(kindOf(found->second)) << " against " << kindName(kindOf(value));
    }
    // A flat key the schema does not declare would be kept in every user file but never shown.
    for (const auto& [key, value] : defaults) EXPECT_EQ(declared.count(key), 1u) << key;
}

// The app settings the model reads, with the kind its getters read them as.
TEST(SettingsDefaults, EveryAppSettingTheModelReadsHasADefault) {
    // Unlike the tracing defaults, extra keys are allowed here, as the flat file also holds
    // settings that this table does not list, such as the step keys.
    const std::pair<const char*, Kind> keys[] = {
        {"SameScaleForEachLetter", Kind::Bool}, {"BiggerMargins", Kind::Bool}, {"SoundGame", Kind::Bool},
        {"SoundKeyPointWhenTracing", Kind::Bool}, {"SoundWhenTracing", Kind::Bool},
        {"BackgroundMusicOnPages", Kind::Bool}, {"SoundWhenTracingModel", Kind::Bool},
        {"AnimateDotModel", Kind::Bool}, {"HandColor", Kind::Int}, {"SoundLetterNameAndPhonics", Kind::Bool},
        {"FontStyle", Kind::Int}, {"LeftHanded", Kind::Bool}, {"BackgroundColor", Kind::Int},
        {"Language", Kind::Int}, {"GameTimeLimit", Kind::Int}, {"ComplexParentalGate", Kind::Bool},
        {"ChildLockSettings", Kind::Bool}, {"GreenStartArrow", Kind::Bool}, {"AnimationsMatchLetters", Kind::Bool},
        {"MenuAnimation", Kind::Bool}, {"GoNextLetterAfterTimeLimit", Kind::Bool},
        {"RepeatModelTracing", Kind::Bool}, {"AddSeyesGuidelines", Kind::Bool}, {"TraceEndOfIJTAfter", Kind::Bool}};
    Plist flat = flatDefaults();
    const auto defaults = dictItems(static_cast<plist_t>(flat.get()));
    for (const auto& [key, kind] : keys) {
        const auto found = defaults.find(key);
        ASSERT_TRUE(found != defaults.end()) << key;
        EXPECT_STREQ(kindName(kindOf(found->second)), kindName(kind)) << key;
    }
    // Only the cursive styles of this edition are kept by the model.
    const int64_t style = intOf(defaults.at("FontStyle"));
    EXPECT_TRUE(std::set<int64_t>({3, 4, 5, 6, 10, 11, 16, 17}).count(style)) << style;
    EXPECT_TRUE(intOf(defaults.at("Language")) == 0 || intOf(defaults.at("Language")) == 1);
}

// The reset of the five-step mode takes the keys of the child pages only.
TEST(SettingsDefaults, FiveStepKeysLiveOnChildPagesForStepsOneToFive) {
    // Each pattern is expanded for steps 1 to 5, so these seven rows stand for 35 keys, from
    // "LetterSize_Step1" to "ShowModel_Step5".
    const std::pair<const char*, Kind> keys[] = {
        {"LetterSize_Step%d", Kind::Int}, {"Difficulty_Step%d", Kind::Int}, {"Style_Step%d", Kind::Bool},
        {"AllowStops_Step%d", Kind::Int}, {"EasyPoint_Step%d", Kind::Bool},
        {"DrawOnlyOnModel_Step%d", Kind::Bool}, {"ShowModel_Step%d", Kind::Bool}};
    // Maps each key to the page that declares it, which is what lets the test tell the main page
    // from a child page.
    std::map<std::string, std::string> pageOfKey;
    for (const Entry& entry : schema().entries)
        if (!text(entry, "Key").empty()) pageOfKey[text(entry, "Key")] = entry.page;
    Plist flat = flatDefaults();
    const auto defaults = dictItems(static_cast<plist_t>(flat.get()));
    for (int step = 1; step <= 5; ++step)
        for (const auto& [pattern, kind] : keys) {
            char key[64];
            // The pattern must hold exactly one "%d". The longest result, "DrawOnlyOnModel_Step5",
            // has 21 characters and fits well within the buffer.
            std::snprintf(key, sizeof key, pattern, step);
            ASSERT_TRUE(pageOfKey.count(key)) << key;
            EXPECT_NE(pageOfKey[key], "CVSettings") << key << " is on the main page";
            ASSERT_TRUE(defaults.count(key)) << key;
            EXPECT_STREQ(kindName(kindOf(defaults.at(key))), kindName(kind)) << key;
        }
    // These two keys need only be declared on some page; which page is not checked.
    ASSERT_TRUE(pageOfKey.count("ResetStepByStep"));
    ASSERT_TRUE(pageOfKey.count("ChildLockSettings"));
}
