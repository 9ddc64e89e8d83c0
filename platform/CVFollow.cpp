/*
 * Every way of creating or initialising the action ends in initWithTargetAndOffset, which takes a
 * reference on the followed node; the destructor gives it back.
 */
#include "platform/CVFollow.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

CVFollow* CVFollow::create(engine::Node* followed, const engine::Rect& boundary) {
    return createWithOffset(followed, 0.0f, 0.0f, boundary);
}

CVFollow* CVFollow::createWithOffset(engine::Node* followed, float x, float y, const engine::Rect& boundary) {
    return engine::createWith<CVFollow>(
        [&](CVFollow* action) { return action->initWithTargetAndOffset(followed, x, y, boundary); });
}

CVFollow::~CVFollow() {
    if (_followed) _followed->release();
}

bool CVFollow::initWithTarget(engine::Node* followed, const engine::Rect& boundary) {
    return initWithTargetAndOffset(followed, 0.0f, 0.0f, boundary);
}

bool CVFollow::initWithTargetAndOffset(engine::Node* followed, float x, float y, const engine::Rect& boundary) {
    if (!followed) {
        engine::log("Follow::initWithTarget error: followedNode is nullptr!");
        return false;
    }
    // The new node is retained before the old one is released, so setting the node already held
    // cannot drop its last reference in between.
    followed->retain();
    if (_followed) _followed->release();
    _followed = followed;
    _offset = engine::Vec2(x, y);
    _boundary = boundary;
    return true;
}

void CVFollow::step(float) {
    // With the followed node at (100, 50) and an offset of (10, 0), the target lands on (110, 50).
    if (_target && _followed) _target->setPosition(_followed->getPosition() + _offset);
}

bool CVFollow::isDone() const { return !_followed || !_followed->isRunning(); }

void CVFollow::stop() {
    // Once the target is cleared, a later step() does nothing.
    _target = nullptr;
    engine::Action::stop();
}

CVFollow* CVFollow::clone() const { return createWithOffset(_followed, _offset.x, _offset.y, _boundary); }

CVFollow* CVFollow::reverse() const { return clone(); }
