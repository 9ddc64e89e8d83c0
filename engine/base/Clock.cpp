/*
 * Answers time queries from a steady real clock or a settable virtual one, chosen by an atomic
 * flag that the scope class turns on and later puts back.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>

namespace engine {

namespace {
std::atomic<bool> gVirtual{false};
std::atomic<double> gVirtualTime{0.0};

double realNow() {
    using namespace std::chrono;
    // The first call fixes the origin, so real time counts up from about 0.
    static const steady_clock::time_point start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}
}  // namespace

double Clock::now() {
    return gVirtual ? gVirtualTime.load() : realNow();
}

void Clock::setVirtual(bool isVirtual) { gVirtual = isVirtual; }
bool Clock::isVirtual() { return gVirtual; }

void Clock::advance(double seconds) {
    double current = gVirtualTime.load();
    // A failed exchange reloads current, so advances made by several threads at once all add up.
    while (!gVirtualTime.compare_exchange_weak(current, current + seconds)) {
    }
}

void Clock::setTime(double seconds) { gVirtualTime = seconds; }

VirtualClockScope::VirtualClockScope(double start) : _wasVirtual(Clock::isVirtual()) {
    Clock::setVirtual(true);
    Clock::setTime(start);
}

VirtualClockScope::~VirtualClockScope() { Clock::setVirtual(_wasVirtual); }

}  // namespace engine
