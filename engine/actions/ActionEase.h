#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Runs an interval action with its progress reshaped by an easing curve.
// The curve keeps 0 at 0 and 1 at 1.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionInterval* getInnerAction() const { return _inner; }

protected:
    virtual float ease(float t) const = 0;

    ActionInterval* _inner = nullptr;
};

// An easing with a rate.
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return _rate; }
    void setRate(float rate) { _rate = rate; }

protected:
    float _rate = 1.0f;
};

// pow(t, rate); rates below 1 start fast.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// pow(t, 1 / rate).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// pow(2t, rate) / 2 for the first half, mirrored for the second.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;

protected:
    float ease(float t) const override;
};

// Bouncing at the start, at the end, or both.
class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);
    EaseBounceIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    EaseBounceOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

class EaseBounceInOut : public ActionEase {
public:
    static EaseBounceInOut* create(ActionInterval* action);
    EaseBounceInOut* clone() const override;
    EaseBounceInOut* reverse() const override;

protected:
    float ease(float t) const override;
};

// The bounce curve itself (the "out" shape), for tests and custom actions.
float bounceOutCurve(float t);

}  // namespace engine
