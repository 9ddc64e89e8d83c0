#include "host/HostLog.h"

#include <algorithm>
#include <cctype>

HostLog::HostLog(const std::string& path, bool verbose) : _verbose(verbose) {
    // Each start begins a new file: it holds the run that a person looks at.
    if (!path.empty()) _file = std::fopen(path.c_str(), "w");
    if (!path.empty() && !_file) std::fprintf(stderr, "Warning: cannot write the log file %s\n", path.c_str());
    _previous = engine::setLogSink([this](const std::string& line) { write(line); });
}

HostLog::~HostLog() {
    engine::setLogSink(std::move(_previous));
    if (_file) std::fclose(_file);
}

bool HostLog::isForTheConsole(const std::string& line) {
    const size_t start = line.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return false;
    std::string lower = line.substr(start);
    if (lower.rfind("script: ", 0) == 0) return true;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"error", "warning", "fatal"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

// Called with the log's lock held, so lines never interleave.
void HostLog::write(const std::string& line) {
    if (_file) {
        std::fprintf(_file, "%s\n", line.c_str());
        std::fflush(_file);
    }
    if (_verbose || isForTheConsole(line)) std::fprintf(stderr, "%s\n", line.c_str());
}
