#pragma once

#include <string>

// What the command line asks of the host.
struct HostOptions {
    bool headless = false;
    // Frames to run; 0 runs until the app ends (or the window closes).
    // Headless runs default to kDefaultHeadlessFrames. A script always runs
    // to its end: then the frames count after its last command (default 0).
    int frames = -1;
    static constexpr int kDefaultHeadlessFrames = 120;
    // Frame size in pixels of a view the host creates.
    int width = 1024;
    int height = 768;
    // Empty: the defaults of the file utilities.
    std::string writablePath;
    std::string resourcePath;
    // A PNG of the last frame (headless, or the frame before a window closes).
    std::string screenshot;
    // Input commands played on the app's clock, and the scene as JSON after
    // the last frame.
    std::string script;
    std::string dump;
    // What the desktop's Java side answers: the file an import picks (else the
    // newest in <writable>/inbox/), the locale (else LC_ALL / LANG), whether
    // the network is reported online and whether permissions are granted.
    std::string importFile;
    std::string locale;
    bool online = false;
    bool refusePermissions = false;
    // The seed of the app's random source (gate questions, sounds,
    // particles); -1 leaves it to the system, so runs differ.
    int seed = -1;
    // Start on the developer test screens instead of the splash.
    bool testScreens = false;
    // The log file (empty: <writable>/pomaline.log); verbose also prints
    // every log line on the console, not only warnings and errors.
    std::string logFile;
    bool verbose = false;
    // Headless runs draw the screen only for a screenshot; this draws every
    // frame (as a window does).
    bool drawEveryFrame = false;
    bool help = false;
};

// Reads argv into options. False with a message for an unknown option or
// a bad value.
bool parseHostOptions(int argc, const char* const argv[], HostOptions& options, std::string& error);

std::string hostUsage(const char* program);
