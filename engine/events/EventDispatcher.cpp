/*
 * Takes raw input and named events, turns them into Event objects and hands them synchronously to
 * the registered listeners. A delivery asks sortedListeners for an ordered snapshot, then checks
 * isDeliverable before each callback and wraps the call in a DeliveryGuard. beginDispatch and
 * endDispatch count nested deliveries, and while the count is above zero unregister parks
 * references in _pendingRelease so that pointers in a snapshot stay valid. Touches take a longer
 * path: handleTouches keeps one Touch per id in _activeTouches from began to ended or cancelled,
 * and one-by-one listeners claim touches before the all-at-once listeners get the rest.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Draw order of the nodes that carry listeners: the visit order of their
// trees, grouped by global z-order (lower first), as the renderer draws them.
class DrawOrder {
public:
    explicit DrawOrder(const std::vector<Node*>& nodes) {
        // emplace ignores a node that is already there, so several listeners on one node share one
        // rank.
        for (Node* node : nodes) _wanted.emplace(node, 0);
        std::vector<Node*> roots;
        for (Node* node : nodes) {
            Node* root = node;
            while (root->getParent()) root = root->getParent();
            // Each tree is walked once, however many of the nodes belong to it; a second walk
            // would list its nodes twice.
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
        }
        for (Node* root : roots) walk(root);
        // The stable sort keeps the visit order among nodes of equal global z-order.
        std::stable_sort(_visited.begin(), _visited.end(),
                         [](Node* a, Node* b) { return a->getGlobalZOrder() < b->getGlobalZOrder(); });
        // Ranks start at 1, which leaves 0 for nodes that were not visited.
        for (size_t i = 0; i < _visited.size(); ++i) _wanted[_visited[i]] = i + 1;
    }

    // Larger is drawn later (on top).
    size_t rank(Node* node) const {
        auto it = _wanted.find(node);
        return it == _wanted.end() ? 0 : it->second;
    }

private:
    // Visits children with a negative local z-order, then the node itself, then the other
    // children. A parent P with children A at -1 and B at 0 gives A, P, B, so the ranks are 1, 2,
    // 3 and B hears a touch first. If A had global z-order 5 and the others 0, the later sort
    // would move it to rank 3.
    void walk(Node* node) {
        // The loops below stop at the first child that is not negative, so the children have to be
        // in local z-order before they are read.
        node->sortAllChildren();
        const auto& children = node->getChildren();
        size_t i = 0;
        for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) walk(children.at(i));
        if (_wanted.count(node)) _visited.push_back(node);
        for (; i < children.size(); ++i) walk(children.at(i));
    }

    std::unordered_map<Node*, size_t> _wanted;
    std::vector<Node*> _visited;
};

bool containsTouch(const std::vector<Touch*>& touches, Touch* touch) {
    return std::find(touches.begin(), touches.end(), touch) != touches.end();
}

void eraseTouch(std::vector<Touch*>& touches, Touch* touch) {
    touches.erase(std::remove(touches.begin(), touches.end(), touch), touches.end());
}

// Keeps a listener and its node alive while a callback runs.
class DeliveryGuard {
public:
    // The node is copied into the guard because unregister clears the listener's own pointer; the
    // destructor can then still release the node that was retained here.
    DeliveryGuard(EventListener* listener, Event* event) : _listener(listener), _node(listener->getAssociatedNode()) {
        _listener->retain();
        if (_node) _node->retain();
        event->setCurrentTarget(_node);
    }
    ~DeliveryGuard() {
        if (_node) _node->release();
        _listener->release();
    }
    // A copy would release the same references a second time.
    DeliveryGuard(const DeliveryGuard&) = delete;
    DeliveryGuard& operator=(const DeliveryGuard&) = delete;

private:
    EventListener* _listener;
    Node* _node;
};

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    for (auto& entry : _activeTouches) entry.second->release();
    // Filled only if listeners were unregistered while a delivery was counted as running;
    // otherwise unregister has already released them.
    for (EventListener* listener : _pendingRelease) listener->release();
}

// Appending keeps _listeners in order of addition, which the stable sorts in sortedListeners rely
// on to settle ties. The reference taken here is given back by unregister or, during a delivery,
// by endDispatch.
void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    listener->_registered = true;
    listener->_order = ++_nextOrder;
    _listeners.push_back(listener);
}

// A rejected listener is logged and left unchanged. On success the listener is retained, but the
// node is not.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("\n## ERROR::EventDispatcher::addEventListenerWithSceneGraphPriority listener or node is nullptr");
        return;
    }
    if (listener->_registered) {
        log("\n## ERROR::EventDispatcher::addEventListenerWithSceneGraphPriority listener already registered");
        return;
    }
    if (!listener->checkAvailable()) {
        log("\n## ERROR::EventDispatcher::addEventListenerWithSceneGraphPriority listener has no callback");
        return;
    }
    listener->_node = node;
    listener->_fixedPriority = 0;
    // A listener added to a node that is not running yet starts paused and stays so until
    // resumeEventListenersForTarget is called for that node.
    listener->_paused = !node->isRunning();
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) {
        log("\n## ERROR::EventDispatcher::addEventListenerWithFixedPriority listener is nullptr");
        return;
    }
    if (listener->_registered) {
        log("\n## ERROR::EventDispatcher::addEventListenerWithFixedPriority listener already registered");
        return;
    }
    if (fixedPriority == 0) {
        log("\n## ERROR::EventDispatcher::addEventListenerWithFixedPriority priority 0 is the scene graph's");
        return;
    }
    if (!listener->checkAvailable()) {
        log("\n## ERROR::EventDispatcher::addEventListenerWithFixedPriority listener has no callback");
        return;
    }
    // A null node is what marks a fixed-priority listener: both sortedListeners and isDeliverable
    // test the node, not the priority.
    listener->_node = nullptr;
    listener->_fixedPriority = fixedPriority;
    listener->_paused = false;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    // Priority 1 comes before larger positive priorities, and listeners that share it are called
    // in order of addition.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

// Every removal method ends here. A listener that is not in the list is left alone, so removing
// one twice does not release it twice.
void EventDispatcher::unregister(EventListener* listener) {
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end()) return;
    _listeners.erase(it);
    listener->_registered = false;
    listener->_node = nullptr;
    if (auto* touchListener = dynamic_cast<EventListenerTouchOneByOne*>(listener)) {
        // Claims belong to one registration; kept ones would let the listener, once added again,
        // hear touches it had not accepted since.
        touchListener->_claimedTouches.clear();
    }
    // A delivery in progress may still hold it in its list.
    if (_inDispatch > 0) {
        // The reference passes to _pendingRelease, and endDispatch drops it when the outermost
        // delivery is over.
        _pendingRelease.push_back(listener);
    } else {
        listener->release();
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) unregister(listener);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    // Matches are gathered first because unregister erases from _listeners, which would invalidate
    // the iterators of this loop. The other bulk removals do the same.
    std::vector<EventListener*> matching;
    for (EventListener* listener : _listeners) {
        if (listener->getType() == type) matching.push_back(listener);
    }
    for (EventListener* listener : matching) unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    std::vector<EventListener*> matching;
    for (EventListener* listener : _listeners) {
        if (listener->_node == target) matching.push_back(listener);
    }
    for (EventListener* listener : matching) unregister(listener);
    if (recursive) {
        // Recursion follows the children the target has at this moment, so a child detached
        // earlier keeps its listeners.
        for (Node* child : target->getChildren()) removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<EventListener*> matching;
    for (EventListener* listener : _listeners) {
        if (listener->getType() == EventListener::Type::CUSTOM && listener->getListenerId() == eventName) {
            matching.push_back(listener);
        }
    }
    for (EventListener* listener : matching) unregister(listener);
}

void EventDispatcher::removeAllEventListeners() {
    // Works on a copy, as unregister shrinks _listeners with each call.
    std::vector<EventListener*> all = _listeners;
    for (EventListener* listener : all) unregister(listener);
}

// Sets a flag only on listeners that are registered now; one added later takes its paused state
// from whether its node is running.
void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    for (EventListener* listener : _listeners) {
        if (listener->_node == target) listener->_paused = true;
    }
    if (recursive) {
        for (Node* child : target->getChildren()) pauseEventListenersForTarget(child, true);
    }
}

// Clearing the flag is not enough for a callback: isDeliverable also wants the node to be running.
void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    for (EventListener* listener : _listeners) {
        if (listener->_node == target) listener->_paused = false;
    }
    if (recursive) {
        for (Node* child : target->getChildren()) resumeEventListenersForTarget(child, true);
    }
}

// Looks at registration alone, so paused and disabled listeners count too.
bool EventDispatcher::hasEventListener(const std::string& listenerId) const {
    return std::any_of(_listeners.begin(), _listeners.end(),
                       [&](EventListener* l) { return l->getListenerId() == listenerId; });
}

// Asked right before each callback, so a listener that an earlier callback removed, paused or
// disabled is skipped in the same delivery. The registered test must come first: unregister clears
// the node, and without that test a removed scene-graph listener would pass as a fixed-priority
// one.
bool EventDispatcher::isDeliverable(const EventListener* listener) const {
    if (!listener->_registered || !listener->_enabled || listener->_paused) return false;
    return listener->_node == nullptr || listener->_node->isRunning();
}

// Splits the matching listeners into three groups, sorts each and joins them. Fixed priorities 2,
// -1 and -5 plus listeners on a top and a bottom node come out as -5, -1, top, bottom, 2. The
// pointers in the result are not retained, so callers enter beginDispatch before running any
// callback.
std::vector<EventListener*> EventDispatcher::sortedListeners(EventListener::Type type,
                                                              const std::string& listenerId) const {
    std::vector<EventListener*> fixedNegative, sceneGraph, fixedPositive;
    for (EventListener* listener : _listeners) {
        if (listener->getType() != type || listener->getListenerId() != listenerId) continue;
        if (listener->_node) {
            sceneGraph.push_back(listener);
        } else if (listener->_fixedPriority < 0) {
            fixedNegative.push_back(listener);
        } else {
            fixedPositive.push_back(listener);
        }
    }
    auto byPriority = [](EventListener* a, EventListener* b) { return a->_fixedPriority < b->_fixedPriority; };
    std::stable_sort(fixedNegative.begin(), fixedNegative.end(), byPriority);
    std::stable_sort(fixedPositive.begin(), fixedPositive.end(), byPriority);
    // Ranking walks whole node trees, which a single listener does not need.
    if (sceneGraph.size() > 1) {
        std::vector<Node*> nodes;
        for (EventListener* listener : sceneGraph) nodes.push_back(listener->_node);
        DrawOrder order(nodes);
        // Topmost first; listeners of one node in order of addition.
        std::stable_sort(sceneGraph.begin(), sceneGraph.end(), [&](EventListener* a, EventListener* b) {
            return order.rank(a->_node) > order.rank(b->_node);
        });
    }
    std::vector<EventListener*> result;
    result.reserve(fixedNegative.size() + sceneGraph.size() + fixedPositive.size());
    result.insert(result.end(), fixedNegative.begin(), fixedNegative.end());
    result.insert(result.end(), sceneGraph.begin(), sceneGraph.end());
    result.insert(result.end(), fixedPositive.begin(), fixedPositive.end());
    return result;
}

void EventDispatcher::endDispatch() {
    // Only the outermost delivery releases, since an outer one may still hold the listeners
    // removed by a nested one.
    if (--_inDispatch > 0) return;
    std::vector<EventListener*> pending;
    // Swapped out first, so code run by a release never touches the list being walked.
    pending.swap(_pendingRelease);
    for (EventListener* listener : pending) listener->release();
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !_enabled) return;
    switch (event->getType()) {
        case Event::Type::TOUCH:
            // Goes straight to the listeners; _activeTouches is not changed by an event that comes
            // in this way.
            if (_userInputEnabled) dispatchTouchEvent(static_cast<EventTouch*>(event));
            return;
        case Event::Type::KEYBOARD:
            if (_userInputEnabled) {
                dispatchToListeners(event,
                                    sortedListeners(EventListener::Type::KEYBOARD, EventListenerKeyboard::kListenerId));
            }
            return;
        case Event::Type::ACCELERATION:
            dispatchToListeners(
                event, sortedListeners(EventListener::Type::ACCELERATION, EventListenerAcceleration::kListenerId));
            return;
        case Event::Type::CUSTOM:
            // For custom events the event name doubles as the listener id, so only listeners of
            // exactly that name are picked.
            dispatchToListeners(
                event, sortedListeners(EventListener::Type::CUSTOM, static_cast<EventCustom*>(event)->getEventName()));
            return;
    }
}

void EventDispatcher::dispatchToListeners(Event* event, const std::vector<EventListener*>& listeners) {
    beginDispatch();
    for (EventListener* listener : listeners) {
        if (!isDeliverable(listener)) continue;
        // Lives for one pass of the loop, so the references are dropped before the next listener
        // is looked at.
        DeliveryGuard guard(listener, event);
        switch (event->getType()) {
            case Event::Type::KEYBOARD: {
                auto* keyListener = static_cast<EventListenerKeyboard*>(listener);
                auto* keyEvent = static_cast<EventKeyboard*>(event);
                auto& callback = keyEvent->isPressed() ? keyListener->onKeyPressed : keyListener->onKeyReleased;
                if (callback) {
                    // The call runs on a copy, so a callback may replace or clear the listener's
                    // function without destroying the one that is executing.
                    auto call = callback;
                    call(keyEvent->getKeyCode(), event);
                }
                break;
            }
            case Event::Type::ACCELERATION: {
                auto* accListener = static_cast<EventListenerAcceleration*>(listener);
                auto call = accListener->onAccelerationEvent;
                // Hands out a pointer to the event's own sample, so a change made by one listener
                // is seen by those after it.
                if (call) call(static_cast<EventAcceleration*>(event)->getAccelerationPtr(), event);
                break;
            }
            case Event::Type::CUSTOM: {
                auto call = static_cast<EventListenerCustom*>(listener)->onCustomEvent;
                if (call) call(static_cast<EventCustom*>(event));
                break;
            }
            // Touches are delivered by dispatchTouchEvent.
            case Event::Type::TOUCH:
                break;
        }
        if (event->isStopped()) break;
    }
    // Resets the target, as the node may be gone once the guards have released it.
    event->setCurrentTarget(nullptr);
    endDispatch();
}

// Lets dispatchTouchEvent skip sorting the one-by-one listeners for a move or end that none of
// them would hear.
bool EventDispatcher::hasClaims(const std::vector<Touch*>& touches) const {
    for (EventListener* listener : _listeners) {
        if (listener->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
        const auto& claimed = static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches;
        for (Touch* touch : touches) {
            if (containsTouch(claimed, touch)) return true;
        }
    }
    return false;
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    const EventTouch::EventCode code = event->getEventCode();
    // A copy, so a callback that calls setTouches on the event does not disturb the loop below.
    const std::vector<Touch*> touches = event->getTouches();
    // After began, one-by-one listeners hear only the touches they claimed.
    std::vector<EventListener*> oneByOne;
    if (code == EventTouch::EventCode::BEGAN || hasClaims(touches)) {
        oneByOne = sortedListeners(EventListener::Type::TOUCH_ONE_BY_ONE, EventListenerTouchOneByOne::kListenerId);
    }
    std::vector<EventListener*> allAtOnce =
        sortedListeners(EventListener::Type::TOUCH_ALL_AT_ONCE, EventListenerTouchAllAtOnce::kListenerId);
    // Returns before beginDispatch, which keeps the delivery count balanced.
    if (oneByOne.empty() && allAtOnce.empty()) return;

    beginDispatch();
    std::vector<Touch*> remaining = touches;  // not swallowed

    // Takes one touch through all one-by-one listeners before the next. With touches 1 and 2 and a
    // swallowing listener that claims only 1, lower listeners hear just 2, and remaining ends up
    // as 2 alone.
    for (Touch* touch : touches) {
        for (EventListener* base : oneByOne) {
            if (!isDeliverable(base)) continue;
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            // Read before the callback, so a change made inside it counts from the next touch on.
            const bool swallows = listener->_swallowTouches;
            bool claimed = false;
            DeliveryGuard guard(listener, event);
            if (code == EventTouch::EventCode::BEGAN) {
                auto began = listener->onTouchBegan;
                claimed = began && began(touch, event);
                // The callback may have removed its own listener, whose claims unregister has
                // already cleared; a claim stored now would outlive the registration.
                if (claimed && listener->_registered) listener->_claimedTouches.push_back(touch);
            } else if (containsTouch(listener->_claimedTouches, touch)) {
                claimed = true;
                std::function<void(Touch*, Event*)> callback;
                if (code == EventTouch::EventCode::MOVED) {
                    callback = listener->onTouchMoved;
                } else {
                    // Dropped before the callback runs, so the claim is gone even if no function
                    // is set for this phase.
                    eraseTouch(listener->_claimedTouches, touch);
                    callback = code == EventTouch::EventCode::ENDED ? listener->onTouchEnded
                                                                     : listener->onTouchCancelled;
                }
                if (callback) callback(touch, event);
            }
            // Stopping ends everything at once: the remaining touches and the all-at-once
            // listeners are skipped too.
            if (event->isStopped()) {
                event->setCurrentTarget(nullptr);
                endDispatch();
                return;
            }
            if (claimed && swallows) {
                // Swallowing applies to moves and ends as well, so the all-at-once listeners hear
                // no phase of the touch while the claim is delivered.
                eraseTouch(remaining, touch);
                break;
            }
        }
    }

    if (!remaining.empty()) {
        // A separate event carries only the unswallowed touches. It has its own stop flag, so
        // stopping it ends the all-at-once round and leaves the caller's event unmarked.
        EventTouch partial;
        partial.setEventCode(code);
        partial.setTouches(remaining);
        for (EventListener* base : allAtOnce) {
            if (!isDeliverable(base)) continue;
            auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
            DeliveryGuard guard(listener, &partial);
            EventListenerTouchAllAtOnce::Callback callback;
            switch (code) {
                case EventTouch::EventCode::BEGAN: callback = listener->onTouchesBegan; break;
                case EventTouch::EventCode::MOVED: callback = listener->onTouchesMoved; break;
                case EventTouch::EventCode::ENDED: callback = listener->onTouchesEnded; break;
                case EventTouch::EventCode::CANCELLED: callback = listener->onTouchesCancelled; break;
            }
            if (callback) callback(remaining, &partial);
            if (partial.isStopped()) break;
        }
    }
    event->setCurrentTarget(nullptr);
    endDispatch();
}

// Turns host ids into Touch objects, delivers them and forgets those that ended. Only ids known to
// _activeTouches take part after began, so an id that was skipped at its start stays silent until
// it begins again.
void EventDispatcher::handleTouches(EventTouch::EventCode code, const std::vector<int>& ids,
                                    const std::vector<float>& xs, const std::vector<float>& ys) {
    // The shortest list decides: 3 ids with 2 x and 3 y values give 2 touches.
    size_t count = std::min({ids.size(), xs.size(), ys.size()});
    if (count != ids.size() || count != xs.size() || count != ys.size()) {
        log("\n## ERROR::EventDispatcher::handleTouches ids and positions differ in length");
    }
    std::vector<Touch*> touches;
    for (size_t i = 0; i < count; ++i) {
        auto it = _activeTouches.find(ids[i]);
        if (code == EventTouch::EventCode::BEGAN) {
            // Also catches an id listed twice in one call, since the first one is already in the
            // map.
            if (it != _activeTouches.end()) continue;  // already down
            auto* touch = createWith<Touch>([](Touch*) { return true; });
            touch->setTouchInfo(ids[i], xs[i], ys[i]);
            // This reference belongs to _activeTouches and is released when the touch ends or is
            // cancelled.
            touch->retain();
            _activeTouches[ids[i]] = touch;
            touches.push_back(touch);
        } else {
            if (it == _activeTouches.end()) continue;  // never began
            // A touch that has not moved skips moveTo but is still delivered.
            if (it->second->getLocation() != Vec2(xs[i], ys[i])) it->second->moveTo(xs[i], ys[i]);
            touches.push_back(it->second);
        }
    }
    if (touches.empty()) return;

    // A callback may itself end touches, for example through cancelAllTouches, which releases the
    // reference held by the map.
    for (Touch* touch : touches) touch->retain();  // through the delivery
    // Repeats the checks of dispatchEvent, as this path calls dispatchTouchEvent directly.
    if (_enabled && _userInputEnabled) {
        EventTouch event;
        event.setEventCode(code);
        event.setTouches(touches);
        dispatchTouchEvent(&event);
    }
    // Runs even when delivery is switched off; otherwise a finger lifted during that time would
    // stay in _activeTouches and block its id.
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
        for (Touch* touch : touches) {
            for (EventListener* listener : _listeners) {
                if (listener->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
                // Claims can remain here if the listener was paused or the event was stopped
                // before reaching it. They are bare pointers and must go before the touch is
                // released.
                eraseTouch(static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches, touch);
            }
            auto it = _activeTouches.find(touch->getId());
            // Compares the object as well as the id, because a callback may have ended this touch
            // and begun a new one under the same id. It also keeps an id listed twice from being
            // released twice.
            if (it != _activeTouches.end() && it->second == touch) {
                _activeTouches.erase(it);
                touch->release();
            }
        }
    }
    for (Touch* touch : touches) touch->release();
}

void EventDispatcher::handleTouchesBegin(const std::vector<int>& ids, const std::vector<float>& xs,
                                         const std::vector<float>& ys) {
    handleTouches(EventTouch::EventCode::BEGAN, ids, xs, ys);
}

void EventDispatcher::handleTouchesMove(const std::vector<int>& ids, const std::vector<float>& xs,
                                        const std::vector<float>& ys) {
    handleTouches(EventTouch::EventCode::MOVED, ids, xs, ys);
}

void EventDispatcher::handleTouchesEnd(const std::vector<int>& ids, const std::vector<float>& xs,
                                       const std::vector<float>& ys) {
    handleTouches(EventTouch::EventCode::ENDED, ids, xs, ys);
}

void EventDispatcher::handleTouchesCancel(const std::vector<int>& ids, const std::vector<float>& xs,
                                          const std::vector<float>& ys) {
    handleTouches(EventTouch::EventCode::CANCELLED, ids, xs, ys);
}

void EventDispatcher::cancelAllTouches() {
    // Copied out first, since handleTouches erases from _activeTouches. The current positions are
    // passed back, so the touches do not move.
    std::vector<int> ids;
    std::vector<float> xs, ys;
    for (auto& entry : _activeTouches) {
        ids.push_back(entry.first);
        xs.push_back(entry.second->getLocation().x);
        ys.push_back(entry.second->getLocation().y);
    }
    handleTouchesCancel(ids, xs, ys);
}

void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
    // The number is cast as it is, so codes the enum does not list reach the listeners unchanged.
    // The event lives on the stack and is valid only during the call.
    EventKeyboard event(static_cast<EventKeyboard::KeyCode>(keyCode), pressed);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchAcceleration(double x, double y, double z, double timestamp) {
    EventAcceleration event(Acceleration{x, y, z, timestamp});
    dispatchEvent(&event);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // Delivery is over when this returns, so userData needs to stay valid only that long, unless a
    // listener keeps the pointer.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

}  // namespace engine
