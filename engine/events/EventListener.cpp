/*
 * Builds event listeners for touch, keyboard, acceleration and custom events, and copies them. The
 * create functions make a listener with its default state, and each clone goes back through its
 * own create and then carries over the callbacks. Registration state stays behind: node, fixed
 * priority, enabled and paused flags are not copied, so a clone starts enabled and unregistered
 * and can be registered separately.
 */
#include "engine/events/EventListener.h"

namespace engine {

// Constant-initialized from literals, so a listener built during another file's static
// initialization still gets a valid id.
const char* const EventListenerTouchOneByOne::kListenerId = "__touch_one_by_one";
const char* const EventListenerTouchAllAtOnce::kListenerId = "__touch_all_at_once";
const char* const EventListenerKeyboard::kListenerId = "__keyboard";
const char* const EventListenerAcceleration::kListenerId = "__acceleration";

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createWith<EventListenerTouchOneByOne>([](auto*) { return true; });
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    auto* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    // The swallow setting is copied, but not the claimed touches, which belong to the original's
    // touches in progress.
    copy->_swallowTouches = _swallowTouches;
    return copy;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return createWith<EventListenerTouchAllAtOnce>([](auto*) { return true; });
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() const {
    auto* copy = create();
    copy->onTouchesBegan = onTouchesBegan;
    copy->onTouchesMoved = onTouchesMoved;
    copy->onTouchesEnded = onTouchesEnded;
    copy->onTouchesCancelled = onTouchesCancelled;
    return copy;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createWith<EventListenerKeyboard>([](auto*) { return true; });
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    auto* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

EventListenerAcceleration* EventListenerAcceleration::create(Callback callback) {
    return createWith<EventListenerAcceleration>([&](EventListenerAcceleration* l) {
        l->onAccelerationEvent = std::move(callback);
        return true;
    });
}

EventListenerAcceleration* EventListenerAcceleration::clone() const { return create(onAccelerationEvent); }

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    // The name goes in through the constructor because it becomes the listener id, for which the
    // base class has no setter.
    auto* listener = new EventListenerCustom(eventName);
    listener->onCustomEvent = std::move(callback);
    listener->autorelease();
    return listener;
}

// The id of a custom listener is its event name, so the clone hears the same events.
EventListenerCustom* EventListenerCustom::clone() const { return create(getListenerId(), onCustomEvent); }

}  // namespace engine
