#pragma once

#include <functional>
#include <mutex>

namespace engine {

// Facts about the device that the host or the renderer supply: screen
// density, the accelerometer and the largest texture side.
class Device {
public:
    using AccelerationHandler = std::function<void(double x, double y, double z, double timestamp)>;

    // Pixels per inch; 0 when unknown. Read from the host once.
    static int getDPI();
    static void setDPI(int dpi);

    static void setAccelerometerEnabled(bool enabled);
    static bool isAccelerometerEnabled();
    // Seconds between two samples the host should deliver.
    static void setAccelerometerInterval(float seconds);
    static float getAccelerometerInterval();
    // Receives the samples (the event system connects here).
    static void setAccelerationHandler(AccelerationHandler handler);
    // Host side: one sample, delivered only while the accelerometer is on.
    // Returns whether a handler took it.
    static bool feedAcceleration(double x, double y, double z, double timestamp);

    // Largest texture side the GL driver accepts; 2048 until set.
    static int getMaxTextureSize();
    static void setMaxTextureSize(int size);

    // Back to the start state (tests).
    static void reset();
};

}  // namespace engine
