#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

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
    // False (logged under the easing's name) when there is no action to ease.
    static bool hasInner(const char* name, const ActionInterval* action);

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

// create() and clone() of an easing with a rate; Self names itself in kName.
template <class Self>
class RateEase : public EaseRateAction {
public:
    static Self* create(ActionInterval* action, float rate) {
        if (!hasInner(Self::kName, action)) return nullptr;
        return createWith<Self>([&](Self* e) { return e->initWithAction(action, rate); });
    }
    ActionEase* clone() const override { return create(_inner->clone(), _rate); }
};

// create() and clone() of an easing without a rate.
template <class Self>
class CurveEase : public ActionEase {
public:
    static Self* create(ActionInterval* action) {
        if (!hasInner(Self::kName, action)) return nullptr;
        return createWith<Self>([&](Self* e) { return e->initWithAction(action); });
    }
    ActionEase* clone() const override { return create(_inner->clone()); }
};

// pow(t, rate); rates below 1 start fast. Its reverse is EaseOut.
class EaseIn : public RateEase<EaseIn> {
public:
    static constexpr const char* kName = "EaseIn";
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// pow(t, 1 / rate). Its reverse is EaseIn.
class EaseOut : public RateEase<EaseOut> {
public:
    static constexpr const char* kName = "EaseOut";
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// pow(2t, rate) / 2 for the first half, mirrored for the second.
class EaseInOut : public RateEase<EaseInOut> {
public:
    static constexpr const char* kName = "EaseInOut";
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// Bouncing at the start, at the end, or both.
class EaseBounceIn : public CurveEase<EaseBounceIn> {
public:
    static constexpr const char* kName = "EaseBounceIn";
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

class EaseBounceOut : public CurveEase<EaseBounceOut> {
public:
    static constexpr const char* kName = "EaseBounceOut";
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

class EaseBounceInOut : public CurveEase<EaseBounceInOut> {
public:
    static constexpr const char* kName = "EaseBounceInOut";
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// The bounce curve itself (the "out" shape), for tests and custom actions.
float bounceOutCurve(float t);

}  // namespace engine
