/*
 * Holds device facts in one process-wide state that the static setters write and the getters read.
 * Numbers and flags are separate atomics and need no lock; the handler is a std::function, so a
 * mutex guards it. A sample has to pass the enabled flag before the handler is fetched and called.
 */
#include "engine/platform/Device.h"

#include <atomic>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int kDefaultMaxTextureSize = 2048;
constexpr float kDefaultAccelerometerInterval = 1.0f / 60.0f;

struct DeviceState {
    std::atomic<int> dpi{0};
    std::atomic<bool> accelerometerEnabled{false};
    std::atomic<float> accelerometerInterval{kDefaultAccelerometerInterval};
    std::atomic<int> maxTextureSize{kDefaultMaxTextureSize};
    std::mutex handlerMutex;
    Device::AccelerationHandler handler;
};

DeviceState& state() {
    static DeviceState instance;
    return instance;
}

}  // namespace

int Device::getDPI() { return state().dpi; }

// Negative densities become 0, the value for unknown.
void Device::setDPI(int dpi) { state().dpi = dpi < 0 ? 0 : dpi; }

void Device::setAccelerometerEnabled(bool enabled) { state().accelerometerEnabled = enabled; }

bool Device::isAccelerometerEnabled() { return state().accelerometerEnabled; }

void Device::setAccelerometerInterval(float seconds) {
    // Written as a negated comparison so that NaN is refused along with 0 and negatives.
    if (!(seconds > 0)) {
        log("\n## CVERROR::Device::setAccelerometerInterval invalid interval %f", seconds);
        return;
    }
    state().accelerometerInterval = seconds;
}

float Device::getAccelerometerInterval() { return state().accelerometerInterval; }

void Device::setAccelerationHandler(AccelerationHandler handler) {
    std::lock_guard lock(state().handlerMutex);
    state().handler = std::move(handler);
}

bool Device::feedAcceleration(double x, double y, double z, double timestamp) {
    if (!state().accelerometerEnabled) return false;
    AccelerationHandler handler;
    {
        std::lock_guard lock(state().handlerMutex);
        // The copy keeps the callable alive even if another thread sets a new handler during the
        // call.
        handler = state().handler;
    }
    // Called outside the lock: the handler may replace itself.
    if (!handler) return false;
    handler(x, y, z, timestamp);
    return true;
}

int Device::getMaxTextureSize() { return state().maxTextureSize; }

void Device::setMaxTextureSize(int size) {
    if (size <= 0) {
        log("\n## CVERROR::Device::setMaxTextureSize invalid size %d", size);
        return;
    }
    state().maxTextureSize = size;
}

void Device::reset() {
    DeviceState& s = state();
    s.dpi = 0;
    s.accelerometerEnabled = false;
    s.accelerometerInterval = kDefaultAccelerometerInterval;
    s.maxTextureSize = kDefaultMaxTextureSize;
    // Goes through the setter because the handler needs its lock, unlike the atomics above.
    setAccelerationHandler(nullptr);
}

}  // namespace engine
