// Every button a person sees, through the real binary: for each screen of
// the child's road, of the parents' area and of the test screens, a run
// reaches the screen and dumps it; then, for every shown, enabled node that
// takes a tap (buttons, item buttons, check boxes, sliders, edit boxes, menu
// items), a run of its own reaches the screen again, taps it where a person
// would (the centre of its dump box; a slider away from its ball) and dumps
// what followed. The table says what each one does and how that shows: in
// the dump, or in the one settings file and key it must change.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <future>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptRoadFixture.h"

namespace {

// A screen: how a person reaches it from a first start (script lines; "# gate"
// where a parental gate asks) and the type of the node that is the screen;
// the buttons tapped are the ones shown under that node.
struct Screen {
    const char* name;
    const char* locale;
    const char* reach;
    const char* root;
    // More options of the run.
    std::vector<std::string> options = {};
};

// What a tap left: the screen's dumps before and after it, and the button.
struct Tapped {
    const Screen& screen;
    const rapidjson::Value& before;
    const rapidjson::Value& after;
    const rapidjson::Value& button;
    // The run's user folder, and that of the run that only reached the screen.
    std::filesystem::path writable;
    std::filesystem::path reached;
};

// "" when the button's action shows in the dump after the tap, else what is missing.
using Check = std::function<std::string(const Tapped&)>;

// The wait after a tap: panels slide in, menus build, the tracing layer
// flies the chosen item in.
constexpr double kSettleSeconds = 2.0;

// One button of a screen (a tag, or any button of a type where tag is
// kAnyTag), what it does and how that is checked.
constexpr int kAnyTag = -1;
// A row's screen for a button that does the same on every screen.
const char* const kEveryScreen = "*";
struct Row {
    std::string screen;
    std::string type;
    int tag;
    // The label's text when buttons share a tag ("": any).
    std::string text;
    std::string action;
    Check check;
    // Seconds from the tap to the dump.
    double settle = kSettleSeconds;
};

// Runs of one screen at a time.
constexpr size_t kParallelRuns = 4;

const rapidjson::Value* shownType(const rapidjson::Value& dump, const std::string& type) {
    return findShown(dump, [&](const rapidjson::Value& node) { return type == node["type"].GetString(); });
}

const rapidjson::Value* shownTag(const rapidjson::Value& dump, int tag) {
    return findShown(dump, [&](const rapidjson::Value& node) { return node["tag"].GetInt() == tag; });
}

// --- checks ------------------------------------------------------------------

std::set<std::string> shownTypes(const rapidjson::Value& dump);

// The types that show after the tap and did not before, for messages.
std::string newTypes(const Tapped& t) {
    const std::set<std::string> before = shownTypes(t.before);
    std::string types;
    for (const std::string& type : shownTypes(t.after)) {
        if (!before.count(type)) types += type + " ";
    }
    return types.empty() ? "none" : types;
}

// A node of the type shows after the tap that did not before.
Check opens(const std::string& type) {
    return [type](const Tapped& t) -> std::string {
        if (shownType(t.before, type)) return type + " showed already before the tap";
        return shownType(t.after, type) ? "" : "no " + type + " shows; new: " + newTypes(t);
    };
}

// The screen's node no longer shows: the button left it.
Check leaves() {
    return [](const Tapped& t) -> std::string {
        return shownType(t.after, t.screen.root) ? std::string("the screen ") + t.screen.root + " still shows" : "";
    };
}

// The screen left for another one whose node is of the type.
Check leavesFor(const std::string& type) {
    return [type](const Tapped& t) -> std::string {
        const std::string left = leaves()(t);
        if (!left.empty()) return left;
        return shownType(t.after, type) ? "" : "no " + type + " shows";
    };
}

// A field of the shown tracing layer's "tracing" entry, as text ("" without one).
std::string tracingField(const rapidjson::Value& dump, const char* key) {
    constexpr int kTracingLayerTag = 11210001;
    const rapidjson::Value* layer = shownTag(dump, kTracingLayerTag);
    if (!layer || !layer->HasMember("tracing") || !(*layer)["tracing"].HasMember(key)) return "";
    const rapidjson::Value& value = (*layer)["tracing"][key];
    if (value.IsBool()) return value.GetBool() ? "true" : "false";
    return value.IsString() ? value.GetString() : "";
}

// The tracing layer goes on to another item.
Check tracesAnotherItem() {
    return [](const Tapped& t) -> std::string {
        const std::string before = tracingField(t.before, "item"), after = tracingField(t.after, "item");
        return !after.empty() && after != before ? "" : "the tracing layer still traces \"" + before + "\"";
    };
}

// The tracing layer starts its traced item over: no longer completed.
Check startsOver() {
    return [](const Tapped& t) -> std::string {
        if (tracingField(t.before, "completed") != "true") return "the item was not traced before the tap";
        return tracingField(t.after, "completed") == "false" ? "" : "the item is still traced";
    };
}

// The values of the user folder's settings files: "file key" (the file's
// path under the folder; a key met again in the file gets "#2", "#3" ...) to
// the value's text.
using Settings = std::map<std::string, std::string>;

Settings settingsIn(const std::filesystem::path& folder) {
    static const std::regex entry("<key>([^<]*)</key>\\s*(<[^>/]+/>|<(?:string|integer|real|date|data)>[^<]*|<(?:dict|array)>)");
    Settings settings;
    if (!std::filesystem::is_directory(folder)) return settings;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
        if (file.path().extension() != ".plist") continue;
        const std::string name = std::filesystem::relative(file.path(), folder).string();
        const std::string text = ScriptRoadFixture::readFile(file.path());
        std::map<std::string, int> seen;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it) {
            const std::string key = (*it)[1].str();
            const int n = ++seen[key];
            settings[name + " " + key + (n > 1 ? "#" + std::to_string(n) : "")] = (*it)[2].str();
        }
    }
    return settings;
}

// The settings that the tap changed (or added or removed), for messages.
std::string changedSettings(const Tapped& t) {
    const Settings before = settingsIn(t.reached), after = settingsIn(t.writable);
    std::string changed;
    for (const auto& [key, value] : after) {
        const auto was = before.find(key);
        if (was == before.end() || was->second != value) changed += key + " = " + value + "; ";
    }
    for (const auto& [key, value] : before) {
        if (!after.count(key)) changed += key + " removed; ";
    }
    return changed.empty() ? "none" : changed;
}

// The setting has another value after the tap in that settings file of the
// user folder.
Check changesSettingIn(const std::string& file, const std::string& key) {
    return [file, key](const Tapped& t) -> std::string {
        const auto valueOf = [&](const Settings& settings) {
            const auto found = settings.find(file + " " + key);
            return found == settings.end() ? std::string("<none>") : found->second;
        };
        const std::string before = valueOf(settingsIn(t.reached)), after = valueOf(settingsIn(t.writable));
        if (after == "<none>") return key + " is not in " + file + "; changed: " + changedSettings(t);
        return before != after ? "" : key + " in " + file + " is still " + before + "; changed: " + changedSettings(t);
    };
}

// The files of the first user's settings: the app settings (a copy of the
// current user's goes to CVSettingsCurrent.plist) and the tracing settings.
const char* const kAppSettings = "CVSettings0.plist";
const char* const kCurrentAppSettings = "CVSettingsCurrent.plist";
const char* const kTracingSettings = "tracingSettings0.plist";

// Both checks pass.
Check both(Check first, Check second) {
    return [first, second](const Tapped& t) -> std::string {
        const std::string one = first(t);
        return one.empty() ? second(t) : one;
    };
}

// An app setting of the user: in the user's file and in the current copy.
Check changesAppSetting(const std::string& key) {
    return both(changesSettingIn(kAppSettings, key), changesSettingIn(kCurrentAppSettings, key));
}

// The node in the dump after the tap that is the tapped one: same type, tag
// and place.
const rapidjson::Value* sameNodeAfter(const Tapped& t) {
    return findShown(t.after, [&](const rapidjson::Value& node) {
        return node["tag"] == t.button["tag"] && node["type"] == t.button["type"] && node["box"] == t.button["box"];
    });
}

// The check box turned over, and its setting with it.
Check togglesAnd(Check stores) {
    return [stores](const Tapped& t) -> std::string {
        const rapidjson::Value* now = sameNodeAfter(t);
        if (!now) return "the check box is gone";
        if ((*now)["selected"] == t.button["selected"]) return "the check box did not turn over";
        return stores(t);
    };
}

// The edit box has the focus: the keyboard is open on it.
Check takesFocus() {
    return [](const Tapped& t) -> std::string {
        if (t.button["editing"].GetBool()) return "the box had the focus before the tap";
        const rapidjson::Value* now = sameNodeAfter(t);
        if (!now) return "the box is gone";
        return (*now)["editing"].GetBool() ? "" : "the box has no focus";
    };
}

// The slider's ball went where the finger was, and its setting with it.
Check slidesAnd(Check stores) {
    return [stores](const Tapped& t) -> std::string {
        const rapidjson::Value* now = sameNodeAfter(t);
        if (!now) return "the slider is gone";
        if ((*now)["percent"] == t.button["percent"]) {
            return "the slider is still at " + std::to_string(t.button["percent"].GetInt());
        }
        return stores(t);
    };
}

// A node of the screen bears the tapped item's tag after the tap: the panel
// the item opens (the test screens' items).
Check opensItsPanel() {
    return [](const Tapped& t) -> std::string {
        const rapidjson::Value* panel = findShown(t.after, [&](const rapidjson::Value& node) {
            return node["tag"] == t.button["tag"] && node["type"] != t.button["type"];
        });
        return panel ? "" : "no panel of tag " + std::to_string(t.button["tag"].GetInt()) + "; new: " + newTypes(t);
    };
}

// A text shows after the tap that did not before (a message of the screen).
Check showsNewText() {
    return [](const Tapped& t) -> std::string {
        const auto texts = [](const rapidjson::Value& dump) {
            std::set<std::string> all;
            findShown(dump, [&](const rapidjson::Value& node) {
                if (node.HasMember("text") && node["text"].IsString()) all.insert(node["text"].GetString());
                return false;
            });
            return all;
        };
        const std::set<std::string> before = texts(t.before);
        for (const std::string& text : texts(t.after)) {
            if (!before.count(text) && !text.empty()) return "";
        }
        return "no new text shows";
    };
}

// The button reads otherwise after the tap (a record button counts down).
Check relabelsItself() {
    return [](const Tapped& t) -> std::string {
        const rapidjson::Value* now = sameNodeAfter(t);
        if (!now) return "the button is gone";
        const rapidjson::Value* before = findByType(t.button, "Label");
        const rapidjson::Value* after = findByType(*now, "Label");
        if (!before || !after) return "the button has no label";
        return (*before)["text"] != (*after)["text"] ? "" : std::string("the button still reads ") + (*after)["text"].GetString();
    };
}

// The tracing layer shows the button's item (its "name").
Check tracesItem() {
    return [](const Tapped& t) -> std::string {
        constexpr int kTracingLayerTag = 11210001;
        const rapidjson::Value* layer = shownTag(t.after, kTracingLayerTag);
        if (!layer || !layer->HasMember("tracing")) return "the tracing layer does not show";
        const std::string item = (*layer)["tracing"]["item"].GetString();
        const std::string name = t.button["name"].GetString();
        return item == name ? "" : "the tracing layer traces \"" + item + "\", not \"" + name + "\"";
    };
}

// The button, or the segment rebuilt in its place (same type, tag and box),
// is selected after the tap.
Check selectsItself() {
    return [](const Tapped& t) -> std::string {
        const rapidjson::Value* now = findShown(t.after, [&](const rapidjson::Value& node) {
            return node["tag"] == t.button["tag"] && node["type"] == t.button["type"] && node["box"] == t.button["box"];
        });
        if (!now) return "the button is gone";
        return now->HasMember("selected") && (*now)["selected"].GetBool() ? "" : "the button is not selected";
    };
}

// The screen's table has more or fewer rows (an option that brings its own rows).
Check changesRowCount() {
    return [](const Tapped& t) -> std::string {
        constexpr int kRowButtonTag = 11250002;
        const auto rows = [](const rapidjson::Value& dump) {
            size_t count = 0;
            findShown(dump, [&](const rapidjson::Value& node) {
                count += node["tag"].GetInt() == kRowButtonTag;
                return false;
            });
            return count;
        };
        return rows(t.before) != rows(t.after) ? "" : "the rows are as they were";
    };
}

// Either check passes.
Check either(Check first, Check second) {
    return [first, second](const Tapped& t) -> std::string {
        const std::string one = first(t);
        if (one.empty()) return one;
        const std::string other = second(t);
        return other.empty() ? other : one + "; " + other;
    };
}

// The types shown in the dump (with their ancestors).
std::set<std::string> shownTypes(const rapidjson::Value& dump) {
    std::set<std::string> types;
    findShown(dump, [&](const rapidjson::Value& node) {
        types.insert(node["type"].GetString());
        return false;
    });
    return types;
}

// The screen's item buttons are others: the page turned.
Check turnsPage() {
    return [](const Tapped& t) -> std::string {
        const auto names = [](const rapidjson::Value& dump) {
            std::string all;
            for (const rapidjson::Value* item : findAllByType(dump, "ButtonMenu")) {
                if (isShownUnder(dump, *item)) all += std::string((*item)["name"].GetString()) + " ";
            }
            return all;
        };
        const std::string before = names(t.before), after = names(t.after);
        return before != after ? "" : "the items are still " + before;
    };
}

// A mail or a shared file lands in the user folder's outbox (the desktop's
// stand-in for the phone's mail and share dialogs).
Check writesToOutbox() {
    return [](const Tapped& t) -> std::string {
        const std::filesystem::path outbox = t.writable / "outbox";
        return std::filesystem::is_directory(outbox) && !std::filesystem::is_empty(outbox) ? "" : "the outbox is empty";
    };
}

// Meant to show nothing in a dump: the screen is still there after the tap.
Check staysOn() {
    return [](const Tapped& t) -> std::string {
        return shownType(t.after, t.screen.root) ? "" : std::string("the screen ") + t.screen.root + " left";
    };
}

// --- screens -----------------------------------------------------------------

// The home screen once its intro is over and its corner buttons have slid in.
#define HOME "wait 8\n"
// A home button tapped at the centre of its box, then the menu builds.
#define MENU(x, y) HOME "tap " #x " " #y "\nwait 2\n"
// A home button that opens a panel behind the parental gate, answered.
#define GATED(x, y) HOME "tap " #x " " #y "\nwait 1\n# gate\nwait 1.5\n"

// "A" of the capitals chosen, traced along its strokes, its success not yet over.
#define TRACED MENU(512, 508) "tap 92.51 519.7\nwait 6\n# trace\nwait 0.5\n"

const Screen kScreens[] = {
    // The first start where the language has several styles: the chooser.
    {"styleChooser", "en_US.UTF-8", "wait 4.4\n", "SplashLayer"},
    {"home", "fr_FR.UTF-8", HOME, "HomeLayer"},
    {"capitals", "fr_FR.UTF-8", MENU(512, 508), "UppercaseMenuView"},
    {"smallLetters", "fr_FR.UTF-8", MENU(839, 508), "LowercaseMenuView"},
    {"digits", "fr_FR.UTF-8", MENU(342, 203), "NumbersMenuView"},
    {"words", "fr_FR.UTF-8", MENU(679, 203), "WordsMenuView"},
    {"shapes", "fr_FR.UTF-8", MENU(185, 508), "FormsMenuView"},
    {"robots", "fr_FR.UTF-8", MENU(116, 85), "AndroidMenuView"},
    {"users", "fr_FR.UTF-8", GATED(917, 731), "ProfileScrollMenu"},
    {"parents", "fr_FR.UTF-8", GATED(715, 731), "CVForParentNode"},
    {"settings", "fr_FR.UTF-8", GATED(936, 330), "SettingsNode"},
    {"worksheets", "fr_FR.UTF-8", GATED(936, 230), "WordListTableNode"},
    // Under the menus.
    {"tracing", "fr_FR.UTF-8", TRACED, "WordTracingLayer"},
    {"tracingOptions", "fr_FR.UTF-8", TRACED "tap 820 690\nwait 1\n# gate\nwait 1.5\n", "PopupOptions"},
    {"playMode", "fr_FR.UTF-8", MENU(512, 508) "tap 898 731\nwait 1\n# gate\nwait 1.5\n", "PopupMode"},
    {"letterList", "fr_FR.UTF-8", MENU(512, 508) "tap 658 730\nwait 1.5\n", "LetterListTableNode"},
    {"letterSound", "fr_FR.UTF-8", MENU(512, 508) "tap 658 730\nwait 1.5\ntap 511 433\nwait 1.5\n",
     "LetterAudioViewNode"},
    {"wordLists", "fr_FR.UTF-8", MENU(679, 203) "tap 658 730\nwait 1\n# gate\nwait 1.5\n", "WordListTableNode"},
    {"exportImport", "fr_FR.UTF-8", MENU(679, 203) "tap 658 730\nwait 1\n# gate\nwait 1.5\ntap 907.29 643\nwait 1\n# gate\nwait 1.5\n",
     "CVExportNode"},
    // Under the panels.
    {"usersList", "fr_FR.UTF-8", GATED(917, 731) "tap 511 573\nwait 1.5\n", "CVUserListNode"},
    {"newUser", "fr_FR.UTF-8", GATED(917, 731) "tap 511 573\nwait 1.5\ntap 897.79 713\nwait 1.5\n", "CVUserEdit"},
    {"history", "fr_FR.UTF-8", GATED(917, 731) "tap 511 433\nwait 1.5\n", "ProfileActivitiesViewNode"},
    {"reportPage", "fr_FR.UTF-8", GATED(917, 731) "tap 511 373\nwait 2\n", "ProfileExportViewNode"},
    {"styles", "fr_FR.UTF-8", GATED(936, 330) "tap 511 573\nwait 1.5\n", "CVPaneList"},
    {"listWords", "fr_FR.UTF-8", GATED(936, 230) "tap 910.79 433\nwait 1.5\n", "WordsListViewNode"},
    {"word", "fr_FR.UTF-8", GATED(936, 230) "tap 910.79 433\nwait 1.5\ntap 870.79 643\nwait 1.5\n", "WordEditViewNode"},
    {"newList", "fr_FR.UTF-8", GATED(936, 230) "tap 511 573\nwait 1.5\n", "WordListEditViewNode"},
    {"worksheet", "fr_FR.UTF-8", GATED(936, 230) "tap 779.4 433\nwait 4\n", "WordListWorksheet"},
    // The developer's test screens.
    {"testScreens", "en_US.UTF-8", "wait 1\n", "CVTestLayer", {"--test-screens"}},
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

// --- the table ---------------------------------------------------------------

// The menus' buttons: the same on every item menu.
const char* const kMenus[] = {"capitals", "smallLetters", "digits", "words", "shapes", "robots"};

std::vector<Row> menuRows() {
    std::vector<Row> rows;
    for (const char* menu : kMenus) {
        rows.push_back({menu, "ButtonMenu", kAnyTag, "", "traces its item", tracesItem()});
        rows.push_back({menu, "CVButton", 11210010, "", "goes back home", leavesFor("HomeLayer")});
        rows.push_back({menu, "CVButton", 11210013, "", "opens the play mode popup", opens("PopupMode")});
        rows.push_back({menu, "CVButton", 11210014, "", "opens the list of its items (of word lists)",
                        opens(menu == std::string("words") ? "WordListTableNode" : "LetterListTableNode")});
        rows.push_back({menu, "CVButton", 11210012, "", "turns to the next page", turnsPage()});
        rows.push_back({menu, "CVButton", 11210011, "", "turns to the previous page", turnsPage()});
    }
    return rows;
}

// The panels' common buttons: the title bar's cross, the table's rows.
std::vector<Row> panelRows() {
    std::vector<Row> rows;
    const Row rest[] = {
        {"users", "Button", 11250002, "Changer d'utilisateur", "opens the users list", opens("CVUserListNode")},
        {"users", "Button", 11250002, "Historique des tracés", "opens the user's tracings",
         opens("ProfileActivitiesViewNode")},
        {"users", "Button", 11250002, "Voir/exporter la page des tracés", "opens the report page",
         opens("ProfileExportViewNode")},
        {"users", "Button", 11250002, "Contrôle parental pour ce menu", "turns the gate of this menu off",
         changesSettingIn(kTracingSettings, "LockProfiles")},
        {"users", "CheckBox", kAnyTag, "Contrôle parental pour ce menu", "turns the gate of this menu off",
         togglesAnd(changesSettingIn(kTracingSettings, "LockProfiles"))},
        {"parents", "Button", 11250002, "Aide", "opens the help page", opens("CVWebNode")},
        {"parents", "CVButton", 3, "Écrivez-nous", "writes a mail to the support", writesToOutbox()},
        {"settings", "Button", 11250002, "Cursive française sans boucles", "opens the style chooser",
         opens("CVPaneList")},
        // Each switch of the settings, its row and its check box.
        {"worksheets", "Button", 11250002, "Nouvelle liste", "opens a new list's name",
         opens("WordListEditViewNode")},
        {"worksheets", "CVButton", kAnyTag, "Modifier", "opens the list's words", opens("WordsListViewNode")},
        {"worksheets", "CVButton", kAnyTag, "Choisir", "opens the list's worksheet", opens("WordListWorksheet")},
    };
    rows.insert(rows.end(), std::begin(rest), std::end(rest));
    const std::pair<const char*, const char*> switches[] = {
        {"Gaucher", "LeftHanded"},
        {"Points, barres et accents après le mot", "TraceEndOfIJTAfter"},
        {"Même taille pour chaque lettre", "SameScaleForEachLetter"},
        {"Marges plus grandes", "BiggerMargins"},
        {"Lignes de réglure (Seyès)", "AddSeyesGuidelines"},
        {"Flèche de départ verte", "GreenStartArrow"},
    };
    for (const auto& [text, key] : switches) {
        rows.push_back({"settings", "Button", 11250002, text, std::string("turns ") + key + " over", changesAppSetting(key)});
        rows.push_back({"settings", "CheckBox", kAnyTag, text, std::string("turns ") + key + " over",
                        togglesAnd(changesAppSetting(key))});
    }
    // The word lists from the words menu are the worksheets' lists.
    for (const Row& row : std::vector<Row>(rows)) {
        if (row.screen == "worksheets" && row.text != "Choisir") rows.push_back({"wordLists", row.type, row.tag, row.text, row.action, row.check});
    }
    return rows;
}

std::vector<Row> screenRows() {
    return {
        {"tracing", "CVButton", 618004, "", "goes on to the next item", tracesAnotherItem()},
        {"tracing", "CVButton", 618002, "", "starts the item over", startsOver()},
        {"tracing", "CVButton", 618003, "", "opens the options behind the gate", opens("PopupOptions")},
        {"tracingOptions", "Button", 11250002, "Aide", "opens the help page", opens("CVWebNode")},
        {"tracingOptions", "Button", 11250002, "Couleur du trait", "opens the ink colours", opens("CVPaneList")},
        {"tracingOptions", "Slider", kAnyTag, "", "sets the speed of the model's demonstration",
         slidesAnd(changesSettingIn(kTracingSettings, "modelLetterTracingSpeed"))},
        {"tracingOptions", "CVButton", kAnyTag, "", "chooses its segment (size, difficulty; the ink's kind brings or takes the colour row)",
         either(selectsItself(), changesRowCount())},
        {"letterSound", "CVRecordButton", kAnyTag, "Enregistrer", "starts recording", relabelsItself()},
        {"letterSound", "CVButton", kAnyTag, "Écouter",
         "plays the letter's sound: a sound is not in the dump (and a headless run has no audio device)", staysOn()},
        {"exportImport", "Button", 11250002, "Exporter une sauvegarde", "shares a backup of the app's data",
         writesToOutbox()},
        {"exportImport", "Button", 11250002, "Exporter en texte", "shares the word lists as text", writesToOutbox()},
        {"exportImport", "Button", 11250002, "Envoyer par e-mail", "mails a backup", writesToOutbox()},
        {"newUser", "CVButton", 0, "Valider", "saves the user and goes back to the list", leaves()},
        {"word", "CVButton", 0, "Annuler", "goes back to the list without the word", leaves()},
        {"word", "CVButton", 0, "Valider", "saves the word and goes back to the list", leaves()},
        {"word", "CVRecordButton", kAnyTag, "Enregistrer", "starts recording", relabelsItself()},
        {"styleChooser", "CVButton", kAnyTag, "", "chooses its style and goes home", leavesFor("HomeLayer"), 6},
        {"playMode", "CVButton", 0, "Libre",
         "keeps the free mode: it is the mode of a first start, already chosen, so nothing changes", staysOn()},
        {"playMode", "CVButton", 1, "5 étoiles", "chooses the five stars mode",
         changesSettingIn(kTracingSettings, "learningMode")},
        {"playMode", "Button", 11250002, "Aide", "opens the help page", opens("CVWebNode")},
        {"playMode", "Button", 11250002, "Contrôle parental pour ce menu", "turns the gate of this menu off",
         changesSettingIn(kTracingSettings, "LockMainSettings")},
        {"playMode", "CheckBox", kAnyTag, "Contrôle parental pour ce menu", "turns the gate of this menu off",
         togglesAnd(changesSettingIn(kTracingSettings, "LockMainSettings"))},
        {"letterList", "Button", 11250002, "Son", "opens the choice of the letter-sound mode", opens("CVPaneList")},
        {"letterList", "Button", kAnyTag, "", "opens the recording of its letter's sound", opens("LetterAudioViewNode")},
        {"wordLists", "CVButton", 18120003, "Exporter", "opens the export of the word lists", opens("CVExportNode")},
        {"wordLists", "CVButton", 18120002, "Importer",
         "asks the system for a file to import: with an empty inbox none comes back, nothing to see", staysOn()},
        {"wordLists", "CVButton", kAnyTag, "Choisir", "chooses the list for the words menu", leaves()},
        {"usersList", "CVButton", 11140001, "", "opens a new user's name", opens("CVUserEdit")},
        {"usersList", "CVButton", 0, "Modifier", "opens the user's name", opens("CVUserEdit")},
        {"usersList", "CVButton", 0, "Choisir", "chooses the user and closes", leaves()},
        {"reportPage", "CVButton", 3, "Exporter", "mails the report page", writesToOutbox()},
        {"styles", "Button", 11250002, "Utilisateur 1", "chooses the user's own style", changesAppSetting("FontStyle")},
        {"styles", "Button", kAnyTag, "", "chooses its style", changesAppSetting("FontStyle")},
        {"worksheet", "Slider", 801, "", "sets the size of the letters",
         slidesAnd(changesSettingIn(kTracingSettings, "worksheetScale"))},
        {"testScreens", "MenuItemImage", 13010011, "", "clears the test panel and says so", showsNewText()},
        {"testScreens", "MenuItemImage", kAnyTag, "", "opens its test panel and names it",
         both(opensItsPanel(), showsNewText())},
        {"testScreens", "CVButton", kAnyTag, "BACK IN THE GAME", "goes to the home screen", leavesFor("HomeLayer")},
        {"listWords", "CVButton", 0, "Ajouter un mot", "opens a new word", opens("WordEditViewNode")},
        {"listWords", "CVButton", 1, "Renommer/Supprimer", "opens the list's name", opens("WordListEditViewNode")},
        {"listWords", "CVButton", 1, "Utiliser la liste", "uses the list and closes", leaves()},
        {"listWords", "CVButton", kAnyTag, "Modifier", "opens the word", opens("WordEditViewNode")},
        {"newList", "CVButton", 0, "Valider", "saves the list", leaves()},
        {"worksheet", "CVButton", 12, "Valider", "shares the worksheet's pages once built", writesToOutbox(), 6},
        {"home", "CVButton", 11110006, "", "opens the capitals menu", leavesFor("UppercaseMenuView")},
        {"home", "CVButton", 11110007, "", "opens the small letters menu", leavesFor("LowercaseMenuView")},
        {"home", "CVButton", 11110008, "", "opens the digits menu", leavesFor("NumbersMenuView")},
        {"home", "CVButton", 11110009, "", "opens the words menu", leavesFor("WordsMenuView")},
        {"home", "CVButton", 11110017, "", "opens the shapes menu", leavesFor("FormsMenuView")},
        {"home", "CVButton", 11110011, "", "opens the robots menu", leavesFor("AndroidMenuView")},
        {"home", "CVButton", 19900007, "", "opens the users and reports behind the gate", opens("ProfileScrollMenu")},
        {"home", "CVButton", 11110013, "", "opens the users and reports behind the gate", opens("ProfileScrollMenu")},
        {"home", "CVButton", 19900005, "", "opens the parents' menu behind the gate", opens("CVForParentNode")},
        {"home", "CVButton", 11110012, "", "opens the settings behind the gate", opens("SettingsNode")},
        {"home", "CVButton", 11110016, "", "opens the worksheets' word lists behind the gate", opens("WordListTableNode")},
    };
}

// The switches of the tracing options, the worksheet's options: each row
// and check box turns its own tracing setting over.
std::vector<Row> optionRows() {
    std::vector<Row> rows;
    const std::pair<const char*, const char*> options[] = {
        {"Pauses permises entre les points", "userTracingMode"},
        {"Tracer seulement sur le modèle", "tracingUseCurvePoints"},
        {"Montrer le modèle", "tracingShowCurveExample"},
        {"Contrôle parental pour ce menu", "LockTracingSettings"},
    };
    for (const auto& [text, key] : options) {
        const std::string action = std::string("turns ") + key + " over";
        rows.push_back({"tracingOptions", "Button", 11250002, text, action, changesSettingIn(kTracingSettings, key)});
        rows.push_back({"tracingOptions", "CheckBox", kAnyTag, text, action,
                        togglesAnd(changesSettingIn(kTracingSettings, key))});
    }
    const std::pair<int, const char*> boxes[] = {{802, "worksheetDashed"},   {803, "worksheetArrow"},
                                                 {804, "worksheetShowStartEnd"}, {805, "worksheetLandscape"},
                                                 {806, "worksheetA4"},       {807, "worksheetOnePerLine"}};
    for (const auto& [tag, key] : boxes) {
        rows.push_back({"worksheet", "CheckBox", tag, "", std::string("turns ") + key + " over",
                        togglesAnd(changesSettingIn(kTracingSettings, key))});
    }
    // The text fields of the parents' screens.
    rows.push_back({kEveryScreen, "EditBox", kAnyTag, "", "takes the focus: the keyboard opens on it", takesFocus()});
    return rows;
}

const std::vector<Row>& table() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> all = {
            {kEveryScreen, "Button", 11010006, "", "closes the panel", leaves()},
            {kEveryScreen, "Button", 11010007, "", "goes back to the panel before", leaves()},
        };
        for (const std::vector<Row>& more : {screenRows(), menuRows(), panelRows(), optionRows()}) all.insert(all.end(), more.begin(), more.end());
        return all;
    }();
    return rows;
}

bool inBox(const rapidjson::Value& node, const DumpPoint& at) {
    const rapidjson::Value& box = node["box"];
    return at.x >= box[0].GetDouble() && at.x <= box[0].GetDouble() + box[2].GetDouble() &&
           at.y >= box[1].GetDouble() && at.y <= box[1].GetDouble() + box[3].GetDouble();
}

// The text a person reads on the button: its own label's, else that of a
// label of the screen drawn over it (a table row's title); "" without one.
std::string labelText(const rapidjson::Value& screen, const rapidjson::Value& button) {
    // A switch or a slider of a table row reads as its row.
    constexpr int kRowButtonTag = 11250002;
    const std::string type = button["type"].GetString();
    if (type == "CheckBox" || type == "Slider") {
        const rapidjson::Value* row = findShown(screen, [&](const rapidjson::Value& node) {
            return node["tag"].GetInt() == kRowButtonTag && inBox(node, boxCenter(button));
        });
        return row ? labelText(screen, *row) : "";
    }
    const rapidjson::Value* label = findByType(button, "Label");
    if (!label) {
        label = findShown(screen, [&](const rapidjson::Value& node) {
            return node.HasMember("text") && node["text"].IsString() && *node["text"].GetString() &&
                   inBox(button, boxCenter(node));
        });
    }
    return label && label->HasMember("text") ? (*label)["text"].GetString() : "";
}

const Row* rowFor(const Screen& screen, const rapidjson::Value& dump, const rapidjson::Value& button) {
    for (const Row& row : table()) {
        if ((row.screen != screen.name && row.screen != kEveryScreen) || row.type != button["type"].GetString()) continue;
        if (!row.text.empty() && row.text != labelText(dump, button)) continue;
        if (row.tag == kAnyTag || row.tag == button["tag"].GetInt()) return &row;
    }
    return nullptr;
}

// A button as a test message names it: type, tag, name, label and box centre.
std::string describe(const rapidjson::Value& dump, const rapidjson::Value& button) {
    std::ostringstream text;
    const DumpPoint at = boxCenter(button);
    text << button["type"].GetString() << " tag " << button["tag"].GetInt() << " \"" << button["name"].GetString()
         << "\"";
    const std::string label = labelText(dump, button);
    if (!label.empty()) text << " label \"" << label << "\"";
    text << " at " << at.x << " " << at.y;
    return text.str();
}

// Where a person taps the button: its centre; a slider where its ball is not,
// towards the end farther from the ball.
DumpPoint tapPoint(const rapidjson::Value& button) {
    DumpPoint at = boxCenter(button);
    if (button.HasMember("percent")) {
        const rapidjson::Value& box = button["box"];
        at.x = box[0].GetDouble() + box[2].GetDouble() * (button["percent"].GetInt() < 50 ? 0.85 : 0.15);
    }
    return at;
}

std::string tapLines(const rapidjson::Value& button, double settle) {
    const DumpPoint at = tapPoint(button);
    std::ostringstream lines;
    lines << "dump before.json\ntap " << at.x << " " << at.y << "\nwait " << settle << "\ndump after.json\n";
    return lines.str();
}

class ButtonsScriptRoadTest : public ScriptRoadFixtureOf<::testing::TestWithParam<Screen>> {
protected:
    std::vector<std::string> args() const {
        std::vector<std::string> args{"--locale", GetParam().locale, "--seed", "7"};
        args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
        return args;
    }

    // A run of the script on a fresh writable folder of its own.
    ScriptRun run(const std::string& name, const std::string& script) const {
        std::filesystem::create_directories(userFolder(name));
        return runScript(writeScript(name + ".script", script), userFolder(name).string(), args());
    }
    std::filesystem::path userFolder(const std::string& run) const { return _root / ("user-" + run); }
};

TEST_P(ButtonsScriptRoadTest, EveryShownButtonDoesItsAction) {
    const Screen& screen = GetParam();
    std::string error;
    const std::string reach = resolveScriptMarkers(screen.reach, args(), error);
    ASSERT_FALSE(reach.empty()) << error;
    const ScriptRun reached = run("reach", reach + "dump screen.json\n");
    ASSERT_EQ(reached.exitCode, 0) << reached.stderrText;
    const rapidjson::Document dump = reached.readJson("screen.json");
    const rapidjson::Value* root = shownType(dump, screen.root);
    ASSERT_NE(root, nullptr) << "the screen " << screen.root << " does not show";
    const std::vector<const rapidjson::Value*> buttons = findShownButtons(*root);
    ASSERT_FALSE(buttons.empty());

    std::vector<std::future<void>> pending;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const rapidjson::Value& button = *buttons[i];
        const Row* row = rowFor(screen, dump, button);
        if (!row) {
            ADD_FAILURE() << screen.name << ": no row for " << describe(dump, button);
            continue;
        }
        if (pending.size() == kParallelRuns) {
            pending.front().get();
            pending.erase(pending.begin());
        }
        pending.push_back(std::async(std::launch::async, [this, &screen, &reach, &dump, &button, row, i] {
            const std::string name = "tap" + std::to_string(i);
            const ScriptRun tap = run(name, reach + tapLines(button, row->settle));
            const rapidjson::Document before = tap.readJson("before.json");
            const rapidjson::Document after = tap.readJson("after.json");
            std::string failure;
            if (tap.exitCode != 0 || !after.IsObject()) failure = "the run failed: " + tap.stderrText;
            else failure = row->check({screen, before, after, button, userFolder(name), userFolder("reach")});
            EXPECT_EQ(failure, "") << screen.name << ": " << describe(dump, button) << " " << row->action;
        }));
    }
    for (std::future<void>& run : pending) run.get();
}

INSTANTIATE_TEST_SUITE_P(Screens, ButtonsScriptRoadTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
