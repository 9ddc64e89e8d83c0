#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Work handed to the engine thread from other threads (the Java side's
// callbacks, finished HTTP requests). The Director runs it at the start of
// each frame.
class EngineQueue {
public:
    static void post(std::function<void()> work);
    // Runs what was queued before the call; work posted meanwhile waits.
    static void runPending();
    static size_t pendingCount();
    static void clear();
};

}  // namespace engine
