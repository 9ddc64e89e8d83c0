/*
 * Hangs each body on a rope below a fixed hook and toggles it by touch.
 */
#include "games/Box2DSuccessGame2.h"

#include "games/GameSoundTables.h"

void Box2DSuccessGame2::initDefaults() {
    Box2DSuccessGame::initDefaults();
    GameSuccess::shared()->configure(soundSetupForGame(2));
}

void Box2DSuccessGame2::start() {
    Box2DSuccessGame::start();
    scheduleTiltThenHandHint(2.5f, 2.5f, 3.0f);
}

void Box2DSuccessGame2::bodyBootstrapInit(b2Body* body) {
    body->SetType(b2_dynamicBody);
    // The hook sits almost on the body, so the rope starts slack and the body falls until it is 3
    // m away.
    b2Body* hook = GamePhysics::createAnchorBody(getWorld(), body->GetPosition() + b2Vec2(0.0f, 0.0001f));
    addRope(hook, body, kRopeLength);
}

void Box2DSuccessGame2::triggerSpriteMode(b2Body* body) { sendHomeOrRelease(body, kTagHint); }

void Box2DSuccessGame2::notifyMaxVelocity(float maxSquaredSpeed, float movingShare) {
    GameSuccess::shared()->playRolling(maxSquaredSpeed, movingShare, rollingSoundForGame(2));
}
