#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Event;
class Touch;
struct Acceleration;
}  // namespace engine

// What the tracing layer drives after a success: one success game, never
// added to the scene graph. The layer forwards frames (unless the game
// updates itself), touches and accelerometer samples, and asks it to quit.
class TracingLayerSuccessProtocol : public engine::Node {
public:
    // True when the game needs no per-frame call.
    virtual bool isAutoUpdate() { return true; }
    // One frame step.
    virtual void updateEngine(float /*dt*/) {}
    // Begins the game on the child's ink.
    virtual void start() = 0;
    // Ends the game and tells the tracing layer.
    virtual void quit() = 0;
    // One accelerometer sample.
    virtual void didAccelerate(const engine::Acceleration& acceleration) = 0;
    // The layer must install an accelerometer listener.
    virtual bool useAccelerometer() = 0;
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) = 0;
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) = 0;
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) = 0;
    // One-time set-up run by the factory.
    virtual bool initGameSuccess() = 0;
};
