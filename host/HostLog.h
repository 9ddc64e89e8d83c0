#pragma once

#include <cstdio>
#include <string>

#include "engine/base/Log.h"

// Where the app's log lines go on the desktop: every line into the log file,
// and to the console only what a user needs (warnings, errors and the
// script's own lines), or every line when verbose. The previous sink comes
// back when the log goes.
class HostLog {
public:
    // An empty path, or one that cannot be written, keeps no file.
    HostLog(const std::string& path, bool verbose);
    ~HostLog();
    HostLog(const HostLog&) = delete;
    HostLog& operator=(const HostLog&) = delete;

    bool hasFile() const { return _file != nullptr; }
    static bool isForTheConsole(const std::string& line);

private:
    void write(const std::string& line);

    std::FILE* _file = nullptr;
    bool _verbose = false;
    engine::LogSink _previous;
};
