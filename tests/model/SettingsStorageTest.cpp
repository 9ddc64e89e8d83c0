/*
 * Exercises the path of a setting: from schema pages to table rows and default values, then into a
 * file per user, and from there to the live copy. Helpers build schema entries as value maps, and
 * the fixture writes them as plists under a resource root of its own, where the settings classes
 * look them up by page name. Tests that write no resources run on the app's own schema and
 * defaults instead. The store tests work on one plist in the user folder and count how often the
 * static change handler runs, so that handler has to be set and cleared around each of them.
 */
#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "engine/base/LogCapture.h"
#include "model/CVSettingsHelper.h"
#include "model/CVSettingsReader.h"
#include "model/CVSettingsStore.h"
#include "model/CVSpecifier.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

ValueMap group(const std::string& title, const std::string& footer = "") {
    ValueMap entry{{"Type", Value("PSGroupSpecifier")}, {"Title", Value(title)}};
    // Without a footer text the key is left out altogether, which is how a group without a footer
    // looks to the reader.
    if (!footer.empty()) entry["FooterText"] = Value(footer);
    return entry;
}

// The title is made from the key, so key "x" shows as "Title x" and the expected rows can tell
// title and key apart.
ValueMap setting(const std::string& type, const std::string& key, Value defaultValue) {
    return {{"Type", Value(type)}, {"Title", Value("Title " + key)}, {"Key", Value(key)}, {"DefaultValue", defaultValue}};
}

ValueMap toggle(const std::string& key, bool on = true) { return setting("PSToggleSwitchSpecifier", key, Value(on)); }

// With web set, the entry names a view controller class of its own. Collecting defaults must then
// not open its file as a schema.
ValueMap childPane(const std::string& file, bool web = false) {
    ValueMap entry{{"Type", Value("PSChildPaneSpecifier")}, {"Title", Value("Pane")}, {"File", Value(file)}};
    if (web) entry["CVViewControllerClass"] = Value("CVAppSettingsWebViewController");
    return entry;
}

// Keeps the order of the entries, which decides both the order of rows and which of two
// declarations of a key comes first. No entries still gives a list, unlike a file that lacks the
// key.
ValueMap schema(const std::vector<ValueMap>& entries) {
    ValueVector list;
    for (const ValueMap& entry : entries) list.emplace_back(entry);
    return {{"PreferenceSpecifiers", Value(list)}};
}

class SettingsStorageTest : public StorageTest {
protected:
    // Writes settings/<name>.plist into a resource root of the test's own.
    void writeResource(const std::string& name, const ValueMap& map) {
        // The root is made on the first write, so a test that writes nothing keeps reading the
        // app's files, and later writes in a test join the same root.
        if (resources.empty()) resources = makeResourceRoot();
        std::filesystem::create_directories(resources + "/settings");
        // A failure here leaves this helper but not the test that called it. The macro returns
        // without a value, so the function has to be void.
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeToFile(map, resources + "/settings/" + name + ".plist"));
        // File lookups are cached, so a page name resolved before this write could otherwise still
        // lead to the earlier file or to none.
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    static ValueMap readPlist(const std::string& path) { return engine::FileUtils::getInstance()->getValueMapFromFile(path); }

    // Empty until the first write; writeResource takes that as the sign that no root exists yet.
    std::string resources;
};

// --- Reader --------------------------------------------------------------------

TEST_F(SettingsStorageTest, ReaderFlattensGroupsIntoHeadersCellsAndFooters) {
    // Five entries become seven rows, because each of the two groups gets a footer row besides its
    // header and cells.
    writeResource("Page", schema({group("A", "FA"), toggle("x"), setting("PSTextFieldSpecifier", "y", Value("t")),
                                  group("B"), toggle("z")}));
    CVSettingsReader* reader = CVSettingsReader::create("Page");
    struct Row {
        bool header;
        bool footer;
        std::string title;
        // What keyAtIndex gives: the type of the entry for a cell, empty for a header or footer.
        // The setting's own key is read from the specifier.
        std::string key;
    };
    // The footer of a group follows its last cell, so "FA" stands before the header "B". Group B
    // has no footer text and is closed by an empty footer row.
    const std::vector<Row> expected = {
        {true, false, "A", ""},
        {false, false, "Title x", "PSToggleSwitchSpecifier"},
        {false, false, "Title y", "PSTextFieldSpecifier"},
        {false, true, "FA", ""},
        {true, false, "B", ""},
        {false, false, "Title z", "PSToggleSwitchSpecifier"},
        {false, true, "", ""},
    };
    ASSERT_EQ(reader->numberOfMappedRows(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(reader->isMapperHeaderAtIndex(i), expected[i].header) << i;
        EXPECT_EQ(reader->isMapperFooterAtIndex(i), expected[i].footer) << i;
        EXPECT_EQ(reader->titleAtIndex(i), expected[i].title) << i;
        EXPECT_EQ(reader->keyAtIndex(i), expected[i].key) << i;
        EXPECT_EQ(reader->getRows().at(i)->index, i);
    }
    // Specifiers are looked up by row, not by position among the cells: z is the third cell but
    // sits in row 5, after two headers and a footer.
    EXPECT_EQ(reader->specifierAtIndex(1)->key(), "x");
    EXPECT_EQ(reader->specifierAtIndex(2)->key(), "y");
    EXPECT_EQ(reader->specifierAtIndex(5)->key(), "z");
    EXPECT_EQ(reader->specifierAtIndex(0)->stringAtKey("Title"), "") << "headers get a placeholder";
    EXPECT_EQ(reader->specifierAtIndex(6), reader->specifierAtIndex(0)) << "the closing footer has no specifier";
    // Past the end, the title falls back to that of the first row while the header check says
    // false, although row 0 is a header.
    EXPECT_EQ(reader->titleAtIndex(99), "A");
    EXPECT_FALSE(reader->isMapperHeaderAtIndex(99));
}

TEST_F(SettingsStorageTest, ReaderEdgeSchemas) {
    // A cell before the first group still gets a header above it, with an empty title. Two entries
    // thus give four rows.
    writeResource("Bare", schema({toggle("x"), group("G", "F")}));
    CVSettingsReader* bare = CVSettingsReader::create("Bare");
    ASSERT_EQ(bare->numberOfMappedRows(), 4u);
    EXPECT_TRUE(bare->isMapperHeaderAtIndex(0));
    EXPECT_EQ(bare->titleAtIndex(0), "");
    EXPECT_EQ(bare->titleAtIndex(3), "F") << "the last entry's own footer text closes the table";

    // A list without entries gives no rows at all, not even a header and footer.
    writeResource("Empty", schema({}));
    EXPECT_EQ(CVSettingsReader::create("Empty")->numberOfMappedRows(), 0u);

    // A missing page still gives a reader that can be asked: no rows, a fixed text for title and
    // key at whatever index is tried here, and a null specifier.
    CVSettingsReader* missing = CVSettingsReader::create("NoSuchPage");
    EXPECT_EQ(missing->numberOfMappedRows(), 0u);
    EXPECT_EQ(missing->titleAtIndex(0), "cellMappers.size()==0");
    EXPECT_EQ(missing->keyAtIndex(3), "cellMappers.size()==0");
    EXPECT_EQ(missing->specifierAtIndex(0), nullptr);
}

TEST_F(SettingsStorageTest, ReaderOnTheAppSchemaAndItsChildPanes) {
    for (const std::string name : {"CVSettings", "CVSettings-Step1", "CVSettings-Step5"}) {
        CVSettingsReader* reader = CVSettingsReader::create(name);
        // More than two rows means there is something between the header and the closing footer.
        ASSERT_GT(reader->numberOfMappedRows(), 2u) << name;
        EXPECT_TRUE(reader->isMapperHeaderAtIndex(0)) << name;
        EXPECT_TRUE(reader->isMapperFooterAtIndex(reader->numberOfMappedRows() - 1)) << name;
    }
    CVSettingsReader* main = CVSettingsReader::create("CVSettings");
    int panes = 0;
    for (uint32_t i = 0; i < main->numberOfMappedRows(); ++i) {
        if (main->keyAtIndex(i) != "PSChildPaneSpecifier") continue;
        CVSpecifier* pane = main->specifierAtIndex(i);
        // Panes with a controller class of their own are passed over, as their file need not be a
        // schema page.
        if (!pane->viewControllerClassAsString().empty()) continue;
        EXPECT_GT(CVSettingsReader::create(pane->file())->numberOfMappedRows(), 0u) << pane->file();
        ++panes;
    }
    // Fixes the number of panes opened. Without it the loop would also pass if no pane were found.
    EXPECT_EQ(panes, 5);
}

TEST_F(SettingsStorageTest, SpecifierAnswers) {
    ValueMap entry = setting("PSMultiValueSpecifier", "n", Value(1));
    // Three values but two titles, so the value 2 is known and has no title.
    entry["Values"] = Value(ValueVector{Value(0), Value(1), Value(2)});
    entry["Titles"] = Value(ValueVector{Value("zero"), Value("one")});
    CVSpecifier* multi = CVSpecifier::create(entry);
    EXPECT_EQ(multi->titleForCurrentValue(1), "one");
    EXPECT_EQ(multi->titleForCurrentValue(2), "") << "no title at that position";
    EXPECT_EQ(multi->titleForCurrentValue(7), "");
    // Gives the position of a value in the list. The unknown 7 gives 0, the same as the first
    // value, so the result alone does not tell the two apart.
    EXPECT_EQ(multi->indiceForCurrentValue(2), 2);
    EXPECT_EQ(multi->indiceForCurrentValue(7), 0);
    EXPECT_EQ(multi->multipleValues(), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(multi->multipleTitles(), (std::vector<std::string>{"zero", "one"}));
    EXPECT_EQ(multi->stringAtKey("Key"), "n");
    // A missing key gives this text and not an empty string, so a caller cannot test for emptiness
    // here.
    EXPECT_EQ(multi->stringAtKey("FooterText"), "key not found");
    // The default is the number 1, read here as a yes.
    EXPECT_TRUE(multi->defaultValue());

    ValueMap plain = toggle("t", false);
    plain["Values"] = entry["Values"];
    CVSpecifier* toggleSpecifier = CVSpecifier::create(plain);
    EXPECT_TRUE(toggleSpecifier->multipleValues().empty()) << "only choice entries keep their values";
    EXPECT_FALSE(toggleSpecifier->defaultValue());
    EXPECT_EQ(toggleSpecifier->file(), "");
}

// --- Store -----------------------------------------------------------------------

class SettingsStoreTest : public SettingsStorageTest {
protected:
    void SetUp() override {
        // The base sets up first, because the path below is taken from the user folder.
        SettingsStorageTest::SetUp();
        path = user("CVSettingsCurrent.plist");
        // One value of each kind the conversion test needs: integer, float, boolean and text.
        engine::FileUtils::getInstance()->writeToFile(
            {{"Int", Value(3)}, {"Real", Value(1.5f)}, {"Flag", Value(false)}, {"Text", Value("abc")}}, path);
        // The handler is static and captures this fixture, so it must be cleared in TearDown or it
        // would outlive the object it counts in.
        CVSettingsStore::setSettingsChangedHandler([this] { ++reloads; });
    }
    void TearDown() override {
        CVSettingsStore::setSettingsChangedHandler(nullptr);
        SettingsStorageTest::TearDown();
    }
    std::string path;
    int reloads = 0;
};

TEST_F(SettingsStoreTest, TextIsStoredInTheKindAlreadyThere) {
    CVSettingsStore* store = CVSettingsStore::create(path);
    EXPECT_EQ(store->integerForKey("Int"), 3);
    EXPECT_EQ(store->stringForKey("Text"), "abc");
    EXPECT_FALSE(store->boolForKey("Flag"));

    struct Case {
        std::string key;
        std::string text;
        Value::Type type;
        // Compared as text for all kinds, which is why the flag set from "1" is expected as
        // "true".
        std::string stored;
    };
    // The kind already stored decides the conversion: "0.5" becomes 0 under the integer Int but
    // stays text under Text. A key not yet there takes the text as it is. The cases run in order
    // on one store, so Int ends at 12, the value expected in the file.
    const std::vector<Case> cases = {
        {"Int", "0.5", Value::Type::INTEGER, "0"},
        {"Int", "12", Value::Type::INTEGER, "12"},
        {"Real", "0.25", Value::Type::FLOAT, "0.25"},
        {"Flag", "1", Value::Type::BOOLEAN, "true"},
        {"Text", "0.5", Value::Type::STRING, "0.5"},
        {"New", "0.5", Value::Type::STRING, "0.5"},
    };
    for (const Case& c : cases) {
        store->setStringAndForKey(c.text, c.key);
        const Value& value = store->getValues().at(c.key);
        EXPECT_EQ(value.getType(), c.type) << c.key << " " << c.text;
        EXPECT_EQ(value.asString(), c.stored) << c.key << " " << c.text;
    }
    EXPECT_TRUE(store->boolForKey("Flag"));
    EXPECT_EQ(readPlist(path).at("Int").asInt(), 3) << "nothing is written before synchronize";

    EXPECT_TRUE(store->synchronize());
    // Six values were set before this, so one reload means that synchronize triggers it and
    // setting does not.
    EXPECT_EQ(reloads, 1);
    const ValueMap written = readPlist(path);
    EXPECT_EQ(written.at("Int").asInt(), 12);
    EXPECT_EQ(written.at("New").asString(), "0.5");
    EXPECT_TRUE(written.at("Flag").asBool());
}

TEST_F(SettingsStoreTest, MissingKeysGiveTheirDefaultAndALogLine) {
    CVSettingsStore* store = CVSettingsStore::create(path);
    engine::LogCapture log;
    EXPECT_EQ(store->integerForKey("Nope"), 0);
    // The caller's default replaces the built-in 0 and is returned even though the miss is logged.
    EXPECT_EQ(store->integerForKey("Nope", 42), 42);
    EXPECT_TRUE(store->boolForKey("Nope", true));
    EXPECT_EQ(store->stringForKey("Nope"), "");
    EXPECT_TRUE(log.contains("\n## CVERROR::CVSettingsStore::integerForKey key not found: Nope"));
    EXPECT_TRUE(log.contains("\n## CVERROR::CVSettingsStore::boolForKey key not found: Nope"));

    // A file that does not exist gives an empty store, not a null one.
    EXPECT_TRUE(CVSettingsStore::create(user("none.plist"))->getValues().empty());
}

TEST_F(SettingsStoreTest, FailedWriteIsReportedAndStillReloadsTheModel) {
    const std::string before = read(path);
    CVSettingsStore* store = CVSettingsStore::create(path);
    store->setStringAndForKey("9", "Int");
    {
        // The plist holds four entries and is longer than 64 characters, so the write cannot
        // complete.
        FileSizeLimit limit(64);
        EXPECT_FALSE(store->synchronize());
    }
    // The handler runs once after the failed write too, so code behind it must not take a call as
    // proof that the file changed.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(read(path), before);
}

// --- Files and defaults ---------------------------------------------------------

TEST_F(SettingsStorageTest, DefaultsDeclaredInSchemasAndChildPanes) {
    // Main is declared here as true and in Child as false, and Inner in Child as false and in
    // Grandchild as true, so the results show which declaration counts. The web pane and the pane
    // without a file must add nothing.
    writeResource("CVSettings", schema({group("G"), toggle("Main", true), childPane("Child"), childPane("Web", true),
                                        childPane(""), childPane("Self")}));
    writeResource("Child", schema({toggle("Main", false), toggle("Inner", false), childPane("Grandchild")}));
    writeResource("Grandchild", schema({setting("PSTextFieldSpecifier", "Deep", Value("d")), toggle("Inner", true)}));
    writeResource("Web", schema({toggle("FromWeb")}));
    writeResource("Self", schema({childPane("Self")}));  // names itself: must not recurse forever
    // Deep is left out on purpose, for the check of a key without a flat default.
    writeResource("CVSettings-defaultValues", {{"Main", Value(true)}, {"Inner", Value(false)}});

    // Main, Inner and Deep remain: Inner comes from Child, opened before Grandchild, and Deep is
    // found two levels down.
    const ValueMap all = CVSettingsHelper::valueMapFromStructure(true);
    EXPECT_EQ(all.size(), 3u);
    EXPECT_TRUE(all.at("Main").asBool()) << "the first declaration wins";
    EXPECT_FALSE(all.at("Inner").asBool());
    EXPECT_EQ(all.at("Deep").asString(), "d");
    EXPECT_EQ(all.count("FromWeb"), 0u);

    // The panes below the main page are still followed, so Main is now taken from Child, where it
    // is false.
    const ValueMap children = CVSettingsHelper::valueMapFromStructure(false);
    EXPECT_EQ(children.size(), 3u);
    EXPECT_FALSE(children.at("Main").asBool()) << "without collect, the main page's own keys are not taken";

    // The keys come from the child panes and the values from the flat defaults: Main turns from
    // false to true, while Deep stays as a key with a null value.
    const ValueMap steps = CVSettingsHelper::stepByStepDefaultValues();
    EXPECT_TRUE(steps.at("Main").asBool()) << "flat default replaces the schema's";
    EXPECT_TRUE(steps.at("Deep").isNull()) << "a key the flat defaults lack";

    engine::LogCapture log;
    // A readable plist without a list of specifiers: an empty result and a log line, not a
    // failure.
    writeResource("NoList", ValueMap{{"Other", Value(1)}});
    EXPECT_TRUE(CVSettingsHelper::defaultFromStructurePath(CVSettingsHelper::bundlePathForPlist("NoList"), true).empty());
    EXPECT_TRUE(log.contains("\n## ERROR:: defaultFromStructurePath has no specifiers !!"));
    CVSettingsHelper::bundlePathForPlist("Absent");
    EXPECT_TRUE(log.contains("  > \n## CVERROR::CVSettingsHelper::bundlePathForPlist: file not found"));
}

// The shipped schema and flat defaults agree: every declared key has a flat
// default of the same kind, and the five-step keys live in child panes.
TEST_F(SettingsStorageTest, AppSchemaAndFlatDefaultsAgree) {
    const ValueMap declared = CVSettingsHelper::valueMapFromStructure(true);
    const ValueMap flat = CVSettingsHelper::valueMapFromFlat();
    ASSERT_FALSE(declared.empty());
    // The flags leave values out of the comparison and check types. Keys that exist just in the
    // flat defaults do not matter in this direction.
    EXPECT_TRUE(CVSettingsHelper::compareValueMaps(declared, flat, false, true));
    const ValueMap steps = CVSettingsHelper::stepByStepDefaultValues();
    for (int step = 1; step <= 5; ++step) {
        for (const char* key : {"LetterSize_Step%i", "Difficulty_Step%i", "Style_Step%i", "AllowStops_Step%i",
                                "EasyPoint_Step%i", "DrawOnlyOnModel_Step%i", "ShowModel_Step%i"}) {
            // Fills the step into the pattern, so step 3 gives "LetterSize_Step3". Seven patterns
            // over five steps make 35 names.
            const std::string name = engine::format(key, step);
            EXPECT_EQ(steps.count(name), 1u) << name;
            // The count comes first because at() throws for a missing key; that case is already
            // reported by the line before.
            EXPECT_FALSE(steps.count(name) && steps.at(name).isNull()) << name;
        }
    }
}

TEST_F(SettingsStorageTest, UserFilesAreCreatedRepairedAndCopiedToTheLiveCopy) {
    const ValueMap flat = CVSettingsHelper::valueMapFromFlat();
    ASSERT_FALSE(flat.empty());
    CVSettingsHelper::initSystem(4);
    const std::string userFile = CVSettingsHelper::userCVSettingsFilePath(4);
    EXPECT_EQ(userFile, user("CVSettings4.plist"));
    // Checked in both directions, since one comparison does not notice extra keys in its second
    // map. Together they show the new file equals the flat defaults.
    EXPECT_TRUE(CVSettingsHelper::compareValueMaps(flat, readPlist(userFile), true, true));
    EXPECT_TRUE(CVSettingsHelper::compareValueMaps(readPlist(userFile), flat, true, true));

    // An unknown key goes, a number stored as text comes back as a number.
    ValueMap edited = readPlist(userFile);
    edited["Obsolete"] = Value(true);
    edited["GameTimeLimit"] = Value("45");
    engine::FileUtils::getInstance()->writeToFile(edited, userFile);
    // The file exists this time, so it is repaired and not replaced: the user's 45 stays and takes
    // the integer type.
    CVSettingsHelper::initSystem(4);
    const ValueMap repaired = readPlist(userFile);
    EXPECT_EQ(repaired.count("Obsolete"), 0u);
    EXPECT_EQ(repaired.at("GameTimeLimit").getType(), Value::Type::INTEGER);
    EXPECT_EQ(repaired.at("GameTimeLimit").asInt(), 45);

    EXPECT_TRUE(CVSettingsHelper::doUpdateSettingFileWithUser(4));
    // The live copy is separate from the user's file and gets the value through the update call
    // above.
    EXPECT_EQ(CVSettingsHelper::currentPlistValues().at("GameTimeLimit").asInt(), 45);

    engine::LogCapture log;
    // No file was made for user 9, so there is nothing to copy and the call answers false.
    EXPECT_FALSE(CVSettingsHelper::doUpdateSettingFileWithUser(9));
    EXPECT_TRUE(log.contains("NO USER VALUE : NO COPY TO CURRENT"));
    EXPECT_EQ(CVSettingsHelper::currentPlistValues().at("GameTimeLimit").asInt(), 45) << "live copy unchanged";
}

TEST_F(SettingsStorageTest, CompareValueMaps) {
    const ValueMap a{{"k", Value(1)}};
    const ValueMap sameKeyOtherValue{{"k", Value(2)}, {"extra", Value(true)}};
    const ValueMap sameKeyOtherType{{"k", Value("1")}};
    // The keys of the first map are looked up in the second, so an empty first map agrees with
    // whatever follows.
    EXPECT_TRUE(CVSettingsHelper::compareValueMaps({}, a, true, true));
    EXPECT_TRUE(CVSettingsHelper::compareValueMaps(a, sameKeyOtherValue, false, true));
    // The third argument turns on the comparison of values, here 1 against 2; the line before
    // passes with the same maps because it is off.
    EXPECT_FALSE(CVSettingsHelper::compareValueMaps(a, sameKeyOtherValue, true, false));
    EXPECT_TRUE(CVSettingsHelper::compareValueMaps(a, sameKeyOtherType, false, false));
    // The fourth argument turns on the comparison of types: the number 1 and the text "1" differ
    // here and pass in the line before.
    EXPECT_FALSE(CVSettingsHelper::compareValueMaps(a, sameKeyOtherType, false, true));
    // "extra" is missing from the second map, which fails even with both checks off.
    EXPECT_FALSE(CVSettingsHelper::compareValueMaps(sameKeyOtherValue, a, false, false));
}

}  // namespace
