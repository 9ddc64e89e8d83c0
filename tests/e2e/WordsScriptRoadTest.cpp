// A word of the words menu through the real binary (tests/e2e/scripts/
// words.script): "chien" chosen and traced as a child would, the letters in
// one run of the finger and the dot of the i after a lift, ends in success
// with one record of the word whose child part has a lift before the dot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScriptRoadFixture.h"

namespace {

constexpr int kMenuTag = 9002000;
constexpr int kTracingLayerTag = 11210001;
constexpr int kChienTag = 21;

const rapidjson::Value* tracingEntry(const rapidjson::Value& dump) {
    const rapidjson::Value* layer = findByTag(dump, kTracingLayerTag);
    return layer && layer->HasMember("tracing") ? &(*layer)["tracing"] : nullptr;
}

// The child part of the word's stored tracing string in the reports file.
std::string childPartOfRecord(const std::string& reports, const std::string& word) {
    const size_t record = reports.find("name=\"" + word + "\" result=\"");
    if (record == std::string::npos) return "";
    const size_t start = reports.find("result=\"", record) + 8;
    return reports.substr(start, reports.find("||", start) - start);
}

}  // namespace

class WordsScriptRoadTest : public ScriptRoadFixture {};

TEST_F(WordsScriptRoadTest, AWordWithAnIIsTracedAsAChildWouldToOneRecord) {
    const std::vector<std::string> args{"--locale", "fr_FR.UTF-8", "--seed", "7"};
    std::string error;
    const std::string script = resolveScriptMarkers(readFile(scriptPath("words.script")), args, error);
    ASSERT_FALSE(script.empty()) << error;
    size_t paths = 0;
    for (size_t at = script.find("\npath "); at != std::string::npos; at = script.find("\npath ", at + 1)) ++paths;
    EXPECT_EQ(paths, 2u) << "the letters in one run of the finger, then the dot:\n" << script;
    ScriptRun run = runScript(writeScript("words.script", script), writable(), args);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    const rapidjson::Document words = run.readJson("words.json");
    const rapidjson::Value* menu = findByTag(words, kMenuTag);
    ASSERT_NE(menu, nullptr) << run.stderrText;
    EXPECT_EQ((*menu)["type"].GetString(), std::string("WordsMenuView"));
    const rapidjson::Value* chien = findByTag(*menu, kChienTag);
    ASSERT_NE(chien, nullptr);
    const DumpPoint at = boxCenter(*chien);
    EXPECT_NEAR(at.x, 259.1, 1.0) << "the script taps the centre of \"chien\"";
    EXPECT_NEAR(at.y, 610.6, 1.0);

    const rapidjson::Document tracing = run.readJson("tracing.json");
    const rapidjson::Value* before = tracingEntry(tracing);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ((*before)["item"].GetString(), std::string("chien"));
    EXPECT_FALSE((*before)["completed"].GetBool());

    const rapidjson::Document traced = run.readJson("traced.json");
    const rapidjson::Value* after = tracingEntry(traced);
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE((*after)["completed"].GetBool()) << "chien traced as a child would: a success";

    const std::string child = childPartOfRecord(file("reports0.xml"), "chien");
    ASSERT_FALSE(child.empty()) << file("reports0.xml");
    EXPECT_EQ(std::count(child.begin(), child.end(), ';'), 1) << "one lift, before the dot: " << child;
}
