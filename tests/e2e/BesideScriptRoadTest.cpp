// Through the real binary: a finger 15 units beside every stroke (a child's
// finger, a third of the hit radius at medium), on either side of the line,
// above or below it, completes small letters, capitals, digits, shapes and
// words (with dots, bars and accents) in every cursive style the app offers,
// each stored once; so does a finger a third of the hit radius beside the
// line at easy and hard, at the smallest letter size and at 60 and 800 units
// a second, in three styles; and a finger that cuts across a far part of a
// stroke is neither accepted nor stored.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptRoadFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/base/Math.h"

namespace {

constexpr int kTracingLayerTag = 11210001;
// The words menu's list button: the parental gate, then the lists.
constexpr int kListButtonTag = 11210014;

const std::vector<std::string> kFrench{"--locale", "fr_FR.UTF-8"};
// The gate's question comes from the seeded random source: the probes and the
// real run ask the same.
const std::vector<std::string> kFrenchSeeded{"--locale", "fr_FR.UTF-8", "--seed", "7"};

// A run of the app to one tracing: the script up to it, its marker line
// followed by the finger a case asks for, then the dump after the tracing.
struct Road {
    std::string name;
    std::string item;  // the tracing layer's item, the name of its record
    std::function<std::string(const std::string& finger)> script;
    std::string dump;
    std::vector<std::string> args;
    int style = 0;  // set in the settings before start; 0: the app's own choice
    // The difficulty distance and the letter size set in the tracing
    // settings before start; 0: the defaults.
    float distance = 0;
    float scale = 0;
};

// A script of tests/e2e/scripts/ up to its first marker line, that marker
// with the finger, and the dump that follows it.
Road scriptRoad(const std::string& name, const std::string& item, const std::string& file, const std::string& marker,
                const std::string& dump, const std::vector<std::string>& args) {
    const auto script = [file, marker, dump](const std::string& finger) -> std::string {
        const std::string text = ScriptRoadFixture::readFile(scriptPath(file));
        const size_t at = text.find("\n" + marker + "\n");
        if (at == std::string::npos) return "";
        return text.substr(0, at) + "\n" + marker + " " + finger + "\nwait 2.2\ndump " + dump + "\n";
    };
    return {name, item, script, dump, args};
}

// The cursive styles of the settings' style list.
struct Style {
    const char* name;
    int code;
};
const Style kFrenchCursiveLoops{"FrenchCursiveLoops", 3};
const Style kFrenchCursive{"FrenchCursive", 4};
const Style kCursiveDN{"CursiveDN", 5};
const Style kCursiveZB{"CursiveZB", 6};
const Style kCursiveUK{"CursiveUK", 10};
const Style kCursiveHWT{"CursiveHWT", 11};
const Style kCursiveJarman{"CursiveJarman", 16};
const Style kCursiveSwiss{"CursiveSwiss", 17};

// The home screen's buttons of the item menus.
enum class Menu { Capitals = 11110006, Small = 11110007, Digits = 11110008, Words = 11110009, Shapes = 11110017 };

struct Item {
    Menu menu;
    const char* name;
    int tag;                      // its button in the menu
    const char* list = nullptr;   // its word list when not the first, the one the menu opens on
};

// The road of a child who opens the item's menu from the home screen, chooses
// the item and traces it once its demonstration is over (a word as one run of
// the finger where its letters join, its dots, bars and accents after lifts).
std::string itemScript(const Item& item, const std::string& finger) {
    const bool word = item.menu == Menu::Words;
    std::ostringstream lines;
    lines << "# " << item.name << ": its menu from the home screen, once the home buttons have grown.\n"
          << "wait 7\ntap tag " << static_cast<int>(item.menu) << "\nwait 2\n";
    if (item.list) {
        lines << "# The word lists, behind the parental gate.\ntap tag " << kListButtonTag << "\nwait 1\n# gate\nwait 1\n"
              << "# tap text Choisir in row " << item.list << "\nwait 2\n";
    }
    lines << "# The item; it flies in, is named and demonstrated.\ntap tag " << item.tag << "\nwait "
          << (word ? 15 : 6) << "\n"
          << (word ? "# trace word " : "# trace ") << finger << "\nwait 2.2\ndump after.json\n";
    return lines.str();
}

Road itemRoad(const Style& style, const Item& item) {
    const auto script = [item](const std::string& finger) { return itemScript(item, finger); };
    return {std::string(style.name) + "_" + item.name, item.name, script, "after.json",
            item.list ? kFrenchSeeded : kFrench, style.code};
}

// Per style: two small letters, a capital, a digit, a shape, a word with a
// dot or a bar and one with an accent; hard ones (loops, rising exits, dots,
// several strokes), each style its own. The shapes are the same models in
// every style. "# trace word" runs on wherever two strokes meet, so the words
// are ones the style joins wherever their letters meet: French and Swiss
// cursive lift the pen before a, c, d, g, o, q, and French cursive after â,
// ê, î ("âne", "jouet", "hibou" are traced with lifts there).
struct StyleItems {
    Style style;
    std::vector<Item> items;
};

const StyleItems kStyleItems[] = {
    {kFrenchCursiveLoops,
     {{Menu::Small, "b", 21}, {Menu::Small, "f", 25}, {Menu::Capitals, "G", 26}, {Menu::Digits, "8", 28},
      {Menu::Shapes, "squarespiral", 26}, {Menu::Words, "pluie", 25, "Dehors"}, {Menu::Words, "frère", 23, "La famille"}}},
    {kFrenchCursive,
     {{Menu::Small, "e", 24}, {Menu::Small, "k", 30}, {Menu::Capitals, "Q", 36}, {Menu::Digits, "2", 22},
      {Menu::Shapes, "wavestriangle", 31}, {Menu::Words, "lit", 21, "La maison"}, {Menu::Words, "bébé", 22, "La famille"}}},
    {kCursiveDN,
     {{Menu::Small, "q", 36}, {Menu::Small, "s", 38}, {Menu::Capitals, "K", 30}, {Menu::Digits, "4", 24},
      {Menu::Shapes, "linestar", 35}, {Menu::Words, "lapin", 24}, {Menu::Words, "étoile", 22, "Dehors"}}},
    {kCursiveZB,
     {{Menu::Small, "z", 45}, {Menu::Small, "j", 29}, {Menu::Capitals, "S", 38}, {Menu::Digits, "5", 25},
      {Menu::Shapes, "courbeRectangle", 33}, {Menu::Words, "chat", 20}, {Menu::Words, "forêt", 28, "Dehors"}}},
    {kCursiveUK,
     {{Menu::Small, "f", 25}, {Menu::Small, "y", 44}, {Menu::Capitals, "F", 25}, {Menu::Digits, "9", 29},
      {Menu::Shapes, "pentagone", 34}, {Menu::Words, "jouet", 27, "La maison"}, {Menu::Words, "ça", 32, "Petits mots"}}},
    {kCursiveHWT,
     {{Menu::Small, "k", 30}, {Menu::Small, "x", 43}, {Menu::Capitals, "Z", 45}, {Menu::Digits, "7", 27},
      {Menu::Shapes, "triangle", 30}, {Menu::Words, "poisson", 25}, {Menu::Words, "île", 29, "Dehors"}}},
    {kCursiveJarman,
     {{Menu::Small, "e", 24}, {Menu::Small, "t", 39}, {Menu::Capitals, "J", 29}, {Menu::Digits, "6", 26},
      {Menu::Shapes, "cross", 22}, {Menu::Words, "jaune", 23, "Les couleurs"}, {Menu::Words, "âne", 31}}},
    {kCursiveSwiss,
     {{Menu::Small, "s", 38}, {Menu::Small, "j", 29}, {Menu::Capitals, "E", 24}, {Menu::Digits, "0", 20},
      {Menu::Shapes, "waves2", 32}, {Menu::Words, "est", 29, "Petits mots"}, {Menu::Words, "où", 31, "Petits mots"}}},
};

// A settings file with these keys only (the app gives the others their defaults).
void writeSettings(const std::filesystem::path& file, const engine::ValueMap& keys) {
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeToFile(keys, file.string())) << file;
}

// The files a first launch leaves once a parent has chosen this style in the
// settings: the launch is over, the user's settings hold the style.
void writeStyleSettings(const std::filesystem::path& folder, int style) {
    writeSettings(folder / "UserDefault.plist", {{"HasLaunchedOnce", engine::Value(true)}});
    writeSettings(folder / "CVSettings0.plist", {{"FontStyle", engine::Value(style)}});
}

// The user's tracing settings as a parent leaves them choosing a difficulty
// and a letter size.
void writeTracingSettings(const std::filesystem::path& folder, float distance, float scale) {
    writeSettings(folder / "tracingSettings0.plist",
                  {{"tracingUserMaxDistance", engine::Value(distance)}, {"tracingScale", engine::Value(scale)}});
}

// The number a settings file holds under the key, -1 when it holds none.
double settingsNumber(const std::filesystem::path& file, const std::string& key) {
    const engine::ValueMap keys = engine::FileUtils::getInstance()->getValueMapFromFile(file.string());
    const auto found = keys.find(key);
    return found == keys.end() ? -1 : found->second.asDouble();
}

// The records of the item in a reports file; a shape's is named with its
// kind ("waves2 (Forme)").
int recordsOf(const std::string& reports, const std::string& item) {
    int records = 0;
    for (const std::string& name : {"name=\"" + item + "\"", "name=\"" + item + " ("}) {
        const std::string tag = "<ActivityResult " + name;
        for (size_t at = reports.find(tag); at != std::string::npos; at = reports.find(tag, at + 1)) ++records;
    }
    return records;
}

// The road run once with the finger at its tracing, on the test's writable
// folder (the style's settings written first); script is the script played.
ScriptRun runRoad(const Road& road, const std::string& finger, const std::string& writable, std::string& script) {
    if (road.style) writeStyleSettings(writable, road.style);
    if (road.distance > 0) writeTracingSettings(writable, road.distance, road.scale);
    const std::string text = road.script(finger);
    if (text.empty()) {
        ADD_FAILURE() << road.name << ": the script has no tracing";
        return {};
    }
    std::string error;
    script = resolveScriptMarkers(text, road.args, error, writable);
    if (script.empty()) {
        ADD_FAILURE() << road.name << ": " << error;
        return {};
    }
    const std::filesystem::path file = std::filesystem::path(writable).parent_path() / (road.name + ".script");
    std::ofstream(file) << script;
    return runScript(file.string(), writable, road.args);
}

// The tracing entry of the layer in the run's dump after the tracing.
const rapidjson::Value* tracingAfter(const ScriptRun& run, const Road& road, rapidjson::Document& dump) {
    if (run.exitCode != 0) return nullptr;
    dump = run.readJson(road.dump);
    const rapidjson::Value* layer = dump.IsObject() ? findByTag(dump, kTracingLayerTag) : nullptr;
    return layer && layer->HasMember("tracing") ? &(*layer)["tracing"] : nullptr;
}

// The finger's pace unless the marker asks for another, units a second.
constexpr float kPace = 250;

struct BesideCase {
    Road road;
    const char* side;
    std::string finger;  // what follows the marker
    float pace = kPace;
};

// The finger the marker asks for, the distance beside every stroke on the side.
const std::pair<const char*, const char*> kSides[] = {
    {"left", "beside "}, {"right", "beside -"}, {"above", "offset 0 "}, {"below", "offset 0 -"}};

// Each road on every side, the finger at the distance and the pace.
std::vector<BesideCase> onEverySide(const std::vector<Road>& roads, float distance = 15, float pace = kPace) {
    std::ostringstream units;
    units << distance;
    if (pace != kPace) units << " speed " << pace;
    std::vector<BesideCase> all;
    for (const Road& road : roads) {
        for (const auto& [side, finger] : kSides) all.push_back({road, side, finger + units.str(), pace});
    }
    return all;
}

// The pace of the finger's moves in a script: the length of its paths over
// their time, dots (paths of one or two positions) left out.
double pathsPace(const std::string& script) {
    std::istringstream lines(script);
    double length = 0, seconds = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("path ", 0) != 0) continue;
        std::istringstream words(line.substr(5));
        double duration = 0;
        std::vector<engine::Vec2> positions;
        words >> duration;
        for (float x, y; words >> x >> y;) positions.emplace_back(x, y);
        if (positions.size() < 3) continue;
        for (size_t i = 1; i < positions.size(); ++i) length += positions[i - 1].distance(positions[i]);
        seconds += duration;
    }
    return seconds > 0 ? length / seconds : 0;
}

// The roads CI walks: "l" in French cursive, "chien", "A" in Jarman cursive
// chosen at the splash, the digit 3 and the waves.
std::vector<BesideCase> scriptCases() {
    return onEverySide({
        scriptRoad("l", "l", "tracing.script", "# trace", "tracing-after.json", kFrench),
        scriptRoad("chien", "chien", "words.script", "# trace word", "traced.json", kFrenchSeeded),
        scriptRoad("capitalA", "A", "games.script", "# trace", "springs-before.json", {"--locale", "en_US.UTF-8"}),
        scriptRoad("digit3", "3", "digits.script", "# trace", "digit-after.json", kFrench),
        scriptRoad("waves", "waves2", "shapes.script", "# trace", "shape-after.json", kFrench),
    });
}

std::vector<BesideCase> styleCases() {
    std::vector<Road> roads;
    for (const StyleItems& style : kStyleItems) {
        for (const Item& item : style.items) roads.push_back(itemRoad(style.style, item));
    }
    return onEverySide(roads);
}

// A setting a parent may choose (the difficulty distance, the letter size)
// or a pace of the child's finger, and the finger a third of the hit radius
// beside the line there.
struct Setting {
    const char* name;
    float distance;  // 60 easy, 45 medium, 25 hard
    float scale;     // the letter size, smallest 0.5
    float beside;
    float speed;  // units a second along the line
};

const Setting kSettings[] = {{"easy", 60, 1, 20, 250},
                             {"hard", 25, 1, 8, 250},
                             {"smallest", 45, 0.5f, 15, 250},
                             {"slow", 45, 1, 15, 60},
                             {"fast", 45, 1, 15, 800}};

// Per style two samples of three: a hard small letter, a capital or a digit
// and a word with a dot or an accent; the settings take them in turn.
const StyleItems kSettingItems[] = {
    {kFrenchCursive,
     {{Menu::Small, "k", 30}, {Menu::Capitals, "Q", 36}, {Menu::Words, "lit", 21, "La maison"},
      {Menu::Small, "e", 24}, {Menu::Digits, "2", 22}, {Menu::Words, "bébé", 22, "La famille"}}},
    {kCursiveZB,
     {{Menu::Small, "z", 45}, {Menu::Capitals, "S", 38}, {Menu::Words, "lapin", 24},
      {Menu::Small, "j", 29}, {Menu::Digits, "5", 25}, {Menu::Words, "pluie", 25, "Dehors"}}},
    {kCursiveJarman,
     {{Menu::Small, "t", 39}, {Menu::Capitals, "J", 29}, {Menu::Words, "âne", 31},
      {Menu::Small, "e", 24}, {Menu::Digits, "6", 26}, {Menu::Words, "jaune", 23, "Les couleurs"}}},
};
constexpr size_t kSampleSize = 3;

std::vector<BesideCase> settingCases() {
    std::vector<BesideCase> all;
    size_t turn = 0;
    for (const Setting& setting : kSettings) {
        std::vector<Road> roads;
        for (const StyleItems& style : kSettingItems) {
            const size_t first = (turn % (style.items.size() / kSampleSize)) * kSampleSize;
            for (size_t i = first; i < first + kSampleSize; ++i) {
                Road road = itemRoad(style.style, style.items[i]);
                road.name = std::string(style.style.name) + "_" + setting.name + "_" + style.items[i].name;
                road.distance = setting.distance;
                road.scale = setting.scale;
                roads.push_back(road);
            }
        }
        ++turn;
        const std::vector<BesideCase> cases = onEverySide(roads, setting.beside, setting.speed);
        all.insert(all.end(), cases.begin(), cases.end());
    }
    return all;
}

void PrintTo(const BesideCase& c, std::ostream* out) { *out << c.road.name << " " << c.side; }

// The test's name in ASCII: the accented letters without their accents
// ("frère" is "frere").
std::string caseName(const ::testing::TestParamInfo<BesideCase>& info) {
    static const std::pair<const char*, char> kPlain[] = {{"à", 'a'}, {"â", 'a'}, {"ç", 'c'}, {"é", 'e'}, {"è", 'e'},
                                                          {"ê", 'e'}, {"î", 'i'}, {"ô", 'o'}, {"ù", 'u'}};
    std::string name = info.param.road.name + "_" + info.param.side;
    for (const auto& [accented, plain] : kPlain) {
        for (size_t at = name.find(accented); at != std::string::npos; at = name.find(accented, at)) {
            name.replace(at, std::strlen(accented), 1, plain);
        }
    }
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

}  // namespace

class BesideScriptRoadTest : public ScriptRoadFixtureOf<::testing::TestWithParam<BesideCase>> {};

// Every stroke completed, none cancelled, the item stored once, the settings
// written before start kept.
TEST_P(BesideScriptRoadTest, AFingerBesideEveryStrokeCompletesTheItem) {
    const BesideCase& c = GetParam();
    std::string script;
    const ScriptRun run = runRoad(c.road, c.finger, writable(), script);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    rapidjson::Document dump;
    const rapidjson::Value* tracing = tracingAfter(run, c.road, dump);
    ASSERT_NE(tracing, nullptr) << run.stderrText;
    ASSERT_STREQ((*tracing)["item"].GetString(), c.road.item.c_str());
    const int failures = (*tracing)["failures"].GetInt();
    const bool completed = (*tracing)["completed"].GetBool() && failures == 0;
    std::ostringstream state;
    state << "stopped at stroke " << (*tracing)["current"].GetInt() << ", point " << (*tracing)["progress"].GetInt()
          << ", " << failures << " failures";
    EXPECT_TRUE(completed) << state.str() << "\n" << script;
    // Moved by a fixed offset, the finger's path is as long as the line.
    if (c.finger.rfind("offset ", 0) == 0) {
        EXPECT_NEAR(pathsPace(script), c.pace, 0.05 * c.pace) << "the pace";
    }
    EXPECT_EQ(recordsOf(file("reports0.xml"), c.road.item), 1) << file("reports0.xml");
    if (c.road.style) {
        EXPECT_EQ(settingsNumber(std::filesystem::path(writable()) / "CVSettingsCurrent.plist", "FontStyle"), c.road.style)
            << "the style of the settings";
    }
    if (c.road.distance > 0) {
        const std::filesystem::path settings = std::filesystem::path(writable()) / "tracingSettings0.plist";
        EXPECT_FLOAT_EQ(settingsNumber(settings, "tracingUserMaxDistance"), c.road.distance) << file("tracingSettings0.plist");
        EXPECT_FLOAT_EQ(settingsNumber(settings, "tracingScale"), c.road.scale) << file("tracingSettings0.plist");
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, BesideScriptRoadTest, ::testing::ValuesIn(scriptCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Styles, BesideScriptRoadTest, ::testing::ValuesIn(styleCases()), caseName);
// At easy and hard, at the smallest letter size, with a slow and a fast
// finger, a third of the hit radius beside the line.
INSTANTIATE_TEST_SUITE_P(Settings, BesideScriptRoadTest, ::testing::ValuesIn(settingCases()), caseName);

// Through the real binary: a finger that leaves out a part of a stroke lying
// far from its shortcut is never accepted nor stored: the digit 3 with the
// middle half of its stroke crossed in a straight line, the loop of "l" cut
// across, the loop of the first l of "elle" in French cursive and the upper
// loop of "f" in UK cursive cut across.
TEST_F(ScriptRoadFixture, AShortcutAcrossAFarPartIsNeitherAcceptedNorStored) {
    struct Shortcut {
        Road road;
        const char* finger;
    };
    const Shortcut shortcuts[] = {
        {scriptRoad("digit3", "3", "digits.script", "# trace", "digit-after.json", kFrench),
         "beside 3 straight 0.25 0.75"},
        {scriptRoad("l", "l", "tracing.script", "# trace", "tracing-after.json", kFrench),
         "beside 3 straight 0.35 0.65"},
        // The loop of the first l.
        {itemRoad(kFrenchCursive, {Menu::Words, "elle", 26, "Petits mots"}), "beside 3 straight 0.23 0.375"},
        {itemRoad(kCursiveUK, {Menu::Small, "f", 25}), "beside 3 straight 0.05 0.39"},
    };
    for (const Shortcut& s : shortcuts) {
        SCOPED_TRACE(s.road.name);
        std::string script;
        const ScriptRun run = runRoad(s.road, s.finger, writable(), script);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        rapidjson::Document dump;
        const rapidjson::Value* tracing = tracingAfter(run, s.road, dump);
        ASSERT_NE(tracing, nullptr) << run.stderrText;
        EXPECT_STREQ((*tracing)["item"].GetString(), s.road.item.c_str());
        EXPECT_FALSE((*tracing)["completed"].GetBool()) << script;
        // Refused, not ignored: the finger's stroke was cancelled.
        EXPECT_GE((*tracing)["failures"].GetInt(), 1) << script;
        EXPECT_EQ(recordsOf(file("reports0.xml"), s.road.item), 0);
        std::error_code ignored;
        std::filesystem::remove_all(writable(), ignored);
        std::filesystem::create_directories(writable());
    }
}

