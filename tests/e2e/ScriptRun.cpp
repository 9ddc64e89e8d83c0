#include "ScriptRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/support/ChildFinger.h"

extern char** environ;

// Set by the build from the programs' targets.
#ifndef CV_POMALINE_PATH
#define CV_POMALINE_PATH ""
#endif
#ifndef CV_TOOLKIT_DEMO_PATH
#define CV_TOOLKIT_DEMO_PATH ""
#endif

namespace fs = std::filesystem;

pid_t startProgram(const std::vector<std::string>& args, const std::string& folder, const std::string& stderrFile) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? pid : -1;
}

namespace {

// How far to the left of each stroke a "# trace" finger goes unless the line says.
constexpr float kBeside = 3;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string makeRunFolder() {
    std::string pattern = (fs::temp_directory_path() / "script-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return "";
    return pattern;
}

// Runs the program in the folder with stdout dropped and stderr in a file;
// the exit code, or -1 when it could not be started or did not exit.
int runProgram(const std::vector<std::string>& args, const std::string& folder, const std::string& stderrFile) {
    const pid_t pid = startProgram(args, folder, stderrFile);
    if (pid < 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void visit(const rapidjson::Value& root, const std::function<bool(const rapidjson::Value&)>& stop) {
    const rapidjson::Value* start = &root;
    if (root.IsObject() && root.HasMember("scene")) start = &root["scene"];
    std::function<bool(const rapidjson::Value&)> walk = [&](const rapidjson::Value& node) {
        if (!node.IsObject()) return false;
        if (stop(node)) return true;
        if (!node.HasMember("children") || !node["children"].IsArray()) return false;
        for (const rapidjson::Value& child : node["children"].GetArray()) {
            if (walk(child)) return true;
        }
        return false;
    };
    walk(*start);
}

const rapidjson::Value* findFirst(const rapidjson::Value& root,
                                  const std::function<bool(const rapidjson::Value&)>& matches) {
    const rapidjson::Value* found = nullptr;
    visit(root, [&](const rapidjson::Value& node) {
        if (!matches(node)) return false;
        found = &node;
        return true;
    });
    return found;
}

bool hasString(const rapidjson::Value& node, const char* key, const std::string& value) {
    return node.HasMember(key) && node[key].IsString() && value == node[key].GetString();
}

}  // namespace

ScriptRun::ScriptRun(ScriptRun&& other) noexcept
    : exitCode(other.exitCode),
      stderrText(std::move(other.stderrText)),
      dump(std::move(other.dump)),
      folder(std::move(other.folder)) {
    other.folder.clear();
}

ScriptRun& ScriptRun::operator=(ScriptRun&& other) noexcept {
    if (this != &other) {
        std::error_code error;
        if (!folder.empty()) fs::remove_all(folder, error);
        exitCode = other.exitCode;
        stderrText = std::move(other.stderrText);
        dump = std::move(other.dump);
        folder = std::move(other.folder);
        other.folder.clear();
    }
    return *this;
}

ScriptRun::~ScriptRun() {
    std::error_code error;
    if (!folder.empty()) fs::remove_all(folder, error);
}

std::string ScriptRun::fileText(const std::string& name) const {
    return folder.empty() ? "" : readFile(fs::path(folder) / name);
}

rapidjson::Document ScriptRun::readJson(const std::string& name) const {
    rapidjson::Document document;
    const std::string text = fileText(name);
    if (document.Parse(text.c_str()).HasParseError()) document.SetNull();
    return document;
}

ScriptRun runScriptWith(const std::string& program, const std::string& scriptPath, const std::string& writableDir,
                        const std::vector<std::string>& extraArgs) {
    ScriptRun run;
    run.folder = makeRunFolder();
    if (run.folder.empty()) return run;
    std::vector<std::string> args{program, "--headless", "--writable", fs::absolute(writableDir).string(),
                                  "--script", fs::absolute(scriptPath).string(), "--dump", run.folder + "/dump.json"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    const std::string stderrFile = run.folder + "/stderr.txt";
    run.exitCode = runProgram(args, run.folder, stderrFile);
    run.stderrText = readFile(stderrFile);
    run.dump = run.readJson("dump.json");
    return run;
}

ScriptRun runScript(const std::string& scriptPath, const std::string& writableDir,
                    const std::vector<std::string>& extraArgs) {
    return runScriptWith(pomalinePath(), scriptPath, writableDir, extraArgs);
}

std::string pomalinePath() { return CV_POMALINE_PATH; }
std::string toolkitDemoPath() { return CV_TOOLKIT_DEMO_PATH; }
std::string scriptPath(const std::string& name) { return std::string(CV_SOURCE_DIR) + "/tests/e2e/scripts/" + name; }

const rapidjson::Value* findByType(const rapidjson::Value& root, const std::string& type) {
    return findFirst(root, [&](const rapidjson::Value& node) { return hasString(node, "type", type); });
}

const rapidjson::Value* findByTag(const rapidjson::Value& root, int tag) {
    return findFirst(root, [&](const rapidjson::Value& node) {
        return node.HasMember("tag") && node["tag"].IsInt() && node["tag"].GetInt() == tag;
    });
}

const rapidjson::Value* findByText(const rapidjson::Value& root, const std::string& text) {
    return findFirst(root, [&](const rapidjson::Value& node) { return hasString(node, "text", text); });
}

std::vector<const rapidjson::Value*> findAllByType(const rapidjson::Value& root, const std::string& type) {
    std::vector<const rapidjson::Value*> found;
    visit(root, [&](const rapidjson::Value& node) {
        if (hasString(node, "type", type)) found.push_back(&node);
        return false;
    });
    return found;
}

namespace {

constexpr double kDesignWidth = 1024;
constexpr double kDesignHeight = 768;

bool shownItself(const rapidjson::Value& node) {
    return node["visible"].GetBool() && node["opacity"].GetInt() > 0;
}

struct Area {
    double left, bottom, right, top;
    bool contains(const DumpPoint& at) const { return at.x >= left && at.x <= right && at.y >= bottom && at.y <= top; }
};

Area boxArea(const rapidjson::Value& node) {
    const rapidjson::Value& box = node["box"];
    const double x = box[0].GetDouble(), y = box[1].GetDouble();
    return {x, y, x + box[2].GetDouble(), y + box[3].GetDouble()};
}

// Calls found for every node under root whose chain from root is shown,
// with the area its clipping ancestors (and the screen) leave it.
void visitShown(const rapidjson::Value& root, const std::function<void(const rapidjson::Value&, const Area&)>& found) {
    if (!root.IsObject()) return;
    const rapidjson::Value* start = root.HasMember("scene") ? &root["scene"] : &root;
    std::function<void(const rapidjson::Value&, Area)> walk = [&](const rapidjson::Value& node, Area area) {
        if (!node.IsObject() || !shownItself(node)) return;
        found(node, area);
        if (node.HasMember("clipping") && node["clipping"].GetBool()) {
            const Area clip = boxArea(node);
            area = {std::max(area.left, clip.left), std::max(area.bottom, clip.bottom), std::min(area.right, clip.right),
                    std::min(area.top, clip.top)};
        }
        for (const rapidjson::Value& child : node["children"].GetArray()) walk(child, area);
    };
    walk(*start, {0, 0, kDesignWidth, kDesignHeight});
}

}  // namespace

std::vector<const rapidjson::Value*> findShownButtons(const rapidjson::Value& root) {
    std::vector<const rapidjson::Value*> buttons;
    visitShown(root, [&](const rapidjson::Value& node, const Area& area) {
        if (!node.HasMember("enabled") || !node["enabled"].GetBool()) return;
        if (area.contains(boxCenter(node))) buttons.push_back(&node);
    });
    return buttons;
}

const rapidjson::Value* findShown(const rapidjson::Value& root,
                                  const std::function<bool(const rapidjson::Value&)>& matches) {
    const rapidjson::Value* found = nullptr;
    visitShown(root, [&](const rapidjson::Value& node, const Area&) {
        if (!found && matches(node)) found = &node;
    });
    return found;
}

bool isShownUnder(const rapidjson::Value& root, const rapidjson::Value& node) {
    bool shown = false;
    visitShown(root, [&](const rapidjson::Value& visited, const Area&) { shown = shown || &visited == &node; });
    return shown;
}

DumpPoint boxCenter(const rapidjson::Value& node) {
    if (!node.IsObject() || !node.HasMember("box") || !node["box"].IsArray() || node["box"].Size() != 4) return {};
    const auto& box = node["box"];
    return {box[0].GetDouble() + box[2].GetDouble() / 2, box[1].GetDouble() + box[3].GetDouble() / 2};
}

namespace {

constexpr int kQuestionTag = 121;

// The taps of the answer to the gate in the dump, or "" when none shows.
std::string gateTaps(const rapidjson::Value& dump, const ChildFinger&) {
    const rapidjson::Value* gate = findByType(dump, "CVParentNode");
    const rapidjson::Value* question = gate ? findByTag(*gate, kQuestionTag) : nullptr;
    if (!question || !question->HasMember("text")) return "";
    int first = 0, second = 0;
    if (std::sscanf((*question)["text"].GetString(), "%d x %d", &first, &second) != 2) return "";
    std::string taps;
    for (char digit : std::to_string(first * second)) {
        const rapidjson::Value* key = nullptr;
        for (const rapidjson::Value* button : findAllByType(*gate, "CVButton")) {
            if ((*button)["tag"].GetInt() == digit - '0') key = button;
        }
        if (!key) return "";
        const DumpPoint at = boxCenter(*key);
        taps += "tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nwait 0.1\n";
    }
    return taps;
}

// The script lines a marker stands for, from the dump of the script run up
// to it and the finger the marker asks for; "" when the dump does not have
// what the marker needs.
using MarkerLines = std::string (*)(const rapidjson::Value& dump, const ChildFinger& finger);

// The strokes of the tracing layer's letter in the dump, in design units.
std::vector<std::vector<engine::Vec2>> dumpedStrokes(const rapidjson::Value& dump) {
    std::vector<std::vector<engine::Vec2>> strokes;
    const rapidjson::Value* layer = findByType(dump, "WordTracingLayer");
    if (!layer || !layer->HasMember("tracing")) return strokes;
    for (const rapidjson::Value& stroke : (*layer)["tracing"]["strokes"].GetArray()) {
        std::vector<engine::Vec2> points;
        for (const rapidjson::Value& point : stroke.GetArray()) {
            points.emplace_back(point[0].GetFloat(), point[1].GetFloat());
        }
        if (!points.empty()) strokes.push_back(points);
    }
    return strokes;
}

// One "path" a run of points, the finger's positions frame after frame, a
// short pause after each.
std::string strokePaths(const std::vector<std::vector<engine::Vec2>>& runs, const ChildFinger& finger) {
    std::ostringstream lines;
    for (const std::vector<engine::Vec2>& stroke : runs) {
        std::vector<engine::Vec2> positions = finger.along(stroke);
        // A dot is a touch that stays on its point.
        if (positions.size() == 1) positions.push_back(positions.front());
        const double seconds = std::max(static_cast<double>(positions.size() - 1) / finger.frameRate, 0.1);
        lines << "path " << seconds;
        for (const engine::Vec2& p : positions) lines << ' ' << p.x << ' ' << p.y;
        lines << "\nwait 0.3\n";
    }
    return lines.str();
}

std::string traceLines(const rapidjson::Value& dump, const ChildFinger& finger) {
    return strokePaths(dumpedStrokes(dump), finger);
}

// The same, but the finger runs on into the next stroke where that one starts
// where the last ended (the joined letters of a word) and lifts elsewhere
// (dots, bars, accents).
std::string wordTraceLines(const rapidjson::Value& dump, const ChildFinger& finger) {
    constexpr float kMeets = 5;
    std::vector<std::vector<engine::Vec2>> runs;
    for (const std::vector<engine::Vec2>& stroke : dumpedStrokes(dump)) {
        const bool meets = !runs.empty() && runs.back().back().distance(stroke.front()) < kMeets;
        if (meets) {
            runs.back().insert(runs.back().end(), stroke.begin(), stroke.end());
        } else {
            runs.push_back(stroke);
        }
    }
    return strokePaths(runs, finger);
}

// A tap on the middle point of the letter's longest stroke: where a child
// touches what it traced.
std::string inkTap(const rapidjson::Value& dump, const ChildFinger&) {
    const std::vector<std::vector<engine::Vec2>> strokes = dumpedStrokes(dump);
    if (strokes.empty()) return "";
    const std::vector<engine::Vec2>* longest = &strokes.front();
    for (const std::vector<engine::Vec2>& stroke : strokes) {
        if (stroke.size() > longest->size()) longest = &stroke;
    }
    const engine::Vec2& middle = (*longest)[longest->size() / 2];
    return "tap " + std::to_string(middle.x) + " " + std::to_string(middle.y) + "\n";
}

// "# tap text T": a tap at the centre of the first shown label reading T,
// where it is at that line of the run and this window's size (the script's
// own "tap tag N" taps a node by its tag). "# tap text T in row R": the label
// T of the row that shows R (a table's rows repeat their buttons' texts).
constexpr const char* kTapText = "# tap text ";
constexpr const char* kInRow = " in row ";

std::function<bool(const rapidjson::Value&)> reading(const std::string& text) {
    return [text](const rapidjson::Value& n) { return n.HasMember("text") && n["text"].GetString() == text; };
}

// The innermost shown node under root that shows both labels; null for none.
const rapidjson::Value* innermostShowing(const rapidjson::Value& root, const std::string& first,
                                         const std::string& second) {
    const rapidjson::Value* innermost = nullptr;
    // Depth first, a node before its children: the last match is the innermost.
    findShown(root, [&](const rapidjson::Value& node) {
        if (findShown(node, reading(first)) && findShown(node, reading(second))) innermost = &node;
        return false;
    });
    return innermost;
}

std::function<std::string(const rapidjson::Value&)> shownNodeTap(const std::string& marker) {
    if (marker.rfind(kTapText, 0) != 0) return nullptr;
    std::string text = marker.substr(std::strlen(kTapText));
    std::string row;
    if (const size_t in = text.find(kInRow); in != std::string::npos) {
        row = text.substr(in + std::strlen(kInRow));
        text.resize(in);
    }
    return [text, row](const rapidjson::Value& dump) -> std::string {
        const rapidjson::Value* within = row.empty() ? &dump : innermostShowing(dump, text, row);
        const rapidjson::Value* node = within ? findShown(*within, reading(text)) : nullptr;
        if (!node) return "";
        const DumpPoint at = boxCenter(*node);
        return "tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
    };
}

// The script without its screenshots: a probe needs the scene, not pictures
// (a headless run draws only the frames a screenshot takes).
std::string withoutScreenshots(const std::string& scriptText) {
    std::istringstream in(scriptText);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("screenshot ", 0) != 0) kept += line + "\n";
    }
    return kept;
}

// The marker a line is, with the finger it asks for ("# trace", "# trace word",
// each optionally followed by "beside B", "offset DX DY", "straight A B" and
// "speed S");
// null for none.
MarkerLines markerOf(const std::string& line, ChildFinger& finger) {
    const std::pair<const char*, MarkerLines> plain[] = {{"# gate", gateTaps}, {"# tap the ink", inkTap}};
    for (const auto& [marker, lines] : plain) {
        if (line == marker) return lines;
    }
    std::istringstream words(line);
    std::string hash, trace, word;
    words >> hash >> trace;
    if (hash != "#" || trace != "trace") return nullptr;
    MarkerLines lines = traceLines;
    finger.beside = kBeside;
    while (words >> word) {
        if (word == "word") {
            lines = wordTraceLines;
        } else if (word == "beside") {
            if (!(words >> finger.beside)) return nullptr;
        } else if (word == "offset") {
            if (!(words >> finger.offset.x >> finger.offset.y)) return nullptr;
        } else if (word == "straight") {
            if (!(words >> finger.cutFrom >> finger.cutTo)) return nullptr;
        } else if (word == "speed") {
            if (!(words >> finger.speed) || !(finger.speed > 0)) return nullptr;
        } else {
            return nullptr;
        }
    }
    return lines;
}

// The probes run with probeArgs, on a fresh folder (or a copy of startFolder).
std::string resolveMarkers(const std::string& scriptText, std::string& error, const std::string& startFolder,
                           const std::vector<std::string>& probeArgs) {
    std::istringstream in(scriptText);
    std::string resolved;
    for (std::string line; std::getline(in, line);) {
        ChildFinger finger;
        std::function<std::string(const rapidjson::Value&, const ChildFinger&)> expand = markerOf(line, finger);
        if (!expand) {
            if (auto tap = shownNodeTap(line)) {
                expand = [tap](const rapidjson::Value& dump, const ChildFinger&) { return tap(dump); };
            }
        }
        if (!expand) {
            resolved += line + "\n";
            continue;
        }
        const std::string folder = makeRunFolder();
        const std::string probe = folder + "/probe.script";
        std::ofstream(probe) << withoutScreenshots(resolved) << "dump probe.json\n";
        fs::create_directories(folder + "/writable");
        if (!startFolder.empty()) fs::copy(startFolder, folder + "/writable", fs::copy_options::recursive);
        ScriptRun run = runScript(probe, folder + "/writable", probeArgs);
        const std::string lines = run.exitCode == 0 ? expand(run.readJson("probe.json"), finger) : "";
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        if (run.exitCode != 0) {
            error = "the probe run for \"" + line + "\" exited with " + std::to_string(run.exitCode) + ": " +
                    run.stderrText;
            return "";
        }
        if (lines.empty()) {
            error = "nothing for \"" + line + "\" (after " + std::to_string(resolved.size()) +
                    " characters of the script): " + run.stderrText;
            return "";
        }
        resolved += line + ": from the dump\n" + lines;
    }
    return resolved;
}

}  // namespace

std::string resolveScriptMarkers(const std::string& scriptText, const std::vector<std::string>& args,
                                 std::string& error, const std::string& startFolder,
                                 const std::vector<std::string>& probeExtraArgs) {
    std::vector<std::string> probeArgs = args;
    probeArgs.insert(probeArgs.end(), probeExtraArgs.begin(), probeExtraArgs.end());
    return resolveMarkers(scriptText, error, startFolder, probeArgs);
}
