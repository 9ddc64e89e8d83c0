#pragma once

#include <memory>
#include <string>

#include "host/HostOptions.h"

class ScriptRunner;

// Runs the app on the desktop: files set up from the options, the app's GL
// view made as a window (when a display is there and headless is not asked)
// or as an offscreen EGL surface, the application launched, then the frame
// loop: paced at 60 Hz on the real clock in a window, fixed steps on the
// virtual clock headless. A script (--script) is played on the app's clock;
// the scene is dumped (--dump) after the last frame.
class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost();

    // The process exit code: 0 after the frames ran, 1 when the app could
    // not be created or did not launch (or the dump not be written), 2 when
    // the script, the dump or the screenshot file is unusable (before the
    // first frame).
    int run();

    static constexpr double kFrameTime = 1.0 / 60.0;

private:
    bool checkInputFiles();
    void setUpFiles() const;
    std::string logFilePath() const;
    void installViewCreator() const;
    void runFrames();
    bool isLastFrame(int frame);

    HostOptions _options;
    std::unique_ptr<ScriptRunner> _script;
    // The frame in which the script's last command ran (-1: not yet).
    int _scriptEndFrame = -1;
};
