#include "engine/actions/ActionEase.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace engine {

namespace {
template <class Ease, class... Args>
Ease* makeEase(const char* name, ActionInterval* action, Args... args) {
    if (!action) {
        log("\n## ERROR::%s::create action is nullptr", name);
        return nullptr;
    }
    return createWith<Ease>([&](Ease* e) { return e->initWithAction(action, args...); });
}

ActionInterval* copyOf(const ActionInterval* action) { return action->clone(); }
ActionInterval* reverseOf(const ActionInterval* action) { return action->reverse(); }
}  // namespace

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
    if (_target) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (t <= 0.0f) {
        _inner->update(0.0f);
    } else if (t >= 1.0f) {
        _inner->update(1.0f);
    } else {
        _inner->update(ease(t));
    }
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    _rate = rate;
    return ActionEase::initWithAction(action);
}

// --- rate easings -------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return makeEase<EaseIn>("EaseIn", action, rate); }
float EaseIn::ease(float t) const { return std::pow(t, _rate); }
EaseIn* EaseIn::clone() const { return create(copyOf(_inner), _rate); }
ActionEase* EaseIn::reverse() const { return EaseOut::create(reverseOf(_inner), _rate); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return makeEase<EaseOut>("EaseOut", action, rate); }
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / _rate); }
EaseOut* EaseOut::clone() const { return create(copyOf(_inner), _rate); }
ActionEase* EaseOut::reverse() const { return EaseIn::create(reverseOf(_inner), _rate); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return makeEase<EaseInOut>("EaseInOut", action, rate);
}

float EaseInOut::ease(float t) const {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * std::pow(t, _rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, _rate);
}

EaseInOut* EaseInOut::clone() const { return create(copyOf(_inner), _rate); }
EaseInOut* EaseInOut::reverse() const { return create(reverseOf(_inner), _rate); }

// --- bounce easings ---------------------------------------------------------

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    return makeEase<EaseBounceIn>("EaseBounceIn", action);
}
float EaseBounceIn::ease(float t) const { return 1.0f - bounceOutCurve(1.0f - t); }
EaseBounceIn* EaseBounceIn::clone() const { return create(copyOf(_inner)); }
ActionEase* EaseBounceIn::reverse() const { return EaseBounceOut::create(reverseOf(_inner)); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    return makeEase<EaseBounceOut>("EaseBounceOut", action);
}
float EaseBounceOut::ease(float t) const { return bounceOutCurve(t); }
EaseBounceOut* EaseBounceOut::clone() const { return create(copyOf(_inner)); }
ActionEase* EaseBounceOut::reverse() const { return EaseBounceIn::create(reverseOf(_inner)); }

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) {
    return makeEase<EaseBounceInOut>("EaseBounceInOut", action);
}

float EaseBounceInOut::ease(float t) const {
    if (t < 0.5f) return (1.0f - bounceOutCurve(1.0f - 2.0f * t)) * 0.5f;
    return bounceOutCurve(2.0f * t - 1.0f) * 0.5f + 0.5f;
}

EaseBounceInOut* EaseBounceInOut::clone() const { return create(copyOf(_inner)); }
EaseBounceInOut* EaseBounceInOut::reverse() const { return create(reverseOf(_inner)); }

}  // namespace engine
