#pragma once

#include "games/Box2DSuccessGameStd.h"

// The scatter-and-gather game: every sprite is tied to its traced place by
// a rope of length 0 and thrown up and right at the start; a finger gathers
// all of them, jittering, where it is and drags them; lifting any finger
// lets the ropes pull them home.
class Box2DSuccessGame4 : public Box2DSuccessGameStd {
public:
    bool useAccelerometer() override { return false; }
    float getGravityValue() override { return 20.0f; }
    float getNodeDensity() override { return 20.0f; }
    bool allowBodyCollision() override { return false; }

    void initDefaults() override;
    void start() override;
    void bodyBootstrapInit(b2Body* body) override;
    void notifyMaxVelocity(float maxSquaredSpeed, float movingShare) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

private:
    void gatherAt(const engine::Vec2& point);
    engine::Vec2 clampToScreen(const engine::Vec2& point) const;

    float _halfVisibleWidth = 0.0f;
    float _halfVisibleHeight = 0.0f;
};
