#pragma once

#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Node.h"

namespace engine {

class Touch;

// A full-window node with overridable input hooks. Subclasses connect the
// hooks to listeners they register (touch one by one, all at once, keyboard,
// accelerometer); the hooks do nothing here.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    Layer();

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);

    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event);

    virtual void onAcceleration(Acceleration* acceleration, Event* event);
};

}  // namespace engine
