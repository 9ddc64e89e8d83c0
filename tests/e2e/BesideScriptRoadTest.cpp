// Through the real binary: a finger 15 units beside every stroke (a child's
// finger, a third of the hit radius at medium), on either side of the line,
// above or below it, completes a letter in French cursive ("l"), a capital
// in Jarman cursive ("A"), a digit ("3"), a shape (the waves) and a word in
// French cursive ("chien", its letters in one run of the finger and the dot
// after a lift), each stored once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScriptRoadFixture.h"

namespace {

constexpr int kTracingLayerTag = 11210001;

struct Road {
    const char* name;
    const char* script;
    const char* marker;   // the marker line of the script the finger replaces
    const char* item;     // what is traced
    const char* dump;     // the dump after the tracing
    std::vector<std::string> args;
};

struct BesideCase {
    Road road;
    const char* side;
    const char* finger;  // what follows the marker
};

const Road kRoads[] = {
    {"l", "tracing.script", "# trace", "l", "tracing-after.json", {"--locale", "fr_FR.UTF-8"}},
    {"chien", "words.script", "# trace word", "chien", "traced.json", {"--locale", "fr_FR.UTF-8", "--seed", "7"}},
    {"capitalA", "games.script", "# trace", "A", "springs-before.json", {"--locale", "en_US.UTF-8"}},
    {"digit3", "digits.script", "# trace", "3", "digit-after.json", {"--locale", "fr_FR.UTF-8"}},
    {"waves", "shapes.script", "# trace", "waves2", "shape-after.json", {"--locale", "fr_FR.UTF-8"}},
};

const std::pair<const char*, const char*> kSides[] = {
    {"left", "beside 15"}, {"right", "beside -15"}, {"above", "offset 0 15"}, {"below", "offset 0 -15"}};

std::vector<BesideCase> cases() {
    std::vector<BesideCase> all;
    for (const Road& road : kRoads) {
        for (const auto& [side, finger] : kSides) all.push_back({road, side, finger});
    }
    return all;
}

void PrintTo(const BesideCase& c, std::ostream* out) { *out << c.road.name << " " << c.side; }

std::string caseName(const ::testing::TestParamInfo<BesideCase>& info) {
    return std::string(info.param.road.name) + "_" + info.param.side;
}

// The script up to its first tracing, that tracing with the finger asked
// for, and the dump that follows it.
std::string firstTracing(const std::string& script, const BesideCase& c) {
    const std::string marker = std::string("\n") + c.road.marker + "\n";
    const size_t at = script.find(marker);
    if (at == std::string::npos) return "";
    return script.substr(0, at) + "\n" + c.road.marker + " " + c.finger + "\nwait 2.2\ndump " + c.road.dump + "\n";
}

}  // namespace

class BesideScriptRoadTest : public ScriptRoadFixture, public ::testing::WithParamInterface<BesideCase> {};

TEST_P(BesideScriptRoadTest, AFingerBesideEveryStrokeCompletesTheItem) {
    const BesideCase& c = GetParam();
    const std::string text = firstTracing(readFile(scriptPath(c.road.script)), c);
    ASSERT_FALSE(text.empty()) << c.road.script << " has no \"" << c.road.marker << "\"";
    std::string error;
    const std::string script = resolveScriptMarkers(text, c.road.args, error);
    ASSERT_FALSE(script.empty()) << error;
    ScriptRun run = runScript(writeScript(c.road.script, script), writable(), c.road.args);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const rapidjson::Document after = run.readJson(c.road.dump);
    const rapidjson::Value* layer = findByTag(after, kTracingLayerTag);
    ASSERT_TRUE(layer && layer->HasMember("tracing")) << run.stderrText;
    EXPECT_STREQ((*layer)["tracing"]["item"].GetString(), c.road.item);
    EXPECT_TRUE((*layer)["tracing"]["completed"].GetBool()) << script;
    const std::string reports = file("reports0.xml");
    // A shape's record is named with its kind ("waves2 (Forme)").
    EXPECT_NE(reports.find(std::string("ActivityResult name=\"") + c.road.item), std::string::npos) << reports;
}

INSTANTIATE_TEST_SUITE_P(Roads, BesideScriptRoadTest, ::testing::ValuesIn(cases()), caseName);

// Through the real binary: a finger that leaves out a part of a stroke lying
// far from its shortcut is never accepted nor stored: the digit 3 with the
// middle half of its stroke crossed in a straight line, the loop of "l" cut
// across.
TEST_F(ScriptRoadFixture, AShortcutAcrossAFarPartIsNeitherAcceptedNorStored) {
    struct Shortcut {
        const char* script;
        const char* item;
        const char* dump;
        const char* finger;
    };
    const Shortcut shortcuts[] = {
        {"digits.script", "3", "digit-after.json", "beside 3 straight 0.25 0.75"},
        {"tracing.script", "l", "tracing-after.json", "beside 3 straight 0.35 0.65"},
    };
    const std::vector<std::string> args{"--locale", "fr_FR.UTF-8"};
    for (const Shortcut& s : shortcuts) {
        SCOPED_TRACE(s.item);
        const std::string script = readFile(scriptPath(s.script));
        const size_t at = script.find("\n# trace\n");
        ASSERT_NE(at, std::string::npos);
        const std::string text = script.substr(0, at) + "\n# trace " + s.finger + "\nwait 2.2\ndump " + s.dump + "\n";
        std::string error;
        const std::string resolved = resolveScriptMarkers(text, args, error);
        ASSERT_FALSE(resolved.empty()) << error;
        ScriptRun run = runScript(writeScript(s.script, resolved), writable(), args);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const rapidjson::Document after = run.readJson(s.dump);
        const rapidjson::Value* layer = findByTag(after, kTracingLayerTag);
        ASSERT_TRUE(layer && layer->HasMember("tracing")) << run.stderrText;
        EXPECT_STREQ((*layer)["tracing"]["item"].GetString(), s.item);
        EXPECT_FALSE((*layer)["tracing"]["completed"].GetBool()) << resolved;
        EXPECT_EQ(file("reports0.xml").find(std::string("ActivityResult name=\"") + s.item), std::string::npos);
        std::error_code ignored;
        std::filesystem::remove_all(writable(), ignored);
        std::filesystem::create_directories(writable());
    }
}
