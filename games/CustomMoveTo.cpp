/*
 * Shakes a node by adding a fresh random step to its current position on each update, so the steps
 * add up and the node can wander off.
 */
#include "games/CustomMoveTo.h"

#include "engine/base/Random.h"
#include "engine/scene/Node.h"

CustomMoveTo* CustomMoveTo::createWithDuration(float duration, const engine::Vec2& delta) {
    return engine::createWith<CustomMoveTo>(
        [&](CustomMoveTo* action) { return action->initWithDuration(duration, delta); });
}

bool CustomMoveTo::initWithDuration(float duration, const engine::Vec2& delta) {
    // The zero target is never used, because update replaces the one of MoveTo.
    if (!MoveTo::initWithDuration(duration, engine::Vec2::ZERO)) return false;
    _delta = delta;
    _variation = 1.0f;
    return true;
}

void CustomMoveTo::update(float) {
    if (!_target) return;
    const float u1 = static_cast<float>(engine::random01());
    const float u2 = static_cast<float>(engine::random01());
    // With a delta of 5, u1 = 0.75 moves x by 2.5.
    _target->setPosition(_target->getPosition() +
                         engine::Vec2(_delta.x * (2.0f * u1 - 1.0f), _delta.y * (2.0f * u2 - 1.0f)));
}

CustomMoveTo* CustomMoveTo::clone() const { return createWithDuration(getDuration(), _delta); }
