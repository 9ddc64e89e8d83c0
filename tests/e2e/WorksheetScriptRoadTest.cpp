// The worksheet's options row through the real binary
// (tests/e2e/scripts/worksheet.script) at each window shape: every switch
// tapped once at the centre of its dump box, while the last tap's preview is
// being built, turns over, alone, in the dump and in the stored tracing
// settings; a tap in the middle of the size slider sets the size there.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "ScriptRoadFixture.h"

namespace {

struct OptionSwitch {
    int tag;
    const char* key;
    bool byDefault;
};

// In the order the script taps them (left to right).
const OptionSwitch kSwitches[] = {{802, "worksheetDashed", true},     {804, "worksheetShowStartEnd", true},
                                  {803, "worksheetArrow", true},      {805, "worksheetLandscape", false},
                                  {806, "worksheetA4", true},         {807, "worksheetOnePerLine", false}};
constexpr int kSliderTag = 801;
constexpr const char* kSheetType = "WordListWorksheet";

// The switch's "selected" in the dump's worksheet; -1 when it is not shown.
int shownSelected(const rapidjson::Value& dump, int tag) {
    const rapidjson::Value* sheet = findByType(dump, kSheetType);
    const rapidjson::Value* box =
        sheet ? findShown(*sheet, [tag](const rapidjson::Value& n) { return n["tag"].GetInt() == tag; }) : nullptr;
    return box && box->HasMember("selected") ? (*box)["selected"].GetBool() : -1;
}

// A stored boolean of the tracing settings: "true", "false" or "" when missing.
std::string storedBool(const std::string& plist, const std::string& key) {
    std::smatch found;
    if (!std::regex_search(plist, found, std::regex("<key>" + key + "</key>\\s*<(true|false)/>"))) return "";
    return found[1].str();
}

double storedReal(const std::string& plist, const std::string& key) {
    std::smatch found;
    if (!std::regex_search(plist, found, std::regex("<key>" + key + "</key>\\s*<real>([^<]*)</real>"))) return -1;
    return std::stod(found[1].str());
}

}  // namespace

class WorksheetScriptRoadTest : public ScriptRoadFixtureOf<::testing::TestWithParam<std::string>> {};

TEST_P(WorksheetScriptRoadTest, EachSwitchAndTheSliderTakeATapAtTheCentreOfTheirBox) {
    const std::vector<std::string> args{"--locale", "fr_FR.UTF-8", "--seed", "7", "--size", GetParam()};
    std::string error;
    const std::string script = resolveScriptMarkers(readFile(scriptPath("worksheet.script")), args, error);
    ASSERT_FALSE(script.empty()) << error;
    ScriptRun run = runScript(writeScript("worksheet.script", script), writable(), args);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    std::vector<bool> expected;
    for (const OptionSwitch& option : kSwitches) expected.push_back(option.byDefault);
    const auto expectShown = [&](const rapidjson::Value& dump, const std::string& after) {
        ASSERT_NE(findByType(dump, kSheetType), nullptr) << "the worksheet is open " << after;
        for (size_t i = 0; i < std::size(kSwitches); ++i) {
            EXPECT_EQ(shownSelected(dump, kSwitches[i].tag), expected[i] ? 1 : 0)
                << kSwitches[i].key << " shown " << after;
        }
    };
    expectShown(run.readJson("sheet-0.json"), "when it opens");
    for (size_t i = 0; i < std::size(kSwitches); ++i) {
        expected[i] = !expected[i];
        expectShown(run.readJson("sheet-" + std::to_string(kSwitches[i].tag) + ".json"),
                    std::string("after the tap on ") + kSwitches[i].key);
    }

    const rapidjson::Document sized = run.readJson("sheet-801.json");
    const rapidjson::Value* slider = findByTag(sized, kSliderTag);
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->HasMember("percent"));
    EXPECT_NEAR((*slider)["percent"].GetInt(), 50, 3) << "the ball where the bar was tapped";
    expectShown(sized, "after the slider");
    expectShown(run.readJson("sheet-built.json"), "once the last preview is built");

    // Every switch turned over once in the user's tracing settings; the size a middle one.
    const std::string settings = file("tracingSettings0.plist");
    for (const OptionSwitch& option : kSwitches) {
        EXPECT_EQ(storedBool(settings, option.key), option.byDefault ? "false" : "true") << option.key << "\n" << settings;
    }
    const double scale = storedReal(settings, "worksheetScale");
    EXPECT_GT(scale, 0.0) << settings;
    EXPECT_LT(scale, 0.95) << "the size is no longer the largest";
}

INSTANTIATE_TEST_SUITE_P(Windows, WorksheetScriptRoadTest, ::testing::Values("1024x768", "1280x800", "1280x720"));
