#pragma once

#include <rapidjson/document.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// One run of the real app binary, headless, playing a script:
//   <program> --headless --writable DIR --script FILE --dump <folder>/dump.json
// in a fresh folder of its own (the working folder: a script's relative
// "dump x.json" or "screenshot x.png" lands there), removed with the run.
struct ScriptRun {
    int exitCode = -1;
    std::string stderrText;
    // The --dump written after the last frame; null when there is none.
    rapidjson::Document dump;
    std::string folder;

    ScriptRun() = default;
    ScriptRun(ScriptRun&& other) noexcept;
    ScriptRun& operator=(ScriptRun&& other) noexcept;
    ~ScriptRun();

    // A file the run wrote in its folder ("" when it is not there).
    std::string fileText(const std::string& name) const;
    // A JSON file the run wrote in its folder (a dump of the script's own).
    rapidjson::Document readJson(const std::string& name) const;
};

// pomaline, the app.
ScriptRun runScript(const std::string& scriptPath, const std::string& writableDir,
                    const std::vector<std::string>& extraArgs = {});
// Another program that takes the host's options (the toolkit's demo).
ScriptRun runScriptWith(const std::string& program, const std::string& scriptPath, const std::string& writableDir,
                        const std::vector<std::string>& extraArgs = {});

// Starts the program in the folder, stdout dropped and stderr into the
// file, without waiting for it; its pid, or -1 when it could not start.
pid_t startProgram(const std::vector<std::string>& args, const std::string& folder, const std::string& stderrFile);

std::string pomalinePath();
std::string toolkitDemoPath();
// tests/e2e/scripts/<name>.
std::string scriptPath(const std::string& name);

// Finders over a dump (a whole dump is searched from its "scene"); depth
// first, a node before its children; nullptr when nothing matches.
const rapidjson::Value* findByType(const rapidjson::Value& root, const std::string& type);
const rapidjson::Value* findByTag(const rapidjson::Value& root, int tag);
// A node with this "text" (a label).
const rapidjson::Value* findByText(const rapidjson::Value& root, const std::string& text);
std::vector<const rapidjson::Value*> findAllByType(const rapidjson::Value& root, const std::string& type);

// The buttons a person sees under root (a dump or a node of it), depth
// first: the nodes with an "enabled" field that are enabled, visible with all
// their ancestors under root, not transparent, their box's centre on the
// screen (1024 x 768 design units) and inside the box of every clipping
// ancestor (a scroll view's rows scrolled out of it are not shown).
std::vector<const rapidjson::Value*> findShownButtons(const rapidjson::Value& root);
// The first node, depth first, shown with all its ancestors under root
// (visible, not transparent) that matches; nullptr when none does.
const rapidjson::Value* findShown(const rapidjson::Value& root,
                                  const std::function<bool(const rapidjson::Value&)>& matches);
// The node and all its ancestors under root are visible.
bool isShownUnder(const rapidjson::Value& root, const rapidjson::Value& node);

// The centre of a node's "box", in design units: where a script taps it.
struct DumpPoint {
    double x = 0;
    double y = 0;
};
DumpPoint boxCenter(const rapidjson::Value& node);

// The script's text with its marker lines replaced by what a person would
// do there, read from the dump of the script run up to the line (earlier
// markers resolved) on a fresh folder (empty, or a copy of startFolder) with
// the same arguments:
//   "# gate"   the taps that answer the parental gate on screen (the
//              arguments must seed the random source, --seed, so that the
//              real run, on a folder like it, asks the same question);
//   "# trace"  one "path" along each stroke of the tracing layer's letter, as
//              a child traces: 3 units to the left of the points, 250 units
//              a second, a move every frame;
//   "# trace word"  the same as a child traces a word: running on into the
//              next stroke where it starts at the end of the last (joined
//              letters), lifting elsewhere (dots, bars, accents);
//   either followed by "beside B" (B units to the left of each stroke, to its
//              right when negative), "offset DX DY" (a fixed offset),
//              "straight A B" (a shortcut: the part of each stroke between
//              the shares A and B of its length crossed in a straight line)
//              and/or "speed S" (S units a second along the line, not 250);
//   "# tap the ink"  a tap on the middle point of the letter's longest stroke;
//   "# tap text T"  a tap at the centre of the first shown label reading T
//              (the script's own "tap tag N" taps a node by its tag);
//   "# tap text T in row R"  the same within the row that shows the label R
//              (the innermost node showing both: a table's rows repeat
//              their buttons' texts).
// "" with a message in error when a marker finds nothing to do.
// probeExtraArgs go to the probe runs only, after the arguments (e.g. a
// smaller --size: the probes need the dump, not the pixels).
std::string resolveScriptMarkers(const std::string& scriptText, const std::vector<std::string>& args,
                                 std::string& error, const std::string& startFolder = "",
                                 const std::vector<std::string>& probeExtraArgs = {});
