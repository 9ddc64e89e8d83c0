/*
 * Reads the command line by means of one table, kOptions, which also feeds the help text, so a new
 * option needs a row there and a field in HostOptions. parseHostOptions() finds the row by name; a
 * row without a value name sets its flag, the others go through readValue() to their parser or
 * text field. Reading stops at the first mistake, and options read before it stay set. When an
 * option with a value is repeated, the last one wins.
 */
#include "host/HostOptions.h"

#include <charconv>
#include <cstring>

namespace {

// The whole text must be a number of at least minimum: "12px" stops early and fails, as do an
// empty text, a leading "+" or space, and a number too large for int. out is written only on
// success.
bool parseInt(const char* text, int minimum, int& out) {
    const char* end = text + std::strlen(text);
    int value = 0;
    auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || value < minimum) return false;
    out = value;
    return true;
}

// "1920x1080".
bool parseSize(const char* text, int& width, int& height) {
    // Split at the first x, so "10x20x30" leaves "20x30" as the height, which parseInt() refuses.
    // Both sides are read before either is stored, and a bad one leaves the size unchanged.
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    const std::string first(text, x);
    int w = 0, h = 0;
    if (!parseInt(first.c_str(), 1, w) || !parseInt(x + 1, 1, h)) return false;
    width = w;
    height = h;
    return true;
}

// The minimum of 0 keeps -1 off the command line, so for frames and seed -1 still means that none
// was given.
bool parseFrames(const char* text, HostOptions& options) { return parseInt(text, 0, options.frames); }
bool parseSeed(const char* text, HostOptions& options) { return parseInt(text, 0, options.seed); }
bool parseFrameSize(const char* text, HostOptions& options) { return parseSize(text, options.width, options.height); }

// An option without a value sets a flag; one with a value sets a text (a
// non-empty one) or is read by its parser.
struct Option {
    const char* name;
    const char* value;  // nullptr: a flag
    const char* help;
    // A row with no value name must set flag, and the others text or parse, since the reader
    // follows these pointers without a null test.
    bool HostOptions::*flag = nullptr;
    std::string HostOptions::*text = nullptr;
    bool (*parse)(const char*, HostOptions&) = nullptr;
};

const Option kOptions[] = {
    {"--headless", nullptr, "no window (also without a display); frames run on the virtual clock",
     &HostOptions::headless},
    {"--frames", "N", "run N frames and exit (0: until the app ends; headless default 120); with --script, N frames more after its last command", nullptr, nullptr,
     parseFrames},
    {"--size", "WxH", "frame size in pixels (1024x768)", nullptr, nullptr, parseFrameSize},
    {"--writable", "DIR", "folder for the app's own files", nullptr, &HostOptions::writablePath},
    {"--resources", "DIR", "resource root folder", nullptr, &HostOptions::resourcePath},
    {"--screenshot", "FILE", "write the last frame as a PNG file", nullptr, &HostOptions::screenshot},
    {"--script", "FILE", "play the input commands of FILE to their end, then exit (see README)", nullptr, &HostOptions::script},
    {"--dump", "FILE", "write the scene as JSON after the last frame", nullptr, &HostOptions::dump},
    {"--import", "FILE", "the file an import picks (else the newest in <writable>/inbox/)", nullptr,
     &HostOptions::importFile},
    {"--locale", "L", "the desktop locale, e.g. fr_CH.UTF-8 (else LC_ALL / LANG)", nullptr, &HostOptions::locale},
    {"--online", nullptr, "report the network as reachable", &HostOptions::online},
    {"--refuse-permissions", nullptr, "answer every permission request with a refusal",
     &HostOptions::refusePermissions},
    {"--seed", "N", "seed the app's random source with N, so that runs repeat (e.g. the gate's questions)",
     nullptr, nullptr, parseSeed},
    {"--test-screens", nullptr, "start on the developer test screens", &HostOptions::testScreens},
    {"--log", "FILE", "the log file (else <writable>/pomaline.log)", nullptr, &HostOptions::logFile},
    {"--draw-every-frame", nullptr, "headless: draw every frame, not only those a screenshot takes",
     &HostOptions::drawEveryFrame},
    {"--verbose", nullptr, "print every log line, not only warnings and errors", &HostOptions::verbose},
    {"--help", nullptr, "this text", &HostOptions::help},
};

const Option* findOption(const std::string& name) {
    if (name == "-h") return findOption("--help");
    for (const Option& option : kOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

bool readValue(const Option& option, const char* text, HostOptions& options) {
    if (option.parse) return option.parse(text, options);
    // An empty text is refused, because an empty field stands for an option not given.
    if (!*text) return false;
    options.*option.text = text;
    return true;
}

}  // namespace

bool parseHostOptions(int argc, const char* const argv[], HostOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const Option* option = findOption(name);
        if (!option) {
            error = "unknown option " + name;
            return false;
        }
        if (!option->value) {
            // The -> binds before the .*, so this is the bool in options that the row's flag
            // points to.
            options.*option->flag = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = name + " needs a value";
            return false;
        }
        // Whatever comes next is the value, even a text that starts with dashes, and ++i keeps the
        // loop from reading it as an option.
        const char* text = argv[++i];
        if (!readValue(*option, text, options)) {
            error = "bad value for " + name + ": " + text;
            return false;
        }
    }
    return true;
}

std::string hostUsage(const char* program) {
    std::string usage = std::string("usage: ") + (program ? program : "pomaline") + " [options]\n";
    for (const Option& option : kOptions) {
        std::string left = std::string("  ") + option.name + (option.value ? std::string(" ") + option.value : "");
        // Pads to 24 characters so that the help texts line up: "  --size WxH" has 12 and gets 12
        // spaces. From 24 characters on, two spaces keep name and help apart.
        if (left.size() < 24) left.resize(24, ' ');
        else left += "  ";
        usage += left + option.help + "\n";
    }
    return usage;
}
