// The developer test screens through the real binary: --test-screens starts
// on the harness, a script taps each of its nine menu buttons in turn and
// dumps the scene after each; every panel appears under its button's tag.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace

TEST(TestScreensRoadTest, EveryPanelOpensFromTheHarnessMenu) {
    const fs::path writable = fs::temp_directory_path() / "test-screens-road";
    fs::remove_all(writable);
    fs::create_directories(writable);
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
    }
    fs::remove_all(writable);
}
