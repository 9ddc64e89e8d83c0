#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/Event.h"

namespace engine {

class Node;
class Touch;

// Base of the listeners. A listener is registered once, either with a node
// (scene-graph priority: the node drawn on top hears first) or with a fixed
// priority.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, ACCELERATION, CUSTOM };

    Type getType() const { return _type; }
    // Listeners of the same kind share an id; custom ones use the event name.
    const std::string& getListenerId() const { return _listenerId; }

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isPaused() const { return _paused; }
    bool isRegistered() const { return _registered; }
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }

    // True when the callbacks the kind needs are set.
    virtual bool checkAvailable() const = 0;
    virtual EventListener* clone() const = 0;

protected:
    EventListener(Type type, std::string listenerId) : _type(type), _listenerId(std::move(listenerId)) {}

private:
    friend class EventDispatcher;

    Type _type;
    std::string _listenerId;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    Node* _node = nullptr;  // not retained: a node removes its listeners when destroyed
    int _fixedPriority = 0;
    unsigned long long _order = 0;
};

// Single touches: began claims the touch (return true); moved, ended and
// cancelled then come to this listener only for the touches it claimed.
// A swallowing listener keeps its claimed touches from the listeners after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() const override;

    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE, kListenerId) {}
    static const char* const kListenerId;

private:
    friend class EventDispatcher;
    bool _swallowTouches = false;
    std::vector<Touch*> _claimedTouches;
};

// All touches of an event at once (those no one-by-one listener swallowed).
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();

    using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;
    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;

    bool checkAvailable() const override {
        return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
    }
    EventListenerTouchAllAtOnce* clone() const override;

    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE, kListenerId) {}
    static const char* const kListenerId;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
    EventListenerKeyboard* clone() const override;

    EventListenerKeyboard() : EventListener(Type::KEYBOARD, kListenerId) {}
    static const char* const kListenerId;
};

class EventListenerAcceleration : public EventListener {
public:
    using Callback = std::function<void(Acceleration*, Event*)>;
    static EventListenerAcceleration* create(Callback callback);

    Callback onAccelerationEvent;

    bool checkAvailable() const override { return static_cast<bool>(onAccelerationEvent); }
    EventListenerAcceleration* clone() const override;

    EventListenerAcceleration() : EventListener(Type::ACCELERATION, kListenerId) {}
    static const char* const kListenerId;
};

// Hears the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;
    static EventListenerCustom* create(const std::string& eventName, Callback callback);

    Callback onCustomEvent;

    bool checkAvailable() const override { return static_cast<bool>(onCustomEvent); }
    EventListenerCustom* clone() const override;

    explicit EventListenerCustom(const std::string& eventName) : EventListener(Type::CUSTOM, eventName) {}
    EventListenerCustom() : EventListenerCustom(std::string()) {}
};

}  // namespace engine
