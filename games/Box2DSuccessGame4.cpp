/*
 * Throws the roped bodies at the start, then lets one finger collect and drag them all. The first
 * touch makes the bodies static and moves only their sprites, which leaves the ropes without
 * effect. Drags shift the sprites within the screen. When a finger lifts, the gather actions stop,
 * the bodies are put at their sprites and made dynamic, and the ropes pull them back.
 */
#include "games/Box2DSuccessGame4.h"

#include <algorithm>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Random.h"
#include "engine/events/Touch.h"
#include "games/CustomMoveTo.h"
#include "games/GameSoundTables.h"
#include "platform/CVDevice.h"

void Box2DSuccessGame4::initDefaults() {
    Box2DSuccessGameStd::initDefaults();
    _halfVisibleWidth = CVDevice::shared()->sizeWidth() * 0.5f;
    _halfVisibleHeight = CVDevice::shared()->sizeHeight() * 0.5f;
    GameSuccess::shared()->configure(soundSetupForGame(4));
}

void Box2DSuccessGame4::start() {
    Box2DSuccessGameStd::start();
    scheduleHorizontalHandHint(1.0f);
    for (b2Body* body : getSpriteBodies()) {
        if (body->GetType() == b2_dynamicBody) body->ApplyLinearImpulse(b2Vec2(500000.0f, 500000.0f), body->GetPosition(), true);
    }
}

void Box2DSuccessGame4::bodyBootstrapInit(b2Body* body) {
    b2Body* anchor = GamePhysics::createAnchorBody(getWorld(), body->GetPosition());
    addRope(anchor, body, 0.0f);
}

void Box2DSuccessGame4::notifyMaxVelocity(float maxSquaredSpeed, float movingShare) {
    GameSuccess::shared()->playRolling(maxSquaredSpeed, movingShare, rollingSoundForGame(4));
}

void Box2DSuccessGame4::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (_quit) return;
    GameSuccess::shared()->playFrom();
    // A second finger plays the sound but does not gather again while a drag is under way.
    if (_dragTouchId || touches.empty() || !touches.front()) return;
    _dragTouchId = touches.front()->getId();
    gatherAt(touches.front()->getLocation());
}

void Box2DSuccessGame4::gatherAt(const engine::Vec2& point) {
    for (b2Body* body : getSpriteBodies()) {
        engine::Node* node = GamePhysics::nodeOf(body);
        body->SetType(b2_staticBody);
        const float u1 = static_cast<float>(engine::random01());
        const float u2 = static_cast<float>(engine::random01());
        // Spreads the sprites by up to 10 px per axis around the finger: u1 = 0.75 gives (1.5 - 1)
        // x 10 = 5 px to the right. The line offset is taken off because the target is a node
        // position, not the place of the ink.
        const engine::Vec2 target = point + engine::Vec2((2.0f * u1 - 1.0f) * 10.0f, (2.0f * u2 - 1.0f) * 10.0f) -
                                    lineOffset(node);
        engine::Action* gather = engine::EaseBounceOut::create(engine::MoveTo::create(0.7f, target));
        gather->setTag(kTagGather);
        node->runAction(gather);
        engine::Action* jitter = engine::RepeatForever::create(CustomMoveTo::createWithDuration(1.0f, {5.0f, 5.0f}));
        // The jitter never ends by itself; the shared tag lets onTouchesEnded stop it together
        // with the move.
        jitter->setTag(kTagGather);
        node->runAction(jitter);
    }
}

engine::Vec2 Box2DSuccessGame4::clampToScreen(const engine::Vec2& point) const {
    const CVDevice* device = CVDevice::shared();
    // With line ink the node positions are offsets around zero, so the range is centred there: a
    // width of 1024 allows x from -512 to 512. Otherwise it starts at the device's origin.
    const engine::Vec2 minimum =
        _lineInk ? engine::Vec2(-_halfVisibleWidth, -_halfVisibleHeight) : device->getOrigin();
    return {std::clamp(point.x, minimum.x, minimum.x + device->sizeWidth()),
            std::clamp(point.y, minimum.y, minimum.y + device->sizeHeight())};
}

void Box2DSuccessGame4::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (_quit) return;
    if (const auto delta = dragDelta(touches)) {
        moveAllSprites(*delta, [this](const engine::Vec2& point) { return clampToScreen(point); });
    }
}

void Box2DSuccessGame4::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (_quit) return;
    for (engine::Touch* touch : touches) {
        if (!touch) break;
        _dragTouchId.reset();
        // Has to come before the release; a gather action left running would keep moving the
        // sprite after its body was placed.
        for (b2Body* body : getSpriteBodies()) GamePhysics::nodeOf(body)->stopAllActionsByTag(kTagGather);
        releaseAllAtSprites();
        GameSuccess::shared()->playTo();
    }
}
