/*
 * Lets bodies drift and pushes them with random impulses: at setup, after they are put back inside
 * the screen, and when a touch releases them.
 */
#include "games/Box2DSuccessGame5.h"

#include "engine/base/Random.h"
#include "games/GameSoundTables.h"

int Box2DSuccessGame5::getMaxBodies() {
    // The cast cuts off the fraction: a base limit of 24 gives 14.4, so 14 bodies.
    return static_cast<int>(static_cast<float>(Box2DSuccessGame::getMaxBodies()) * 0.6f);
}

void Box2DSuccessGame5::initDefaults() {
    Box2DSuccessGame::initDefaults();
    GameSuccess::shared()->configure(soundSetupForGame(5));
}

void Box2DSuccessGame5::start() {
    Box2DSuccessGame::start();
    scheduleHandHint(4.0f);
}

void Box2DSuccessGame5::kick(b2Body* body, float size) {
    if (body->GetType() != b2_dynamicBody) return;
    // Maps [0, 1) to [-size, size): 0.75 with size 5 gives 2.5.
    const float x = static_cast<float>(2.0 * engine::random01() - 1.0) * size;
    const float y = static_cast<float>(2.0 * engine::random01() - 1.0) * size;
    body->ApplyLinearImpulse(b2Vec2(x, y), body->GetPosition(), true);
}

void Box2DSuccessGame5::bodyBootstrapInit(b2Body* body) { kick(body, 5.0f); }

void Box2DSuccessGame5::bodyRepositionnedInsideScreen(b2Body* body) { kick(body, 10.0f); }

void Box2DSuccessGame5::triggerSpriteMode(b2Body* body) {
    // A body just sent home is static, so the impulse is kept for a release.
    if (sendHomeOrRelease(body, kTagHint) == Toggle::Released) kick(body, 5.0f);
}

void Box2DSuccessGame5::notifyMaxVelocity(float maxSquaredSpeed, float movingShare) {
    GameSuccess::shared()->playRolling(maxSquaredSpeed, movingShare, rollingSoundForGame(5));
}
