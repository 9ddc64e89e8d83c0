#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Vector.h"

namespace engine {

// Runs actions one after another. Members of zero length that fall within
// one step all fire in order in that step. Null members are skipped.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    // Sequence::create(a, b, c) and the null-terminated form (a, b, nullptr).
    template <class... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }

    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

    size_t getActionCount() const { return _actions.size(); }

private:
    Vector<FiniteTimeAction*> _actions;
    std::vector<double> _ends;  // cumulative end time of each member
    double _total = 0.0;
    size_t _current = 0;        // first member not yet finished
    bool _currentStarted = false;
};

// Runs actions together; its duration is the longest of theirs.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }

    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    Vector<FiniteTimeAction*> _actions;
    std::vector<bool> _finished;
};

// Runs an action a number of times.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool initWithAction(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return _inner; }

private:
    FiniteTimeAction* _inner = nullptr;
    unsigned _times = 0;
    unsigned _completed = 0;
    bool _innerStarted = false;
};

// Runs an interval action again and again until stopped; the time beyond
// the end of one round carries into the next.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return _inner; }

private:
    ActionInterval* _inner = nullptr;
};

}  // namespace engine
