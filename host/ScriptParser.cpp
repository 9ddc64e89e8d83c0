/*
 * Turns the text of an input script into a list of commands, or into one message for the first
 * line that does not fit. loadScript reads the file, passes its text to parseScript and then
 * checks the output paths, so a bad path is found before any command runs. parseScript looks up a
 * line's first word in kCommands and lets a LineReader check and convert the rest. The checks hand
 * back their problem as a string, where empty means that all is well. The caller's script is
 * replaced only on success.
 */
#include "host/ScriptParser.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using Kind = ScriptCommand::Kind;

// How a command's arguments are read.
enum class Form {
    Seconds,  // S
    Point,    // X Y [ID]
    Id,       // [ID]
    Tap,      // X Y, or tag TAG [N]
    Drag,     // X1 Y1 X2 Y2 S
    Path,     // S X1 Y1 ... Xn Yn
    Key,      // NAME
    Tilt,     // X Y Z
    File,     // FILE (the rest of the line)
    Text,     // TEXT (the rest of the line)
};

// Separates what a command does (kind) from how it is written (form), so two spellings can share
// one kind.
struct CommandInfo {
    const char* name;
    Kind kind;
    Form form;
};

// A new command needs a row here, and a new form also a case in LineReader::read. "drag 0 0 100 0
// 2" and "path 2 0 0 100 0" give the same points and duration, so the runner sees no difference.
constexpr CommandInfo kCommands[] = {
    {"wait", Kind::Wait, Form::Seconds},   {"down", Kind::Down, Form::Point},
    {"move", Kind::Move, Form::Point},     {"up", Kind::Up, Form::Point},
    {"cancel", Kind::Cancel, Form::Id},    {"tap", Kind::Tap, Form::Tap},
    {"drag", Kind::Path, Form::Drag},      {"path", Kind::Path, Form::Path},
    {"key", Kind::Key, Form::Key},         {"type", Kind::Type, Form::Text},
    {"tilt", Kind::Tilt, Form::Tilt},
    {"screenshot", Kind::Screenshot, Form::File}, {"dump", Kind::Dump, Form::File},
    {"log", Kind::Log, Form::Text},
};

// The match is exact, including case. The result points into the constant table and stays valid;
// nullptr means an unknown name.
const CommandInfo* findCommand(const std::string& name) {
    for (const CommandInfo& info : kCommands) {
        if (name == info.name) return &info;
    }
    return nullptr;
}

// Carriage returns count as blanks, so scripts with Windows line ends read the same.
std::string trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// The whole word must be a number: "12px" stops at the p and is refused. from_chars takes no
// leading plus, so one is skipped here, and it accepts "inf" and "nan", which isfinite then
// rejects.
bool toNumber(const std::string& word, double& value) {
    const char* begin = word.data();
    const char* end = begin + word.size();
    if (begin != end && *begin == '+') ++begin;
    auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

// Whole numbers from 0. "1.5" stops at the dot and is refused; a number too large for an int is an
// error.
bool toTouchId(const std::string& word, int& id) {
    auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), id);
    return error == std::errc() && stop == word.data() + word.size() && id >= 0;
}

// The first of the checks that found a problem ("" when none did).
std::string first(std::initializer_list<std::string> problems) {
    // The list is built before this runs, so every check has been called even when count() failed.
    // That is why the checks test their indexes themselves instead of relying on count().
    for (const std::string& problem : problems) {
        if (!problem.empty()) return problem;
    }
    return "";
}

// Reads one line's arguments into the command; "" when they fit, else what is wrong.
class LineReader {
public:
    // The words are split from the member _rest, because the parameter has been moved from by
    // then. This relies on _rest being declared before _args.
    LineReader(const CommandInfo& info, std::string rest) : _info(info), _rest(std::move(rest)), _args(words(_rest)) {}

    // After a problem the command may be half filled; parseScript then drops it.
    std::string read(ScriptCommand& command) {
        command.kind = _info.kind;
        switch (_info.form) {
            case Form::Seconds:
                return first({count(1, 1), seconds(0, command.seconds)});
            case Form::Point:
                return first({count(2, 3), points(0, 2, command), optionalId(2, command)});
            case Form::Id:
                return first({count(0, 1), optionalId(0, command)});
            case Form::Tap:
                // "tap tag 7 2" means the second shown node with tag 7. Otherwise two coordinates
                // are expected, and no touch id is accepted.
                if (!_args.empty() && _args[0] == "tag") return first({count(2, 3), nodeTag(command)});
                return first({count(2, 2), points(0, 2, command)});
            case Form::Drag:
                return first({count(5, 5), points(0, 4, command), seconds(4, command.seconds)});
            case Form::Path:
                // A duration plus x y pairs is always an odd number of words, and two points make
                // five.
                if (_args.size() < 5 || _args.size() % 2 == 0) {
                    return "path needs a duration and at least two points (S X1 Y1 X2 Y2 ...)";
                }
                return first({seconds(0, command.seconds), points(1, _args.size() - 1, command)});
            case Form::Key:
                // Returns at once instead of using first(), because _args[0] must exist before the
                // next line reads it.
                if (std::string bad = count(1, 1); !bad.empty()) return bad;
                return hostKeyFromName(_args[0], command.key) ? "" : "unknown key \"" + _args[0] + "\"";
            case Form::Tilt:
                return first({count(3, 3), numbers(0, 3, command.tilt)});
            case Form::File:
            case Form::Text:
                // Taken from the raw rest of the line, so spaces inside a text or file name
                // survive.
                command.text = trim(_rest);
                return command.text.empty() ? std::string(_info.name) + " needs " + argumentName() : "";
        }
        return "";
    }

private:
    std::string argumentName() const { return _info.form == Form::File ? "a file" : "a text"; }

    std::string count(size_t minimum, size_t maximum) const {
        if (_args.size() < minimum) return std::string("missing argument for ") + _info.name;
        if (_args.size() > maximum) return std::string("too many arguments for ") + _info.name;
        return "";
    }

    std::string number(size_t index, double& value) const {
        if (index >= _args.size()) return "";  // reported by count()
        if (!toNumber(_args[index], value)) return "not a number: \"" + _args[index] + "\"";
        return "";
    }

    std::string numbers(size_t from, size_t n, double* values) const {
        for (size_t i = 0; i < n; ++i) {
            if (std::string bad = number(from + i, values[i]); !bad.empty()) return bad;
        }
        return "";
    }

    // With a missing word the value keeps the command's default of 0, so the message below does
    // not read past the arguments.
    std::string seconds(size_t index, double& value) const {
        if (std::string bad = number(index, value); !bad.empty()) return bad;
        return value < 0 ? "negative duration: \"" + _args[index] + "\"" : "";
    }

    // n numbers from index `from`, read as x y pairs.
    std::string points(size_t from, size_t n, ScriptCommand& command) const {
        // The first bound ends at the n requested numbers, the second at the words there are. For
        // a drag, i is 0 and then 2, giving two points.
        for (size_t i = from; i + 2 <= from + n && i + 1 < _args.size(); i += 2) {
            double xy[2] = {0, 0};
            if (std::string bad = numbers(i, 2, xy); !bad.empty()) return bad;
            command.points.emplace_back(static_cast<float>(xy[0]), static_cast<float>(xy[1]));
        }
        return "";
    }

    // "tag TAG [N]": any int tag, N from 1.
    std::string nodeTag(ScriptCommand& command) const {
        if (_args.size() < 2) return "";  // reported by count()
        const std::string& tag = _args[1];
        auto [stop, error] = std::from_chars(tag.data(), tag.data() + tag.size(), command.nodeTag);
        if (error != std::errc() || stop != tag.data() + tag.size()) return "bad tag: \"" + tag + "\"";
        // Also marks the tap as one by tag: a tap by coordinates leaves nodeIndex at 0.
        command.nodeIndex = 1;
        // toTouchId lets 0 through, so the lower limit of 1 is tested separately.
        if (_args.size() == 3 && (!toTouchId(_args[2], command.nodeIndex) || command.nodeIndex < 1)) {
            return "bad node number: \"" + _args[2] + "\"";
        }
        return "";
    }

    std::string optionalId(size_t index, ScriptCommand& command) const {
        // Without an id the command keeps touch 0.
        if (index >= _args.size()) return "";
        if (!toTouchId(_args[index], command.touchId)) return "bad touch id: \"" + _args[index] + "\"";
        return "";
    }

    // A reference, so the table entry must outlive the reader; kCommands does.
    const CommandInfo& _info;
    std::string _rest;
    std::vector<std::string> _args;
};

}  // namespace

bool parseScript(const std::string& text, const std::string& fileName, Script& script, std::string& error) {
    Script parsed;
    parsed.file = fileName;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines are skipped, so messages match the line numbers of the file.
        ++lineNumber;
        // A # starts a comment anywhere, even inside a text: "log a # b" logs "a".
        const std::string content = trim(line.substr(0, line.find('#')));
        if (content.empty()) continue;
        const size_t space = content.find_first_of(" \t");
        const std::string name = content.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : content.substr(space + 1);
        const CommandInfo* info = findCommand(name);
        std::string problem;
        // Fresh for each line, so no argument carries over from the line before.
        ScriptCommand command;
        command.line = lineNumber;
        if (!info) {
            problem = "unknown command \"" + name + "\"";
        } else {
            problem = LineReader(*info, rest).read(command);
        }
        if (!problem.empty()) {
            error = fileName + ":" + std::to_string(lineNumber) + ": " + problem;
            return false;
        }
        parsed.commands.push_back(std::move(command));
    }
    script = std::move(parsed);
    return true;
}

// An existing file needs write permission itself; a new one needs a writable folder. A bare file
// name has no parent path, so the current folder is checked. The error_code overloads report
// failures without throwing.
bool isWritableFilePath(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    const fs::path file(path);
    if (fs::is_directory(file, error)) return false;
    if (fs::exists(file, error)) return access(path.c_str(), W_OK) == 0;
    const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
    return fs::is_directory(parent, error) && access(parent.c_str(), W_OK) == 0;
}

bool loadScript(const std::string& path, Script& script, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::error_code fsError;
    // Opening a folder as a stream can succeed on some systems, hence the separate test.
    if (!in || fs::is_directory(path, fsError)) {
        error = path + ":0: cannot read the script";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Script parsed;
    if (!parseScript(text.str(), path, parsed, error)) return false;
    for (const ScriptCommand& command : parsed.commands) {
        if ((command.kind == Kind::Screenshot || command.kind == Kind::Dump) && !isWritableFilePath(command.text)) {
            error = path + ":" + std::to_string(command.line) + ": cannot write " + command.text;
            return false;
        }
    }
    script = std::move(parsed);
    return true;
}
