/*
 * Applies one change to the target in a single update, whatever progress is passed in. Values
 * given at creation are kept unchanged, so a clone is built from them alone. Nothing records the
 * target's earlier state, so a reverse is either the opposite action or the same one again.
 */
#include "engine/actions/InstantActions.h"

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    return createWith<Place>([&](Place* a) { return a->initWithPosition(position); });
}

bool Place::initWithPosition(const Vec2& position) {
    _position = position;
    return true;
}

void Place::update(float) {
    if (_target) _target->setPosition(_position);
}

Place* Place::clone() const { return create(_position); }
// The position before the move is not known, so the reverse places the target at the same point.
Place* Place::reverse() const { return clone(); }

Show* Show::create() { return createWith<Show>([](Show*) { return true; }); }

void Show::update(float) {
    if (_target) _target->setVisible(true);
}

Show* Show::clone() const { return create(); }
// Hides the target even if it was already visible before Show ran.
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return createWith<Hide>([](Hide*) { return true; }); }

void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

CallFunc* CallFunc::create(std::function<void()> function) {
    return createWith<CallFunc>([&](CallFunc* a) { return a->initWithFunction(std::move(function)); });
}

bool CallFunc::initWithFunction(std::function<void()> function) {
    _function = std::move(function);
    return true;
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw, so an empty one does nothing.
    if (!_function) return;
    // The call may stop this action or release what owns the function.
    std::function<void()> function = _function;
    // Runs from the local copy and comes last, so no member is read after the call.
    function();
}

CallFunc* CallFunc::clone() const { return create(_function); }
// Calls the same function again, which lets a Sequence containing it be reversed.
CallFunc* CallFunc::reverse() const { return clone(); }

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createWith<RemoveSelf>([&](RemoveSelf* a) { return a->init(cleanup); });
}

bool RemoveSelf::init(bool cleanup) {
    _cleanup = cleanup;
    return true;
}

void RemoveSelf::update(float) {
    // Must stay the last statement, since the removal may stop this action.
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

RemoveSelf* RemoveSelf::clone() const { return create(_cleanup); }
RemoveSelf* RemoveSelf::reverse() const { return clone(); }

}  // namespace engine
