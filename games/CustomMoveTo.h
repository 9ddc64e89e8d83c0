#pragma once

#include "engine/actions/IntervalActions.h"

// A random walk: every frame the target moves by up to delta per axis
// (delta x (2u - 1), u uniform in [0, 1)), whatever the progress.
class CustomMoveTo : public engine::MoveTo {
public:
    static CustomMoveTo* createWithDuration(float duration, const engine::Vec2& delta);
    bool initWithDuration(float duration, const engine::Vec2& delta);

    void update(float t) override;
    CustomMoveTo* clone() const override;

    void setVariation(float variation) { _variation = variation; }
    void setDelta(const engine::Vec2& delta) { _delta = delta; }
    const engine::Vec2& getDelta() const { return _delta; }
    float getVariation() const { return _variation; }

private:
    engine::Vec2 _delta;
    float _variation = 1.0f;
};
