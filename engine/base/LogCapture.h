/*
 * Swaps a recording sink into the logger on construction and puts the earlier sink back on
 * destruction.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

// Collects the log lines written while it lives (tests).
class LogCapture {
public:
    LogCapture() {
        // The sink holds this object's address, so the object must stay in place; copying is
        // deleted for that reason.
        _previous = setLogSink([this](const std::string& line) { _lines.push_back(line); });
    }
    // Nested captures must end in reverse order, since each restores the sink it found.
    ~LogCapture() { setLogSink(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    bool contains(const std::string& part) const {
        return std::any_of(_lines.begin(), _lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    void clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
    LogSink _previous;
};

}  // namespace engine
