#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Math.h"

namespace engine {

// Moves the target to a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool initWithPosition(const Vec2& position);
    void update(float t) override;
    Place* clone() const override;
    Place* reverse() const override;

private:
    Vec2 _position;
};

// Makes the target visible; its reverse is Hide.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

// Makes the target invisible; its reverse is Show.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

// Calls a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool initWithFunction(std::function<void()> function);
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

private:
    std::function<void()> _function;
};

// Removes the target from its parent, with cleanup by default (which also
// stops the actions running on it, this one included).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    void update(float t) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;

private:
    bool _cleanup = true;
};

}  // namespace engine
