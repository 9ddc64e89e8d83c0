/*
 * Moves a node by adding, at each update, only the part of the way gained since the last one.
 */
#include "platform/CVMoveByInc.h"

#include "engine/scene/Node.h"

CVMoveByInc* CVMoveByInc::create(float duration, const engine::Vec2& delta) {
    return engine::createWith<CVMoveByInc>([&](CVMoveByInc* a) { return a->initWithDuration(duration, delta); });
}

bool CVMoveByInc::initWithDuration(float duration, const engine::Vec2& delta) {
    if (!engine::ActionInterval::initWithDuration(duration)) return false;
    _delta = delta;
    return true;
}

void CVMoveByInc::startWithTarget(engine::Node* target) {
    engine::MoveBy::startWithTarget(target);
    // The start is taken from MoveBy directly, then both fields are set so that a repeated run
    // begins with no offset.
    _positionDelta = _delta;
    _previousOffset = engine::Vec2::ZERO;
}

void CVMoveByInc::update(float t) {
    if (!_target) return;
    const engine::Vec2 offset(_delta.x * t, _delta.y * t);
    // With a delta of (100, 0), t = 0.25 adds 25 and t = 0.5 adds 50 - 25 = 25 more.
    _target->setPosition(_target->getPosition() + offset - _previousOffset);
    _previousOffset = offset;
}

CVMoveByInc* CVMoveByInc::clone() const { return create(_duration, _delta); }
