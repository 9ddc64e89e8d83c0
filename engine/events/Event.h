#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Node;
class Touch;

// Something delivered by the event dispatcher to its listeners.
class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD, ACCELERATION, CUSTOM };

    explicit Event(Type type) : _type(type) {}

    Type getType() const { return _type; }
    // Ends the delivery after the current listener.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the scene-graph listener being called, else null.
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch() : Event(Type::TOUCH) {}

    EventCode getEventCode() const { return _code; }
    void setEventCode(EventCode code) { _code = code; }
    const std::vector<Touch*>& getTouches() const { return _touches; }
    void setTouches(const std::vector<Touch*>& touches) { _touches = touches; }

private:
    EventCode _code = EventCode::BEGAN;
    std::vector<Touch*> _touches;
};

class EventKeyboard : public Event {
public:
    // The back key of the device (Android's back button, Escape on a desktop) is 6.
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_PAUSE = 1,
        KEY_SCROLL_LOCK = 2,
        KEY_PRINT = 3,
        KEY_SYSREQ = 4,
        KEY_BREAK = 5,
        KEY_BACK = 6,
        KEY_ESCAPE = 6,
        KEY_BACKSPACE = 7,
        KEY_TAB = 8,
        KEY_RETURN = 10,
        KEY_ENTER = 10,
        KEY_MENU = 15,
        KEY_SPACE = 32,
        KEY_LEFT_ARROW = 124,
        KEY_RIGHT_ARROW = 125,
        KEY_UP_ARROW = 126,
        KEY_DOWN_ARROW = 127,
    };

    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), _code(code), _pressed(pressed) {}

    KeyCode getKeyCode() const { return _code; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _code;
    bool _pressed;
};

// One accelerometer sample (in g, as the device gives it).
struct Acceleration {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

class EventAcceleration : public Event {
public:
    explicit EventAcceleration(const Acceleration& acceleration)
        : Event(Type::ACCELERATION), _acceleration(acceleration) {}

    const Acceleration& getAcceleration() const { return _acceleration; }
    Acceleration* getAccelerationPtr() { return &_acceleration; }

private:
    Acceleration _acceleration;
};

// A named event with optional user data.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string name) : Event(Type::CUSTOM), _name(std::move(name)) {}

    const std::string& getEventName() const { return _name; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

private:
    std::string _name;
    void* _userData = nullptr;
};

}  // namespace engine
