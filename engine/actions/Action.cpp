/*
 * Keeps an action's targets and an interval's clock: starting rewinds the clock, a step turns the
 * elapsed seconds into a progress from 0 to 1 for update(), and stop() forgets only the current
 * target.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() { _target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    _duration = std::max(0.0f, duration);
    _elapsed = 0.0;
    return true;
}

float ActionInterval::progressAt(double elapsed) const {
    // Uses the same tolerance as isDone(), so the step that finishes also gives exactly 1: with
    // duration 0.5, 0.4999995 seconds is enough.
    if (_duration <= 0.0f || elapsed + kActionTimeEpsilon >= _duration) return 1.0f;
    return static_cast<float>(std::clamp(elapsed / _duration, 0.0, 1.0));
}

bool ActionInterval::isDone() const { return _elapsed + kActionTimeEpsilon >= _duration; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0.0;
}

void ActionInterval::step(float dt) {
    _elapsed += std::max(0.0f, dt);
    update(progressAt(_elapsed));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    _done = true;
    update(1.0f);
}

}  // namespace engine
