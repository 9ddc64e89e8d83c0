// The developer test screens through the real binary: --test-screens starts
// on the harness after the app model's start-up, a script taps each of its
// nine menu buttons in turn and dumps the scene after each (every panel
// appears under its button's tag), then "BACK IN THE GAME" leads into the
// app. A second road exports a backup and imports it through the
// catalogue's panels, by touch.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScriptRoadFixture.h"
#include "ScriptRun.h"

namespace fs = std::filesystem;

namespace {

constexpr int kHarnessBackground = 13010001;
constexpr int kMessageLabel = 13010003;
constexpr int kFirstButton = 13010011;

std::string labelText(const rapidjson::Value& dump, int tag) {
    const rapidjson::Value* label = findByTag(dump, tag);
    if (!label || !label->HasMember("text")) return "<no label>";
    return (*label)["text"].GetString();
}

// Tags of the harness layer's children that are panels.
std::vector<int> panelTags(const rapidjson::Value& dump) {
    std::vector<int> tags;
    const rapidjson::Value* layer = findByType(dump, "CVTestLayer");
    if (!layer) return tags;
    for (const rapidjson::Value& child : (*layer)["children"].GetArray()) {
        const int tag = child["tag"].GetInt();
        if (tag >= kFirstButton && tag < kFirstButton + 9) tags.push_back(tag);
    }
    return tags;
}

struct LabelBox {
    std::string text;
    double left, bottom, right, top;
};

// The shown labels with a text under root, their boxes.
std::vector<LabelBox> shownLabels(const rapidjson::Value& root) {
    std::vector<LabelBox> labels;
    // Matching nothing, the search visits every shown node.
    findShown(root, [&](const rapidjson::Value& node) {
        if (node.HasMember("text") && node["text"].GetStringLength() > 0) {
            const auto& b = node["box"];
            labels.push_back({node["text"].GetString(), b[0].GetDouble(), b[1].GetDouble(),
                              b[0].GetDouble() + b[2].GetDouble(), b[1].GetDouble() + b[3].GetDouble()});
        }
        return false;
    });
    return labels;
}

// "a" over "b" for each two shown labels under root whose boxes overlap.
std::vector<std::string> overlappingLabels(const rapidjson::Value& root) {
    const std::vector<LabelBox> labels = shownLabels(root);
    std::vector<std::string> overlaps;
    for (size_t i = 0; i < labels.size(); ++i) {
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const LabelBox& a = labels[i];
            const LabelBox& b = labels[j];
            if (a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top) {
                overlaps.push_back("\"" + a.text + "\" over \"" + b.text + "\"");
            }
        }
    }
    return overlaps;
}

}  // namespace

class TestScreensRoadTest : public ScriptRoadFixture {};

TEST_F(TestScreensRoadTest, EveryPanelOpensFromTheHarnessMenu) {
    const fs::path writable = _root / "user";
    ScriptRun run = runScript(scriptPath("test-screens.script"), writable.string(), {"--test-screens"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    const rapidjson::Document first = run.readJson("harness-0.json");
    ASSERT_TRUE(first.IsObject()) << run.stderrText;
    ASSERT_NE(findByType(first, "CVTestLayer"), nullptr);
    ASSERT_NE(findByTag(first, kHarnessBackground), nullptr);
    EXPECT_NE(findByText(first, "size: 1024 x  768"), nullptr);
    EXPECT_NE(findByText(first, "BACK IN THE GAME"), nullptr);

    const char* const messages[] = {
        "Cleaned",
        "CVTestUi: some UI tests",
        "CVTestButton: some button 1 tests",
        "CVTestButton: some button 2 tests",
        "CVTestButton: some button 3 tests",
        "CVTestDevice: some device tests",
        "CVTestCpp: some code tests (value map)",
        "UI Color tests",
        "App Color tests",
    };
    for (int i = 0; i < 9; ++i) {
        const rapidjson::Document dump = run.readJson("harness-" + std::to_string(i + 1) + ".json");
        ASSERT_TRUE(dump.IsObject()) << i;
        EXPECT_EQ(labelText(dump, kMessageLabel), messages[i]) << i;
        // The open panels are the layer's children tagged like the buttons:
        // only the pressed button's (the first opens none).
        std::vector<int> open = panelTags(dump);
        if (i == 0) {
            EXPECT_TRUE(open.empty()) << i;
        } else {
            EXPECT_EQ(open, std::vector<int>{kFirstButton + i}) << i;
        }
        // No label over another; the device panel covers the harness, so only its own count.
        const rapidjson::Value* seen = i == 5 ? findByTag(dump, kFirstButton + i) : &dump;
        ASSERT_NE(seen, nullptr) << i;
        EXPECT_EQ(overlappingLabels(*seen), std::vector<std::string>{}) << messages[i];
    }

    // "BACK IN THE GAME" leads into the app, whose files the harness's start-up made.
    const rapidjson::Document home = run.readJson("harness-home.json");
    ASSERT_TRUE(home.IsObject());
    EXPECT_NE(findByType(home, "HomeLayer"), nullptr) << "the home screen after BACK IN THE GAME";
    EXPECT_EQ(findByType(home, "CVTestLayer"), nullptr);
    for (const char* name : {"users.xml", "WordLists.xml", "CVSettingsCurrent.plist", "tracingSettings0.plist"}) {
        EXPECT_TRUE(fs::exists(writable / name)) << name;
    }
    EXPECT_EQ(run.stderrText.find("Fatal error"), std::string::npos) << run.stderrText;
}

// The colour panels at each window shape: the swatch columns keep their
// pinned layout (from the visible top down to 160, 300 apart) and no label
// of the screen lies over another.
class TestScreensColoursTest : public ScriptRoadFixtureOf<::testing::TestWithParam<std::string>> {};

TEST_P(TestScreensColoursTest, NoLabelLiesOverAnother) {
    const std::vector<std::string> args{"--test-screens", "--size", GetParam()};
    std::string error;
    const std::string script = resolveScriptMarkers(
        "wait 0.5\ntap tag 13010018\nwait 0.2\ndump colours-ui.json\ntap tag 13010019\nwait 0.2\ndump colours-app.json\n",
        args, error);
    ASSERT_FALSE(script.empty()) << error;
    ScriptRun run = runScript(writeScript("colours.script", script), writable(), args);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::pair<const char*, int> panels[] = {{"colours-ui.json", 13010018}, {"colours-app.json", 13010019}};
    for (const auto& [name, tag] : panels) {
        const rapidjson::Document dump = run.readJson(name);
        ASSERT_TRUE(dump.IsObject()) << name;
        EXPECT_EQ(panelTags(dump), std::vector<int>{tag}) << name;
        EXPECT_GT(shownLabels(dump).size(), 10u) << name << ": the swatches' names";
        EXPECT_EQ(overlappingLabels(dump), std::vector<std::string>{}) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TestScreensColoursTest, ::testing::Values("1024x768", "1280x800", "1280x720"));

namespace {

class TestScreensExchangeRoadTest : public ScriptRoadFixture {
protected:
    // The script with its parental gates answered, run on a folder with these arguments.
    ScriptRun exchange(const std::string& folder, const std::vector<std::string>& args) {
        std::string error;
        const std::string text =
            resolveScriptMarkers(readFile(scriptPath("test-screens-exchange.script")), args, error, folder);
        EXPECT_FALSE(text.empty()) << error;
        return runScript(writeScript("exchange.script", text), folder, args);
    }
    static std::string newestWithExtension(const fs::path& folder, const std::string& extension) {
        if (!fs::is_directory(folder)) return "";
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == extension) return entry.path().string();
        }
        return "";
    }
};

}  // namespace

// Export and import by touch through the harness: an English start shares its word lists as a
// backup; a French start picks that backup from its inbox, imports the English lists and the
// import panel closes.
TEST_F(TestScreensExchangeRoadTest, ABackupGoesOutAndComesBackIn) {
    const std::vector<std::string> english{"--test-screens", "--seed", "7"};
    const fs::path first = _root / "first";
    fs::create_directories(first);
    ScriptRun exported = exchange(first.string(), english);
    ASSERT_EQ(exported.exitCode, 0) << exported.stderrText;
    EXPECT_NE(findByType(exported.readJson("exchange-export.json"), "CVExportNode"), nullptr)
        << "the gate passed, the export rows shown";
    const std::string backup = newestWithExtension(first / "outbox", ".pmlists");
    ASSERT_FALSE(backup.empty()) << "Export as backup shares the word lists";
    EXPECT_EQ(readFile(backup).substr(0, 4), std::string("PK\x03\x04", 4));
    EXPECT_EQ(exported.stderrText.find("Fatal error"), std::string::npos) << exported.stderrText;

    const std::vector<std::string> french{"--test-screens", "--seed", "7", "--locale", "fr_FR.UTF-8"};
    fs::create_directories(_root / "user" / "inbox");
    fs::copy_file(backup, _root / "user" / "inbox" / fs::path(backup).filename());
    ScriptRun imported = exchange(writable(), french);
    ASSERT_EQ(imported.exitCode, 0) << imported.stderrText;
    EXPECT_NE(findByType(imported.readJson("exchange-import.json"), "CVImportNode"), nullptr);
    const rapidjson::Document after = imported.readJson("exchange-imported.json");
    ASSERT_TRUE(after.IsObject());
    EXPECT_EQ(findByType(after, "CVImportNode"), nullptr) << "the import panel closes once the import is done";
    EXPECT_NE(file("WordLists.xml").find("name=\"cat\""), std::string::npos) << "the English lists were imported";
    // The pick was copied into the import folder and taken away there, never
    // into the user folder, where it could replace a file of the user's.
    EXPECT_FALSE(fs::exists(_root / "user" / fs::path(backup).filename())) << "a copy left in the user folder";
    EXPECT_TRUE(fs::is_empty(_root / "user" / "sharable" / "import"));
}

// The import through the real app of a pick that is no regular file: the
// app does not hang on a FIFO (a blocking open would wait for a writer for
// ever), refuses it with its error line and keeps the lists as they were.
TEST_F(TestScreensExchangeRoadTest, APickThatIsNoRegularFileIsRefusedWithoutHanging) {
    const fs::path fifo = _root / "pipe.xml";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(_root / "a-folder.xml");
    for (const fs::path& pick : {fifo, _root / "a-folder.xml"}) {
        SCOPED_TRACE(pick.filename().string());
        const fs::path folder = _root / ("run-" + pick.stem().string());
        fs::create_directories(folder);
        ScriptRun run = exchange(folder.string(), {"--test-screens", "--seed", "7", "--import", pick.string()});
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_NE(run.stderrText.find("## CVERROR::DesktopFiles::openRegular refused " + pick.string()),
                  std::string::npos)
            << run.stderrText;
        EXPECT_EQ(readFile((folder / "WordLists.xml").string()).find("pipe"), std::string::npos);
    }
}
