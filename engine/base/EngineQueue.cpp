/*
 * Passes callbacks between threads through one mutex-guarded vector and runs them in posting
 * order.
 */
#include "engine/base/EngineQueue.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex gMutex;
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> work;
    return work;
}
}  // namespace

void EngineQueue::post(std::function<void()> work) {
    // Calling an empty std::function throws, so it is dropped here.
    if (!work) return;
    std::lock_guard<std::mutex> lock(gMutex);
    queue().push_back(std::move(work));
}

void EngineQueue::runPending() {
    std::vector<std::function<void()>> ready;
    {
        // The lock covers just the swap: work may then call post() without deadlocking on this
        // non-recursive mutex.
        std::lock_guard<std::mutex> lock(gMutex);
        ready.swap(queue());
    }
    for (auto& work : ready) work();
}

size_t EngineQueue::pendingCount() {
    std::lock_guard<std::mutex> lock(gMutex);
    return queue().size();
}

void EngineQueue::clear() {
    std::lock_guard<std::mutex> lock(gMutex);
    queue().clear();
}

}  // namespace engine
