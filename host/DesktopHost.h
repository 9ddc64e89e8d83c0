#pragma once

#include "host/HostOptions.h"

// Runs the app on the desktop: files set up from the options, the app's GL
// view made as a window (when a display is there and headless is not asked)
// or as an offscreen EGL surface, the application launched, then the frame
// loop: paced at 60 Hz on the real clock in a window, fixed steps on the
// virtual clock headless.
class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);

    // The process exit code: 0 after the frames ran, 1 when the app could
    // not be created or did not launch.
    int run();

    static constexpr double kFrameTime = 1.0 / 60.0;

private:
    void setUpFiles() const;
    void installViewCreator() const;
    void runFrames() const;
    bool isLastFrame(int frame) const { return _options.frames > 0 && frame + 1 == _options.frames; }

    HostOptions _options;
};
