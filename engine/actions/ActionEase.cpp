/*
 * Bends the progress of a wrapped action. The easing keeps the time itself, over the inner
 * action's duration, and update() hands the curve's value to the inner action, whose own step()
 * isn't used. It retains the inner action and passes start and stop on to it, so initWithAction()
 * has to succeed before either.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace engine {

// Four parabolas that meet at 1, as 7.5625 is 2.75 squared. At t = 2 / 2.75 the second gives
// 7.5625 * (0.5 / 2.75)^2 + 0.75 = 0.25 + 0.75 = 1.
float bounceOutCurve(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// --- ActionEase --------------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    // Retained before the old one is released, so passing the action already held can't destroy
    // it.
    action->retain();
    if (_inner) _inner->release();
    _inner = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    // Tested before the base clears _target, so a repeated stop() doesn't reach the inner action
    // again.
    if (_target) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The ends skip the curve, so its rounding can't keep the inner action from exactly 0 or 1.
    if (t <= 0.0f) {
        _inner->update(0.0f);
    } else if (t >= 1.0f) {
        _inner->update(1.0f);
    } else {
        _inner->update(ease(t));
    }
}

bool ActionEase::hasInner(const char* name, const ActionInterval* action) {
    if (action) return true;
    log("\n## ERROR::%s::create action is nullptr", name);
    return false;
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    _rate = rate;
    return ActionEase::initWithAction(action);
}

// --- rate easings -------------------------------------------------------------

float EaseIn::ease(float t) const { return std::pow(t, _rate); }
// An inner action without a reverse gives null here, logged by create().
ActionEase* EaseIn::reverse() const { return EaseOut::create(_inner->reverse(), _rate); }

float EaseOut::ease(float t) const { return std::pow(t, 1.0f / _rate); }
ActionEase* EaseOut::reverse() const { return EaseIn::create(_inner->reverse(), _rate); }

// With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float EaseInOut::ease(float t) const {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * std::pow(t, _rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, _rate);
}

ActionEase* EaseInOut::reverse() const { return create(_inner->reverse(), _rate); }

// --- bounce easings ---------------------------------------------------------

float EaseBounceIn::ease(float t) const { return 1.0f - bounceOutCurve(1.0f - t); }
ActionEase* EaseBounceIn::reverse() const { return EaseBounceOut::create(_inner->reverse()); }

float EaseBounceOut::ease(float t) const { return bounceOutCurve(t); }
ActionEase* EaseBounceOut::reverse() const { return EaseBounceIn::create(_inner->reverse()); }

float EaseBounceInOut::ease(float t) const {
    if (t < 0.5f) return (1.0f - bounceOutCurve(1.0f - 2.0f * t)) * 0.5f;
    return bounceOutCurve(2.0f * t - 1.0f) * 0.5f + 0.5f;
}

ActionEase* EaseBounceInOut::reverse() const { return create(_inner->reverse()); }

}  // namespace engine
