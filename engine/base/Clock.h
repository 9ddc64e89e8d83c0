#pragma once

namespace engine {

// The one source of "now" for the system, in seconds. Real time by default;
// tests switch to a virtual clock that only moves when advanced (the
// Director's step advances it by each frame's dt).
class Clock {
public:
    static double now();

    static void setVirtual(bool isVirtual);
    static bool isVirtual();
    static void advance(double seconds);
    static void setTime(double seconds);
};

// Switches to a virtual clock at time 0 for its lifetime.
class VirtualClockScope {
public:
    explicit VirtualClockScope(double start = 0.0);
    ~VirtualClockScope();
    VirtualClockScope(const VirtualClockScope&) = delete;
    VirtualClockScope& operator=(const VirtualClockScope&) = delete;

private:
    bool _wasVirtual;
};

}  // namespace engine
