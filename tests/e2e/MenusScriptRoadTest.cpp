// The app's main road through the real binary: tests/e2e/scripts/menus.script
// on an empty folder, from the style chooser to the home screen, the capitals
// menu, "A" chosen and traced along its strokes to a stored success, Next to
// "B", then Back, Back and a last Back that ends the app.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptRoadFixture.h"

namespace {

constexpr int kChooserTag = 19800004;
constexpr int kHomeLayerTag = 19950002;
constexpr int kMainLayerTag = 9001000;
constexpr int kMenuTag = 9002000;
constexpr int kTracingLayerTag = 11210001;
constexpr int kFirstLetterTag = 20;

bool visible(const rapidjson::Value* node) { return node && (*node)["visible"].GetBool(); }

// A text field of the tracing layer's dump entry ("" without one).
std::string tracingField(const rapidjson::Value& dump, const char* key) {
    const rapidjson::Value* layer = findByTag(dump, kTracingLayerTag);
    if (!layer || !layer->HasMember("tracing") || !(*layer)["tracing"].HasMember(key)) return "";
    const rapidjson::Value& value = (*layer)["tracing"][key];
    return value.IsString() ? value.GetString() : "";
}

// The letter buttons of the menu, tags 20 (A) to 45 (Z), in order.
std::string letters(const rapidjson::Value& menu) {
    std::string names;
    for (const rapidjson::Value* button : findAllByType(menu, "ButtonMenu")) {
        if ((*button)["tag"].GetInt() == kFirstLetterTag + static_cast<int>(names.size())) {
            names += (*button)["name"].GetString();
        }
    }
    return names;
}

class MenusScriptRoadTest : public ScriptRoadFixture {};

TEST_F(MenusScriptRoadTest, FromTheStyleChooserToALetterAndBackUntilTheAppEnds) {
    const std::vector<std::string> args{"--locale", "en_US.UTF-8", "--seed", "7"};
    std::string error;
    const std::string script = resolveScriptMarkers(readFile(scriptPath("menus.script")), args, error);
    ASSERT_FALSE(script.empty()) << error;
    ScriptRun run = runScript(writeScript("menus.script", script), writable(), args);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    const rapidjson::Document chooser = run.readJson("chooser.json");
    ASSERT_TRUE(chooser.IsObject()) << run.stderrText;
    EXPECT_NE(findByTag(chooser, kChooserTag), nullptr) << "the style chooser is up";
    const rapidjson::Document home = run.readJson("home.json");
    EXPECT_NE(findByTag(home, kHomeLayerTag), nullptr);
    EXPECT_EQ(findByTag(home, kChooserTag), nullptr);
    EXPECT_NE(file("UserDefault.plist").find("HasLaunchedOnce"), std::string::npos) << "the first launch is over";

    const rapidjson::Document menu = run.readJson("menu.json");
    ASSERT_NE(findByTag(menu, kMainLayerTag), nullptr);
    const rapidjson::Value* capitals = findByTag(menu, kMenuTag);
    ASSERT_NE(capitals, nullptr);
    EXPECT_EQ((*capitals)["type"].GetString(), std::string("UppercaseMenuView"));
    EXPECT_EQ(letters(*capitals), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_FALSE(visible(findByTag(menu, kTracingLayerTag))) << "no tracing before a letter is chosen";
    const rapidjson::Value* a = findByTag(*capitals, 20);
    ASSERT_NE(a, nullptr);
    const DumpPoint at = boxCenter(*a);
    EXPECT_NEAR(at.x, 86.43, 0.5) << "the script taps the centre of \"A\"";
    EXPECT_NEAR(at.y, 524.49, 0.5);

    const rapidjson::Document tracing = run.readJson("tracing.json");
    EXPECT_TRUE(visible(findByTag(tracing, kTracingLayerTag))) << "A chosen: the tracing layer shows";
    EXPECT_EQ(tracingField(tracing, "item"), "A");

    // Traced along its strokes: a success, stored in the user's reports.
    const rapidjson::Document traced = run.readJson("traced.json");
    const rapidjson::Value* layer = findByTag(traced, kTracingLayerTag);
    ASSERT_TRUE(layer && layer->HasMember("tracing"));
    EXPECT_TRUE((*layer)["tracing"]["completed"].GetBool());
    const std::string reports = file("reports0.xml");
    EXPECT_NE(reports.find("\"A\""), std::string::npos) << reports;
    EXPECT_NE(reports.find("||"), std::string::npos) << "the stored tracing: child||model||shift";

    const rapidjson::Document next = run.readJson("next.json");
    EXPECT_EQ(tracingField(next, "item"), "B") << "Next goes on to the next letter";

    const rapidjson::Document back = run.readJson("back.json");
    const rapidjson::Value* backMenu = findByTag(back, kMenuTag);
    ASSERT_NE(backMenu, nullptr) << "Back stays in the menu";
    EXPECT_EQ(letters(*backMenu), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_FALSE(visible(findByTag(back, kTracingLayerTag)));

    const rapidjson::Document home2 = run.readJson("home2.json");
    EXPECT_NE(findByTag(home2, kHomeLayerTag), nullptr) << "Back again: home";
    EXPECT_EQ(findByTag(home2, kMainLayerTag), nullptr);

    // The last Back ended the app: the script's line after it never ran.
    EXPECT_TRUE(run.fileText("after-quit.json").empty());
}

}  // namespace
