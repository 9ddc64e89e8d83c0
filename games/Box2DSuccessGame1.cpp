/*
 * Plays the tilt game by handing each touched body to sendHomeOrRelease and the speed of the
 * bodies to the rolling sound.
 */
#include "games/Box2DSuccessGame1.h"

#include "engine/actions/Action.h"
#include "games/GameSoundTables.h"

void Box2DSuccessGame1::initDefaults() {
    Box2DSuccessGame::initDefaults();
    GameSuccess::shared()->configure(soundSetupForGame(1));
}

void Box2DSuccessGame1::start() {
    Box2DSuccessGame::start();
    // The hand appears at 4 + 3.5 = 7.5 s.
    scheduleTiltThenHandHint(4.0f, 3.0f, 3.5f);
}

void Box2DSuccessGame1::triggerSpriteMode(b2Body* body) { sendHomeOrRelease(body, engine::Action::INVALID_TAG); }

void Box2DSuccessGame1::notifyMaxVelocity(float maxSquaredSpeed, float movingShare) {
    GameSuccess::shared()->playRolling(maxSquaredSpeed, movingShare, rollingSoundForGame(1));
}
