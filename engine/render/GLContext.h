#pragma once

namespace engine {

// Whether a GL context is current on the engine thread. The host's views set
// it when they make their context current; without one the renderer drops its
// commands and textures stay CPU-side only.
class GLContext {
public:
    static bool isAvailable();
    // Marks the context current (or gone). Becoming available reads the GL
    // limits (largest texture side into engine::Device) and resets the state cache.
    static void setAvailable(bool available);
    static int getMaxTextureSize();
};

}  // namespace engine
