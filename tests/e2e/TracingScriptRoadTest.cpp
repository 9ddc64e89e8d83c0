// The tracing road through the real binary (tests/e2e/scripts/tracing.script):
// home, the small letters, "l" traced along its strokes, the success.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptRoadFixture.h"

namespace {

constexpr int kSmallLettersTag = 11110007;
constexpr int kMenuViewTag = 9002000;
constexpr int kTracingLayerTag = 11210001;

bool visible(const rapidjson::Value* node) { return node && (*node)["visible"].GetBool(); }

const rapidjson::Value* tracing(const rapidjson::Value& dump) {
    const rapidjson::Value* layer = findByTag(dump, kTracingLayerTag);
    return layer && layer->HasMember("tracing") ? &(*layer)["tracing"] : nullptr;
}

}  // namespace

class TracingScriptRoadTest : public ScriptRoadFixture {};

TEST_F(TracingScriptRoadTest, TheSmallLettersThenLTracedToItsSuccess) {
    const std::vector<std::string> args{"--locale", "fr_FR.UTF-8"};
    std::string error;
    const std::string script = resolveScriptMarkers(readFile(scriptPath("tracing.script")), args, error);
    ASSERT_FALSE(script.empty()) << error;
    ScriptRun run = runScript(writeScript("tracing.script", script), writable(), args);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    const rapidjson::Document home = run.readJson("home.json");
    ASSERT_TRUE(home.IsObject()) << run.stderrText;
    const rapidjson::Value* small = findByTag(home, kSmallLettersTag);
    ASSERT_TRUE(visible(small));
    const DumpPoint at = boxCenter(*small);
    EXPECT_NEAR(at.x, 839.0, 1.0) << "the script taps the centre of the small letters button";
    EXPECT_NEAR(at.y, 508.0, 1.0);

    const rapidjson::Document menu = run.readJson("menu.json");
    const rapidjson::Value* view = findByTag(menu, kMenuViewTag);
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ((*view)["type"].GetString(), "LowercaseMenuView") << "the small letters menu opened";
    EXPECT_FALSE(visible(findByTag(menu, kTracingLayerTag)));
    const rapidjson::Value* l = findByTag(menu, 31);
    ASSERT_NE(l, nullptr);
    EXPECT_STREQ((*l)["name"].GetString(), "l");
    const DumpPoint lAt = boxCenter(*l);
    EXPECT_NEAR(lAt.x, 302.25, 1.0) << "the script taps the centre of \"l\"";
    EXPECT_NEAR(lAt.y, 340.19, 1.0);

    const rapidjson::Document before = run.readJson("tracing-before.json");
    ASSERT_NE(tracing(before), nullptr);
    EXPECT_STREQ((*tracing(before))["item"].GetString(), "l");
    const rapidjson::Document after = run.readJson("tracing-after.json");
    ASSERT_NE(tracing(after), nullptr);
    EXPECT_TRUE((*tracing(after))["completed"].GetBool());
    const std::string reports = file("reports0.xml");
    EXPECT_NE(reports.find("\"l\""), std::string::npos) << reports;
    EXPECT_FALSE(run.fileText("tracing-success.png").empty());
}
