#pragma once

#include "games/Box2DSuccessGame.h"

// The tilt game: the sprites fall and roll with the tilt of the device;
// touching a sprite sends it home, touching it again lets it fall.
class Box2DSuccessGame1 : public Box2DSuccessGame {
public:
    bool useAccelerometer() override { return true; }
    float getGravityValue() override { return 20.0f; }
    float getNodeDensity() override { return 10.0f; }
    bool checkBodyOnTouchMoved() override { return true; }

    void initDefaults() override;
    void start() override;
    void triggerSpriteMode(b2Body* body) override;
    void notifyMaxVelocity(float maxSquaredSpeed, float movingShare) override;
};
