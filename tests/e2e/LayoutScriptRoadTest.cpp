// Every screen laid out at 4:3, 16:10 and 16:9, in English and in French,
// through the real binary. A walk reaches screens the way a person does (taps
// on the buttons by their tag, so that one script fits every frame size; the
// parental gate answered) and dumps each; every dump is then checked over the
// screen's node: each shown button, label and picture lies inside the visible
// area, no two touchables overlap, and no label overlaps another label or a
// touchable it does not belong to. A short table says which overlaps are meant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ScriptRoadFixture.h"

namespace {

struct FrameSize {
    const char* name;
    int width;
    int height;
};

const FrameSize kSizes[] = {{"4by3", 1024, 768}, {"16by10", 1280, 800}, {"3by2", 1200, 800}, {"16by9", 1280, 720}, {"portrait", 768, 1024}};
const char* const kLocales[] = {"en_US.UTF-8", "fr_FR.UTF-8"};

// A dump of the walk and the type of the node that is the screen.
struct Shot {
    const char* file;
    const char* root;
};

// Script lines from the home screen (after its intro), "# gate" where the
// parental gate asks, and the screens dumped on the way.
struct Walk {
    const char* name;
    const char* script;
    std::vector<Shot> shots;
    // Started on the developer test screens instead of the splash.
    bool testScreens = false;
    // A paged item menu: after the script, Next is tapped until the last
    // page (at most this many pages), each page dumped as "page-N.json".
    int pages = 0;
    const char* pagedRoot = "";
};

// The home screen buttons, the menus' buttons, the panels' rows.
#define GATED(tag) "tap tag " #tag "\nwait 1\n# gate\nwait 1.5\n"
#define MENU(tag) "tap tag " #tag "\nwait 2\n"
#define BACK_HOME "tap tag 11210010\nwait 2\n"
// A panel of the developer test screens, opened from the harness's button:
// checked with the harness around it, or alone when it covers the harness.
#define TEST_PANEL(name, tag, root) \
    {"testPanel_" #name, "tap tag " #tag "\nwait 1\ndump panel.json\n", {{"panel.json", root}}, true}
#define ROW(n) "tap tag 11250002 " #n "\nwait 1.5\n"

// The menus' Next button, and the most pages a menu has on any frame.
constexpr int kNextTag = 11210012;
constexpr int kMaxPages = 10;

const Walk kWalks[] = {
    {"menus",
     "dump home.json\n" MENU(11110006) "dump capitals.json\n" BACK_HOME MENU(11110007) "dump small.json\n" BACK_HOME
         MENU(11110008) "dump digits.json\n" BACK_HOME MENU(11110009) "dump words.json\n" BACK_HOME MENU(11110017)
             "dump shapes.json\n" BACK_HOME MENU(11110011) "dump robots.json\n",
     {{"splash.json", "SplashLayer"},
      {"home.json", "HomeLayer"},
      {"capitals.json", "UppercaseMenuView"},
      {"small.json", "LowercaseMenuView"},
      {"digits.json", "NumbersMenuView"},
      {"words.json", "WordsMenuView"},
      {"shapes.json", "FormsMenuView"},
      {"robots.json", "AndroidMenuView"}}},
    {"tracing",
     MENU(11110006) "tap tag 20\nwait 6\ndump tracing.json\ntap tag 618003\nwait 1\n# gate\nwait 1.5\n"
                    "dump options.json\n",
     {{"tracing.json", "WordTracingLayer"}, {"options.json", "PopupOptions"}}},
    {"wordTracing", MENU(11110009) "tap tag 20\nwait 6\ndump word.json\n", {{"word.json", "WordTracingLayer"}}},
    {"menuPanels",
     MENU(11110006) "tap tag 11210014\nwait 1.5\ndump letters.json\n" ROW(2) "dump sound.json\n",
     {{"letters.json", "LetterListTableNode"}, {"sound.json", "LetterAudioViewNode"}}},
    {"playMode", MENU(11110006) "tap tag 11210013\nwait 1\n# gate\nwait 1.5\ndump mode.json\n",
     {{"mode.json", "PopupMode"}}},
    {"wordLists",
     MENU(11110009) "tap tag 11210014\nwait 1\n# gate\nwait 1.5\ndump lists.json\ntap tag 18120003\nwait 1\n"
                    "# gate\nwait 1.5\ndump exchange.json\n",
     {{"lists.json", "WordListTableNode"}, {"exchange.json", "CVExportNode"}}},
    {"users", GATED(19900007) "dump users.json\n" ROW(1) "dump list.json\ntap tag 11140001\nwait 1.5\ndump user.json\n",
     {{"users.json", "ProfileScrollMenu"}, {"list.json", "CVUserListNode"}, {"user.json", "CVUserEdit"}}},
    {"history", GATED(19900007) ROW(2) "dump history.json\n", {{"history.json", "ProfileActivitiesViewNode"}}},
    {"reportPage", GATED(19900007) ROW(3) "wait 0.5\ndump report.json\n", {{"report.json", "ProfileExportViewNode"}}},
    {"parents", GATED(19900005) "dump parents.json\n", {{"parents.json", "CVForParentNode"}}},
    {"settings", GATED(11110012) "dump settings.json\n" ROW(1) "dump styles.json\n",
     {{"settings.json", "SettingsNode"}, {"styles.json", "CVPaneList"}}},
    {"worksheets",
     GATED(11110016) "dump worksheets.json\ntap tag 3 2\nwait 1.5\ndump listWords.json\ntap tag 0 2\nwait 1.5\n"
                     "dump word.json\n",
     {{"worksheets.json", "WordListTableNode"},
      {"listWords.json", "WordsListViewNode"},
      {"word.json", "WordEditViewNode"}}},
    {"newList", GATED(11110016) ROW(1) "dump newList.json\n", {{"newList.json", "WordListEditViewNode"}}},
    {"worksheet", GATED(11110016) "tap tag 3 3\nwait 4\ndump worksheet.json\n", {{"worksheet.json", "WordListWorksheet"}}},
    {"testScreens", "dump harness.json\n", {{"harness.json", "CVTestLayer"}}, true},
    TEST_PANEL(ui, 13010012, "CVTestLayer"),
    TEST_PANEL(buttons, 13010013, "CVTestLayer"),
    TEST_PANEL(buttons2, 13010014, "CVTestLayer"),
    TEST_PANEL(buttons3, 13010015, "CVTestLayer"),
    TEST_PANEL(device, 13010016, "CVTestDevice"),
    TEST_PANEL(code, 13010017, "CVTestLayer"),
    TEST_PANEL(appColors, 13010019, "CVTestLayer"),
    {"capitalPages", MENU(11110006), {}, false, kMaxPages, "UppercaseMenuView"},
    {"smallPages", MENU(11110007), {}, false, kMaxPages, "LowercaseMenuView"},
    {"digitPages", MENU(11110008), {}, false, kMaxPages, "NumbersMenuView"},
    {"wordPages", MENU(11110009), {}, false, kMaxPages, "WordsMenuView"},
    {"shapePages", MENU(11110017), {}, false, kMaxPages, "FormsMenuView"},
    {"robotPages", MENU(11110011), {}, false, kMaxPages, "AndroidMenuView"},
};

void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.name; }
void PrintTo(const FrameSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

// From a first start to the home screen once its intro is over; the splash
// dumped on the way. In English the splash asks for the handwriting style:
// Jarman cursive (tag 205).
std::string toHome(const std::string& locale) {
    if (locale.rfind("en", 0) == 0) return "wait 1\ndump splash.json\nwait 3.4\ntap tag 205\nwait 6\n";
    return "wait 1\ndump splash.json\nwait 7\n";
}

// --- the check ---------------------------------------------------------------

struct Box {
    double left = 0, bottom = 0, right = 0, top = 0;
    double width() const { return right - left; }
    double height() const { return top - bottom; }
    Box cut(const Box& other) const {
        return {std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
                std::min(top, other.top)};
    }
    bool empty() const { return width() <= 0 || height() <= 0; }
};

Box boxOf(const rapidjson::Value& array) {
    const double x = array[0].GetDouble(), y = array[1].GetDouble();
    return {x, y, x + array[2].GetDouble(), y + array[3].GetDouble()};
}

enum class Kind { Touchable, Label, Picture };

// A shown node of the screen: what it is, where it shows (cut by its clipping
// ancestors) and the nodes above it.
struct Item {
    Kind kind;
    const rapidjson::Value* node;
    Box box;
    std::vector<const rapidjson::Value*> ancestors;
    // A menu item button's cell, where it takes a tap (empty for others).
    Box touch{};

    int tag() const { return (*node)["tag"].GetInt(); }
    std::string type() const { return (*node)["type"].GetString(); }
    bool under(const Item& other) const {
        return std::find(ancestors.begin(), ancestors.end(), other.node) != ancestors.end();
    }
    bool underTag(int tag) const {
        return std::any_of(ancestors.begin(), ancestors.end(),
                           [tag](const rapidjson::Value* a) { return (*a)["tag"].GetInt() == tag; });
    }
};

bool touchable(const rapidjson::Value& node) {
    static const std::vector<std::string> kTypes = {"MenuItemImage", "MenuItemSprite", "MenuItemLabel", "CheckBox",
                                                    "Slider",        "EditBox",        "TextField"};
    const std::string type = node["type"].GetString();
    return node.HasMember("enabled") || std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

bool isLabel(const rapidjson::Value& node) {
    if (!node.HasMember("text") || !node["text"].IsString()) return false;
    const std::string text = node["text"].GetString();
    return text.find_first_not_of(" \n") != std::string::npos;
}

bool isPicture(const rapidjson::Value& node) {
    const std::string type = node["type"].GetString();
    return type == "Sprite" || type == "Scale9Sprite";
}

Box touchCell(const rapidjson::Value& node) {
    if (!node.HasMember("touch")) return {};
    return boxOf(node["touch"]);
}

void collect(const rapidjson::Value& node, Box clip, std::vector<const rapidjson::Value*>& ancestors,
             std::vector<Item>& items) {
    if (!node["visible"].GetBool() || node["opacity"].GetInt() == 0) return;
    const Box box = boxOf(node["box"]);
    const Box shown = box.cut(clip);
    if (box.width() >= 1 && box.height() >= 1 && !shown.empty()) {
        if (touchable(node)) items.push_back({Kind::Touchable, &node, shown, ancestors, touchCell(node)});
        else if (isLabel(node)) items.push_back({Kind::Label, &node, shown, ancestors});
        else if (isPicture(node)) items.push_back({Kind::Picture, &node, shown, ancestors});
    }
    if (node.HasMember("clipping") && node["clipping"].GetBool()) clip = shown;
    ancestors.push_back(&node);
    for (const rapidjson::Value& child : node["children"].GetArray()) collect(child, clip, ancestors, items);
    ancestors.pop_back();
}

const rapidjson::Value* findRoot(const rapidjson::Value& dump, const std::string& type) {
    return findShown(dump, [&](const rapidjson::Value& node) { return type == node["type"].GetString(); });
}

std::string describe(const Item& item) {
    std::ostringstream out;
    out << item.type() << " " << item.tag();
    if (item.node->HasMember("text")) out << " \"" << (*item.node)["text"].GetString() << "\"";
    out << " [" << item.box.left << ", " << item.box.bottom << ", " << item.box.right << ", " << item.box.top << "]";
    return out.str();
}

// --- what is meant -----------------------------------------------------------

// Tabs hanging from the top edge, drawn to run off the screen: the home's
// corner buttons and the menus' top bar buttons.
const int kTopTabs[] = {19900007, 19900005, 11210013, 11210014};
constexpr double kTabHang = 6;
// Less than a unit is rounding.
constexpr double kSlack = 1;

bool hangsFromTheTop(const Item& item, const Box& visible) {
    const bool tab = std::find(std::begin(kTopTabs), std::end(kTopTabs), item.tag()) != std::end(kTopTabs);
    return tab && item.box.top <= visible.top + kTabHang && item.box.bottom >= visible.bottom;
}

bool inside(const Item& item, const Box& visible) {
    return item.box.left >= visible.left - kSlack && item.box.bottom >= visible.bottom - kSlack &&
           item.box.right <= visible.right + kSlack && item.box.top <= visible.top + kSlack;
}

// The tracing layer's demonstrating hand, drawn below and right of its
// fingertip: the fingertip follows the stroke, the hand may leave the screen.
constexpr int kHandTag = 618018;

// A picture may cover the whole screen (a background), belong to a touchable
// (its pictures are the touchable's own box) or be the demonstrating hand.
bool pictureMayLeave(const Item& item, const Box& visible, const std::vector<Item>& items) {
    const Box& b = item.box;
    if (b.left <= visible.left + kSlack && b.right >= visible.right - kSlack) return true;
    if (item.tag() == kHandTag && b.top > visible.bottom && b.left < visible.right) return true;
    return std::any_of(items.begin(), items.end(),
                       [&](const Item& other) { return other.kind == Kind::Touchable && item.under(other); });
}

// The item buttons of a menu page answer in their cells: no two cells
// overlap, and no cell reaches under another button.
bool menuItem(const Item& item) { return item.type() == "ButtonMenu"; }

// A table row's whole-row button lies under the row's own label, pictures
// and controls: they are the cell's children with it.
constexpr int kRowButtonTag = 11250002;

bool inItsRow(const Item& row, const Item& other) {
    return row.tag() == kRowButtonTag && !row.ancestors.empty() &&
           std::find(other.ancestors.begin(), other.ancestors.end(), row.ancestors.back()) != other.ancestors.end();
}

bool overlapMeant(const Item& a, const Item& b) {
    if (a.under(b) || b.under(a)) return true;
    if (inItsRow(a, b) || inItsRow(b, a)) return true;
    return false;
}

bool overlaps(const Box& a, const Box& b) {
    const Box common = a.cut(b);
    return common.width() > kSlack && common.height() > kSlack;
}

bool overlaps(const Item& a, const Item& b) { return overlaps(a.box, b.box); }

std::string describeCell(const Item& item) {
    std::ostringstream out;
    out << describe(item) << " cell [" << item.touch.left << ", " << item.touch.bottom << ", " << item.touch.right
        << ", " << item.touch.top << "]";
    return out.str();
}

// A cell meets another cell, or another touchable's drawn box.
std::vector<std::string> cellFaults(const std::vector<Item>& items) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& cell = items[i];
        if (!menuItem(cell) || cell.touch.empty()) continue;
        for (size_t j = 0; j < items.size(); ++j) {
            const Item& other = items[j];
            if (i == j || other.kind != Kind::Touchable || other.under(cell) || cell.under(other)) continue;
            if (menuItem(other)) {
                if (j > i && overlaps(cell.touch, other.touch))
                    faults.push_back("cells overlap: " + describeCell(cell) + " and " + describeCell(other));
            } else if (overlaps(cell.touch, other.box)) {
                faults.push_back("cell under a button: " + describeCell(cell) + " and " + describe(other));
            }
        }
    }
    return faults;
}

std::vector<std::string> layoutFaults(const rapidjson::Value& dump, const rapidjson::Value& root) {
    std::vector<std::string> faults;
    const Box visible = boxOf(dump["visible"]);
    std::vector<Item> items;
    std::vector<const rapidjson::Value*> ancestors;
    collect(root, {-1e9, -1e9, 1e9, 1e9}, ancestors, items);
    for (const Item& item : items) {
        if (inside(item, visible) || hangsFromTheTop(item, visible)) continue;
        if (item.kind == Kind::Picture && pictureMayLeave(item, visible, items)) continue;
        faults.push_back("outside the screen: " + describe(item));
    }
    for (size_t i = 0; i < items.size(); ++i) {
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Item& a = items[i];
            const Item& b = items[j];
            if (a.kind == Kind::Picture || b.kind == Kind::Picture) continue;
            if (!overlaps(a, b) || overlapMeant(a, b)) continue;
            faults.push_back("overlap: " + describe(a) + " and " + describe(b));
        }
    }
    const std::vector<std::string> cells = cellFaults(items);
    faults.insert(faults.end(), cells.begin(), cells.end());
    return faults;
}

// --- the road ----------------------------------------------------------------

using Param = std::tuple<Walk, FrameSize, const char*>;

std::string paramName(const ::testing::TestParamInfo<Param>& info) {
    const std::string locale = std::string(std::get<2>(info.param)).substr(0, 2);
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name + "_" + locale;
}

class LayoutScriptRoadTest : public ScriptRoadFixtureOf<::testing::TestWithParam<Param>> {};

// The walk run on a frame size; its dumps are read from the run.
ScriptRun walkOn(const Walk& walk, const std::string& size, const std::string& locale, const std::string& script,
                 const std::filesystem::path& writable) {
    const std::vector<std::string> args = {"--size", size, "--locale", locale, "--seed", "7"};
    std::string error;
    const std::string resolved = resolveScriptMarkers(toHome(locale) + walk.script, args, error);
    EXPECT_FALSE(resolved.empty()) << error;
    std::ofstream(script) << resolved;
    std::filesystem::create_directories(writable);
    return runScript(script, writable.string(), args);
}

std::vector<Item> screenItems(const rapidjson::Value& dump, const std::string& rootType) {
    std::vector<Item> items;
    const rapidjson::Value* root = findRoot(dump, rootType);
    if (!root) return items;
    std::vector<const rapidjson::Value*> ancestors;
    collect(*root, {-1e9, -1e9, 1e9, 1e9}, ancestors, items);
    items.erase(std::remove_if(items.begin(), items.end(), [](const Item& item) { return item.kind == Kind::Picture; }),
                items.end());
    return items;
}

}  // namespace

// A 4:3 frame larger than 1024 x 768 (where pictures are made at the content
// scale 2) shows the same screens: every touchable and label of the item
// menus has the box it has on a 1024 x 768 frame (give or take the rounding
// of pictures made at twice the size).
TEST_F(ScriptRoadFixture, ALargerFourByThreeFrameShowsTheSameScreens) {
    const Walk& menus = kWalks[0];
    ScriptRun small = walkOn(menus, "1024x768", "fr_FR.UTF-8", writeScript("small.script", ""), _root / "small");
    ScriptRun large = walkOn(menus, "1280x960", "fr_FR.UTF-8", writeScript("large.script", ""), _root / "large");
    ASSERT_EQ(small.exitCode, 0) << small.stderrText;
    ASSERT_EQ(large.exitCode, 0) << large.stderrText;
    size_t compared = 0;
    for (const Shot& shot : menus.shots) {
        const rapidjson::Document a = small.readJson(shot.file);
        const rapidjson::Document b = large.readJson(shot.file);
        const std::vector<Item> expected = screenItems(a, shot.root);
        const std::vector<Item> shown = screenItems(b, shot.root);
        ASSERT_EQ(shown.size(), expected.size()) << shot.file;
        compared += shown.size();
        for (size_t i = 0; i < shown.size(); ++i) {
            const Box& e = expected[i].box;
            const Box& g = shown[i].box;
            const double off = std::max({std::abs(e.left - g.left), std::abs(e.bottom - g.bottom),
                                         std::abs(e.right - g.right), std::abs(e.top - g.top)});
            EXPECT_LT(off, 4.5) << shot.file << ": " << describe(shown[i]) << " is " << describe(expected[i])
                                << " on 1024 x 768";
        }
    }
    EXPECT_GT(compared, 100u) << "the menus' buttons were compared";
}

// The page taps of a paged walk: Next, then the page dumped.
std::string pageTaps(const Walk& walk) {
    std::string taps = walk.pages > 0 ? "dump page-0.json\n" : "";
    for (int page = 1; page < walk.pages; ++page)
        taps += "tap tag " + std::to_string(kNextTag) + "\nwait 2\ndump page-" + std::to_string(page) + ".json\n";
    return taps;
}

std::vector<std::string> checkShot(const rapidjson::Document& dump, const Shot& shot) {
    if (!dump.IsObject() || !dump.HasMember("visible")) return {"no dump"};
    const rapidjson::Value* root = findRoot(dump, shot.root);
    if (!root) return {std::string("no ") + shot.root + " shows"};
    return layoutFaults(dump, *root);
}

void expectFits(const rapidjson::Document& dump, const Shot& shot) {
    std::string listed;
    for (const std::string& fault : checkShot(dump, shot)) listed += "\n  " + fault;
    EXPECT_TRUE(listed.empty()) << shot.file << " (" << shot.root << "):" << listed;
}

bool nextShown(const rapidjson::Value& dump) {
    return findShown(dump, [](const rapidjson::Value& node) { return node["tag"].GetInt() == kNextTag; }) != nullptr;
}

// Lines of the log that tell of a tap that found nothing.
std::vector<std::string> missedTaps(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find("no shown node") != std::string::npos) lines.push_back(line);
    return lines;
}

TEST_P(LayoutScriptRoadTest, EveryScreenFitsTheFrameWithoutOverlaps) {
    const auto& [walk, size, locale] = GetParam();
    std::vector<std::string> args = {"--size", std::to_string(size.width) + "x" + std::to_string(size.height),
                                     "--locale", locale, "--seed", "7"};
    if (walk.testScreens) args.push_back("--test-screens");
    const std::string text =
        (walk.testScreens ? std::string("wait 0.5\n") : toHome(locale)) + walk.script + pageTaps(walk);
    std::string error;
    const std::string script = resolveScriptMarkers(text, args, error);
    ASSERT_FALSE(script.empty()) << error;
    ScriptRun run = runScript(writeScript("walk.script", script), writable(), args);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const Shot& shot : walk.shots) expectFits(run.readJson(shot.file), shot);
    // Pages up to the one without Next (the last): the taps past it find nothing.
    size_t pastTheLast = 0;
    for (int page = 0; page < walk.pages; ++page) {
        const std::string name = "page-" + std::to_string(page) + ".json";
        const rapidjson::Document dump = run.readJson(name);
        expectFits(dump, {name.c_str(), walk.pagedRoot});
        if (dump.IsObject() && !nextShown(dump)) {
            pastTheLast = walk.pages - 1 - page;
            break;
        }
        EXPECT_LT(page + 1, walk.pages) << "more than " << walk.pages << " pages";
    }
    const std::vector<std::string> missed = missedTaps(file("pomaline.log"));
    EXPECT_EQ(missed.size(), pastTheLast) << "a tap found nothing to tap:\n" << file("pomaline.log");
    for (const std::string& line : missed)
        EXPECT_NE(line.find("of the tag " + std::to_string(kNextTag)), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutScriptRoadTest,
                         ::testing::Combine(::testing::ValuesIn(kWalks), ::testing::ValuesIn(kSizes),
                                            ::testing::ValuesIn(kLocales)),
                         paramName);
