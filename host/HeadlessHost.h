#pragma once

#include "host/HostOptions.h"

// Runs the app without a window: files set up from the options, views of
// the option's frame size, the application launched, then a fixed-step
// frame loop on the virtual clock.
class HeadlessHost {
public:
    explicit HeadlessHost(HostOptions options) : _options(std::move(options)) {}

    // The process exit code: 0 after the frames ran, 1 when the app could
    // not be created or did not launch.
    int run();

    static constexpr double kFrameTime = 1.0 / 60.0;

private:
    void setUpFiles() const;
    void installViewCreator() const;
    void runFrames() const;

    HostOptions _options;
};
