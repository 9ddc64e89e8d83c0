#pragma once

#include "games/Box2DSuccessGame.h"

// The hanging game: every sprite hangs on a 3 m rope from just above its
// traced place and swings with the tilt; touching sends it home and back.
class Box2DSuccessGame2 : public Box2DSuccessGame {
public:
    static constexpr float kRopeLength = 3.0f;

    bool useAccelerometer() override { return true; }
    float getGravityValue() override { return 20.0f; }
    float getNodeDensity() override { return 20.0f; }
    bool allowBodyCollision() override { return false; }
    bool allowBodySleeping() override { return false; }
    bool preventBodyToGoOutsideScreen() override { return false; }
    bool checkBodyOnTouchMoved() override { return true; }

    void initDefaults() override;
    void start() override;
    void bodyBootstrapInit(b2Body* body) override;
    void triggerSpriteMode(b2Body* body) override;
    void notifyMaxVelocity(float maxSquaredSpeed, float movingShare) override;
};
