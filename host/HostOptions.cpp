#include "host/HostOptions.h"

#include <charconv>
#include <cstring>

namespace {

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
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    const std::string first(text, x);
    int w = 0, h = 0;
    if (!parseInt(first.c_str(), 1, w) || !parseInt(x + 1, 1, h)) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace

bool parseHostOptions(int argc, const char* const argv[], HostOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) return nullptr;
            return argv[++i];
        };
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--online") {
            options.online = true;
        } else if (option == "--refuse-permissions") {
            options.refusePermissions = true;
        } else if (option == "--test-screens") {
            options.testScreens = true;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--frames" || option == "--writable" || option == "--resources" ||
                   option == "--size" || option == "--screenshot" || option == "--import" ||
                   option == "--locale") {
            const char* text = value();
            if (!text) {
                error = option + " needs a value";
                return false;
            }
            bool ok = true;
            if (option == "--frames") ok = parseInt(text, 0, options.frames);
            else if (option == "--size") ok = parseSize(text, options.width, options.height);
            else if (option == "--writable") options.writablePath = text;
            else if (option == "--screenshot") options.screenshot = text;
            else if (option == "--import") options.importFile = text;
            else if (option == "--locale") options.locale = text;
            else options.resourcePath = text;
            if (!ok || (option != "--frames" && option != "--size" && !*text)) {
                error = "bad value for " + option + ": " + text;
                return false;
            }
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    return true;
}

std::string hostUsage(const char* program) {
    return std::string("usage: ") + (program ? program : "pomaline") +
           " [--headless] [--frames N] [--size WxH] [--writable DIR] [--resources DIR]"
           " [--screenshot FILE]\n"
           "       [--import FILE] [--locale L] [--online] [--refuse-permissions] [--test-screens]\n"
           "  --headless       no window (also without a display); frames run on the virtual clock\n"
           "  --frames N       run N frames and exit (0: until the app ends; headless default 120)\n"
           "  --size WxH       frame size in pixels (1024x768)\n"
           "  --writable DIR   folder for the app's own files\n"
           "  --resources DIR  resource root folder\n"
           "  --screenshot F   write the last frame as a PNG file\n"
           "  --import FILE    the file an import picks (else the newest in <writable>/inbox/)\n"
           "  --locale L       the desktop locale, e.g. fr_CH.UTF-8 (else LC_ALL / LANG)\n"
           "  --online         report the network as reachable\n"
           "  --refuse-permissions  answer every permission request with a refusal\n"
           "  --test-screens   start on the developer test screens\n";
}
