#pragma once

#include "games/Box2DSuccessGame.h"

// The weightless game: elastic sprites float without gravity, steered by
// the tilt and kicked by random impulses; touching sends a sprite home and
// back.
class Box2DSuccessGame5 : public Box2DSuccessGame {
public:
    bool useAccelerometer() override { return true; }
    float getGravityValue() override { return 0.0f; }
    float getNodeDensity() override { return 7.0f; }
    float getNodeRestitution() override { return 1.0f; }
    bool checkBodyOnTouchMoved() override { return true; }
    float getGravityAccelerationFactorX() override { return 0.3f; }
    float getGravityAccelerationFactorY() override { return 0.5f; }
    int getMaxBodies() override;

    void initDefaults() override;
    void start() override;
    void bodyBootstrapInit(b2Body* body) override;
    void bodyRepositionnedInsideScreen(b2Body* body) override;
    void triggerSpriteMode(b2Body* body) override;
    void notifyMaxVelocity(float maxSquaredSpeed, float movingShare) override;

private:
    // A random impulse of up to size newton-seconds per axis, on a dynamic body.
    static void kick(b2Body* body, float size);
};
