#pragma once

#include "engine/actions/IntervalActions.h"

// A move that adds its motion to the node's current position frame by frame,
// so that it combines with whatever else moves the node at the same time.
class CVMoveByInc : public engine::MoveTo {
public:
    static CVMoveByInc* create(float duration, const engine::Vec2& delta);
    bool initWithDuration(float duration, const engine::Vec2& delta);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    CVMoveByInc* clone() const override;
    // The action has no reverse.
    CVMoveByInc* reverse() const override { return nullptr; }

private:
    engine::Vec2 _delta;
    engine::Vec2 _previousOffset;
};
