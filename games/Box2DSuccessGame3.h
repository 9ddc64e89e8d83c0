#pragma once

#include "games/Box2DSuccessGameStd.h"

// The spring game: every sprite is tied to its traced place by a rope of
// length 0 and a spring; the sprites start 100 px off and are pulled back;
// one finger drags all of them, lifting it lets the ropes pull them home.
class Box2DSuccessGame3 : public Box2DSuccessGameStd {
public:
    bool useAccelerometer() override { return false; }
    float getGravityValue() override { return 0.1f; }
    float getNodeDensity() override { return 20.0f; }
    bool allowBodyCollision() override { return false; }
    bool preventBodyToGoOutsideScreen() override { return false; }

    void initDefaults() override;
    void start() override;
    void bodyBootstrapInit(b2Body* body) override;
    void notifyAllBodySleeping(bool allSleeping) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
};
