#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager calls
// startWithTarget once, step(dt) every frame and stop() once it is done or
// removed. Actions without a copy or a reverse answer null from clone() or
// reverse().
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const { return nullptr; }
    virtual Action* reverse() const { return nullptr; }

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    // Forgets the target; the original target stays known.
    virtual void stop();
    // One frame of dt seconds.
    virtual void step(float dt);
    // The state at progress t (0 to 1).
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setOriginalTarget(Node* target) { _originalTarget = target; }

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    unsigned getFlags() const { return _flags; }
    void setFlags(unsigned flags) { _flags = flags; }

protected:
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
    unsigned _flags = 0;
};

// An action with a known duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

    FiniteTimeAction* clone() const override { return nullptr; }
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float _duration = 0.0f;
};

// An action over a duration. Each step adds dt to the elapsed time and calls
// update(elapsed / duration) clamped to [0, 1] before isDone() is asked, so
// a finished action has received update(1). A duration of 0 completes with
// update(1) on its first step. Time counts from the first step.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    float getElapsed() const { return static_cast<float>(_elapsed); }
    bool isDone() const override;
    void step(float dt) override;
    void startWithTarget(Node* target) override;

    ActionInterval* clone() const override { return nullptr; }
    ActionInterval* reverse() const override { return nullptr; }

protected:
    // Progress for an elapsed time, clamped; 1 once the duration is reached.
    float progressAt(double elapsed) const;

    double _elapsed = 0.0;
};

// An action that happens at once: update(1) on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInstant* clone() const override { return nullptr; }
    ActionInstant* reverse() const override { return nullptr; }

protected:
    bool _done = false;
};

// Shared tolerance for comparing accumulated frame times with durations.
constexpr double kActionTimeEpsilon = 1e-6;

}  // namespace engine
