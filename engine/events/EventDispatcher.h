#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"

namespace engine {

class Node;
class Touch;

// Delivers touches, keys, accelerometer samples and custom events.
//
// Order: listeners with a negative fixed priority (lowest first), then the
// scene-graph listeners from the node drawn on top to the one drawn first
// (local and global z-orders as the visit draws them), then the positive
// fixed priorities. Listeners of nodes that are not running, paused or
// disabled hear nothing. During a callback the listener and its node are
// kept alive, so a callback may remove its own node; listeners added or
// removed during a delivery take effect from the next one.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // The listener is retained until removed; a listener is registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // fixedPriority must not be 0 (0 is the scene graph's).
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener at fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type type);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    // Everything on or off.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // Touches and keys on or off (off during scene transitions); custom and
    // accelerometer events still pass.
    void setUserInputEnabled(bool enabled) { _userInputEnabled = enabled; }
    bool isUserInputEnabled() const { return _userInputEnabled; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Host entry points. Touch positions are in design units, y upwards;
    // the three lists are read in parallel. A touch starts with an id that is
    // not down, moves and ends with the id it started with.
    void handleTouchesBegin(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);
    void handleTouchesMove(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);
    void handleTouchesEnd(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);
    void handleTouchesCancel(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);
    // Cancels every touch that is down (the window lost focus, tests).
    void cancelAllTouches();
    size_t getActiveTouchCount() const { return _activeTouches.size(); }

    // A key code of EventKeyboard::KeyCode (the back key is 6).
    void dispatchKey(int keyCode, bool pressed);
    void dispatchAcceleration(double x, double y, double z, double timestamp);

    bool hasEventListener(const std::string& listenerId) const;
    size_t getListenerCount() const { return _listeners.size(); }

private:
    void addListener(EventListener* listener);
    void unregister(EventListener* listener);
    std::vector<EventListener*> sortedListeners(EventListener::Type type, const std::string& listenerId) const;
    bool isDeliverable(const EventListener* listener) const;
    bool hasClaims(const std::vector<Touch*>& touches) const;
    void dispatchTouchEvent(EventTouch* event);
    void dispatchToListeners(Event* event, const std::vector<EventListener*>& listeners);
    void handleTouches(EventTouch::EventCode code, const std::vector<int>& ids, const std::vector<float>& xs,
                       const std::vector<float>& ys);
    void beginDispatch() { ++_inDispatch; }
    void endDispatch();

    std::vector<EventListener*> _listeners;  // retained, in order of addition
    std::vector<EventListener*> _pendingRelease;
    std::map<int, Touch*> _activeTouches;   // retained
    unsigned long long _nextOrder = 0;
    int _inDispatch = 0;
    bool _enabled = true;
    bool _userInputEnabled = true;
};

}  // namespace engine
