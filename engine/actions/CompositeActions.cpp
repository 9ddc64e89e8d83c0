/*
 * Builds larger actions out of smaller ones: in order, together, a fixed number of times, or
 * without end. Sequence, Spawn and Repeat turn their progress t back into seconds, then hand each
 * member its own progress from 0 to 1, so members never see the time of the whole. RepeatForever
 * works on step instead and restarts its inner action whenever that is done. A member may stop its
 * container from inside a call, so each update or step keeps the container alive until it returns
 * and checks _target before touching more members.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace engine {

namespace {
// Compares above any finite end time, so at t = 1 each remaining member counts as reached, however
// the sums were rounded.
constexpr double kEndOfTime = std::numeric_limits<double>::infinity();

// The time reached at progress t of a duration; the end itself at t = 1 so
// that rounding never leaves a member unfinished.
double timeAt(float t, double duration) { return t >= 1.0f ? kEndOfTime : t * duration; }

// Drops null entries, which lets create(a, b, nullptr) use its last argument as a plain
// terminator.
std::vector<FiniteTimeAction*> nonNull(std::initializer_list<FiniteTimeAction*> actions) {
    std::vector<FiniteTimeAction*> result;
    for (FiniteTimeAction* action : actions) {
        if (action) result.push_back(action);
    }
    return result;
}

// Copies (or reverses) every member; null when one of them cannot be.
template <class Make>
bool transformAll(const Vector<FiniteTimeAction*>& actions, std::vector<FiniteTimeAction*>& out, Make make) {
    // Stops at the first failure and may leave out partly filled, so callers discard it when the
    // result is false.
    for (FiniteTimeAction* action : actions) {
        FiniteTimeAction* made = make(action);
        if (!made) return false;
        out.push_back(made);
    }
    return true;
}
}  // namespace

// --- Sequence --------------------------------------------------------------

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) {
    return createWith<Sequence>([&](Sequence* s) { return s->initWithActions(actions.data()); });
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    std::vector<FiniteTimeAction*> members = nonNull(actions);
    return createWith<Sequence>([&](Sequence* s) { return s->initWithActions(members); });
}

Sequence::~Sequence() = default;

// Stores the running sum of durations, so a member's start is the previous entry of _ends.
// Durations 1, 0 and 2 give ends 1, 1 and 3. An empty list gives a sequence of length zero that
// has nothing to run.
bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    _actions.clear();
    _ends.clear();
    double end = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        _actions.pushBack(action);
        end += action->getDuration();
        _ends.push_back(end);
    }
    // Kept in double beside the float duration, because update compares times scaled by it with
    // the double values in _ends.
    _total = end;
    return ActionInterval::initWithDuration(static_cast<float>(end));
}

// Members are not started here. Each one starts when its turn comes, so it reads the position,
// scale or colour that the member before it left on the target.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // Only the current member can be running: update has stopped the earlier ones, and later ones
    // have not started.
    if (_currentStarted && _current < _actions.size()) _actions.at(_current)->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

// Finishes as many members as the time allows, then gives the current one its share. With
// durations 1 and 2, t = 0.5 means 1.5 seconds: the first member gets 1.0 and stops, the second
// starts and gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
    Ref* self = this;
    self->retain();  // a member may stop and release this sequence
    double now = timeAt(t, _total);
    while (_target && _current < _actions.size()) {
        FiniteTimeAction* action = _actions.at(_current);
        if (!_currentStarted) {
            action->startWithTarget(_target);
            _currentStarted = true;
        }
        double start = _current == 0 ? 0.0 : _ends[_current - 1];
        double end = _ends[_current];
        if (now + kActionTimeEpsilon >= end) {
            // The member receives exactly 1 even if no step falls on its end, so it reaches its
            // final state before the next one starts.
            action->update(1.0f);
            if (!_target) break;  // stopped from inside the member
            action->stop();
            _currentStarted = false;
            ++_current;
            // The time left over goes to the next member in this same update.
            continue;
        }
        // The tolerance above can finish a member slightly early, leaving now just below the next
        // start; the clamp turns that negative progress into 0.
        action->update(static_cast<float>(std::clamp((now - start) / (end - start), 0.0, 1.0)));
        break;
    }
    self->release();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    if (!transformAll(_actions, copies, [](FiniteTimeAction* a) { return a->clone(); })) {
        log("\n## ERROR::Sequence::clone a member has no copy");
        return nullptr;
    }
    return createWith<Sequence>([&](Sequence* s) { return s->initWithActions(copies); });
}

// Reverses each member and also their order, so moves by A and then B become -B and then -A. One
// member without a reverse, such as MoveTo, makes the whole result null.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    if (!transformAll(_actions, reversed, [](FiniteTimeAction* a) { return a->reverse(); })) {
        log("\n## ERROR::Sequence::reverse a member has no reverse");
        return nullptr;
    }
    std::reverse(reversed.begin(), reversed.end());
    return createWith<Sequence>([&](Sequence* s) { return s->initWithActions(reversed); });
}

// --- Spawn -----------------------------------------------------------------

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) {
    return createWith<Spawn>([&](Spawn* s) { return s->initWithActions(actions.data()); });
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    std::vector<FiniteTimeAction*> members = nonNull(actions);
    return createWith<Spawn>([&](Spawn* s) { return s->initWithActions(members); });
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    _actions.clear();
    float duration = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        _actions.pushBack(action);
        duration = std::max(duration, action->getDuration());
    }
    _finished.assign(_actions.size(), false);
    return ActionInterval::initWithDuration(duration);
}

// All members start at once, so each reads the target before any of them has changed it.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    for (FiniteTimeAction* action : _actions) action->startWithTarget(target);
}

// Stops just the members still running, and marks them finished so that a second stop does not
// reach them again.
void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (!_finished[i]) _actions.at(i)->stop();
        _finished[i] = true;
    }
    ActionInterval::stop();
}

// Members share one clock but end separately. With durations 1 and 2, t = 0.75 means 1.5 seconds:
// the first gets 1.0 and is stopped, the second gets 0.75. The _finished flags keep ended members
// from being updated again.
void Spawn::update(float t) {
    Ref* self = this;
    self->retain();
    double now = timeAt(t, _duration);
    for (size_t i = 0; i < _actions.size() && _target; ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* action = _actions.at(i);
        double d = action->getDuration();
        // The zero test comes first so that a member without length goes straight to 1 and is
        // never used as a divisor.
        bool reached = d <= 0.0 || now + kActionTimeEpsilon >= d;
        action->update(reached ? 1.0f : static_cast<float>(now / d));
        if (!_target) break;
        if (reached) {
            action->stop();
            _finished[i] = true;
        }
    }
    self->release();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    if (!transformAll(_actions, copies, [](FiniteTimeAction* a) { return a->clone(); })) {
        log("\n## ERROR::Spawn::clone a member has no copy");
        return nullptr;
    }
    return createWith<Spawn>([&](Spawn* s) { return s->initWithActions(copies); });
}

Spawn* Spawn::reverse() const {
    // Each reversed member ends with the spawn: shorter ones wait first.
    float duration = _duration;
    std::vector<FiniteTimeAction*> reversed;
    // The return type is written out because the two returns yield different pointer types.
    bool ok = transformAll(_actions, reversed, [duration](FiniteTimeAction* a) -> FiniteTimeAction* {
        FiniteTimeAction* r = a->reverse();
        if (!r || r->getDuration() >= duration) return r;
        // In a spawn of 3 seconds, a member of 1 second is active from 0 to 1. Reversed, it must
        // be active from 2 to 3, so it waits 2 seconds first.
        return Sequence::create(DelayTime::create(duration - r->getDuration()), r);
    });
    if (!ok) {
        log("\n## ERROR::Spawn::reverse a member has no reverse");
        return nullptr;
    }
    return createWith<Spawn>([&](Spawn* s) { return s->initWithActions(reversed); });
}

// --- Repeat ------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createWith<Repeat>([&](Repeat* r) { return r->initWithAction(action, times); });
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

// Holds one reference to the inner action, given back in the destructor. A null action is refused
// before any field changes.
bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("\n## ERROR::Repeat::initWithAction action is nullptr");
        return false;
    }
    // Retained before the old one is released, so passing the action already held cannot destroy
    // it.
    action->retain();
    if (_inner) _inner->release();
    _inner = action;
    _times = times;
    return ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _innerStarted = false;
}

void Repeat::stop() {
    if (_innerStarted) _inner->stop();
    _innerStarted = false;
    ActionInterval::stop();
}

// Same scheme as Sequence, with equal rounds in place of _ends. An inner duration of 0.5 run 3
// times lasts 1.5; at t = 0.5 the time is 0.75, so round one completes and round two gets (0.75 -
// 0.5) / 0.5 = 0.5. With zero times the loop body never runs.
void Repeat::update(float t) {
    Ref* self = this;
    self->retain();
    double round = _inner->getDuration();
    double now = timeAt(t, round * _times);
    while (_target && _completed < _times) {
        if (!_innerStarted) {
            _inner->startWithTarget(_target);
            _innerStarted = true;
        }
        double roundStart = _completed * round;
        if (now + kActionTimeEpsilon >= roundStart + round) {
            _inner->update(1.0f);
            if (!_target) break;
            _inner->stop();
            _innerStarted = false;
            ++_completed;
            continue;
        }
        _inner->update(static_cast<float>(std::clamp((now - roundStart) / round, 0.0, 1.0)));
        break;
    }
    self->release();
}

Repeat* Repeat::clone() const {
    FiniteTimeAction* copy = _inner->clone();
    if (!copy) {
        log("\n## ERROR::Repeat::clone the action has no copy");
        return nullptr;
    }
    return create(copy, _times);
}

// The rounds are all alike, so reversing the inner action is enough and the count stays the same.
Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = _inner->reverse();
    if (!reversed) {
        log("\n## ERROR::Repeat::reverse the action has no reverse");
        return nullptr;
    }
    return create(reversed, _times);
}

// --- RepeatForever -----------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createWith<RepeatForever>([&](RepeatForever* r) { return r->initWithAction(action); });
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) {
        log("\n## ERROR::RepeatForever::initWithAction action is nullptr");
        return false;
    }
    action->retain();
    if (_inner) _inner->release();
    _inner = action;
    // The duration reported is that of a single round.
    return ActionInterval::initWithDuration(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    // Tested before the base stop, since _target shows whether the inner action is running.
    if (_target) _inner->stop();
    ActionInterval::stop();
}

// Passes real time to the inner action and restarts it once done.
void RepeatForever::step(float dt) {
    Ref* self = this;
    self->retain();
    _inner->step(dt);
    if (_target && _inner->isDone()) {
        // Read before the restart, because the elapsed time belongs to the round just ended.
        double over = static_cast<double>(_inner->getElapsed()) - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(_target);
        double round = _inner->getDuration();
        // Only the part within one round is carried over. With a round of 0.5 and an excess of
        // 1.2, the new round is stepped by 0.2 and the two whole rounds between are not played.
        if (round > 0.0 && over > 0.0) _inner->step(static_cast<float>(std::fmod(over, round)));
    }
    self->release();
}

RepeatForever* RepeatForever::clone() const {
    ActionInterval* copy = _inner->clone();
    if (!copy) {
        log("\n## ERROR::RepeatForever::clone the action has no copy");
        return nullptr;
    }
    return create(copy);
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    if (!reversed) {
        log("\n## ERROR::RepeatForever::reverse the action has no reverse");
        return nullptr;
    }
    return create(reversed);
}

}  // namespace engine
