#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style formatting into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// printf-style log line: to stderr, or to the sink when one is set.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string&)>;
// Replaces the sink; an empty function restores stderr. Returns the previous one.
LogSink setLogSink(LogSink sink);

}  // namespace engine
