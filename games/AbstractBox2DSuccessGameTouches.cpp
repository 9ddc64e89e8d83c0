// Touches of the physics base: the bodies under a finger, and the default
// drag with a mouse joint per touch.
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "games/AbstractBox2DSuccessGame.h"
#include "games/QueryCallback.h"
#include "platform/CVSound.h"

using GamePhysics::toMeters;

namespace {

// Half sides of the areas searched under a finger, in metres (16 px, 6.4 px).
constexpr float kBeganHalfSize = 0.5f;
constexpr float kMovedHalfSize = 0.2f;

}  // namespace

// A null entry ends the list, here and in the other two handlers. The hand hint is switched off
// only when a body is found under the finger; a touch on empty ground leaves it on.
void AbstractBox2DSuccessGame::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (_quit) return;
    for (engine::Touch* touch : touches) {
        if (!touch) break;
        if (!_world) {
            engine::log("CVError::AbstractBox2DSuccessGame::onTouchBegan world is NULL");
            continue;
        }
        const engine::Vec2 location = touch->getLocation();
        const b2Vec2 point = toMeters(location);
        if (b2Body* body = QueryCallback::bodyInBox(_world.get(), point, kBeganHalfSize)) {
            _neverTouched = false;
            doOnTouchBeganSprite(touch, location, body, point);
        }
    }
}

void AbstractBox2DSuccessGame::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (_quit) return;
    for (engine::Touch* touch : touches) {
        if (!touch) break;
        const engine::Vec2 location = touch->getLocation();
        b2Body* body = nullptr;
        // Without this check no query is made, but the move is still passed on with a null body,
        // since a drag needs the location even when nothing new is crossed.
        if (checkBodyOnTouchMoved()) {
            body = QueryCallback::bodyInBox(_world.get(), toMeters(location), kMovedHalfSize,
                                            getExcludedBodyForMovedEvents(touch));
        }
        doOnTouchMovedSprite(touch, location, body);
    }
}

void AbstractBox2DSuccessGame::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (_quit) return;
    for (engine::Touch* touch : touches) {
        if (!touch) break;
        doOnTouchEndedSprite(touch, touch->getLocation());
    }
}

void AbstractBox2DSuccessGame::doOnTouchBeganSprite(engine::Touch* touch, const engine::Vec2&, b2Body* body,
                                                    const b2Vec2& point) {
    if (!_world || !body) return;
    // Drops a joint still stored under this touch id; otherwise the new entry would take its place
    // while the old joint kept pulling in the world.
    doOnTouchEndedSprite(touch, touch->getLocation());
    // Creating a joint does not wake a body in Box2D, so a sleeping one would not follow the
    // finger.
    body->SetAwake(true);
    // A mouse joint needs a second body. Each touch gets its own anchor, which
    // doOnTouchEndedSprite finds again as body A and destroys.
    b2Body* ground = GamePhysics::createAnchorBody(_world.get(), b2Vec2(0.0f, 0.0f));
    b2MouseJoint* joint = GamePhysics::createMouseJoint(_world.get(), ground, body, point, 10000000.0f, 5.0f, 0.7f);
    _touchJoints.insert(touch->getId(), B2MouseJointRef::create(joint));
    CVSound::shared()->playEffect("take-cube", 0.5f, 1.0f);
}

void AbstractBox2DSuccessGame::doOnTouchMovedSprite(engine::Touch* touch, const engine::Vec2& location, b2Body*) {
    // A touch that began on no body has no joint and is ignored. The body now under the finger
    // plays no part: the drag keeps the one it took.
    if (B2MouseJointRef* joint = _touchJoints.at(touch->getId())) joint->get()->SetTarget(toMeters(location));
}

void AbstractBox2DSuccessGame::doOnTouchEndedSprite(engine::Touch* touch, const engine::Vec2&) {
    B2MouseJointRef* joint = _touchJoints.at(touch->getId());
    if (!joint || !_world) return;
    // The order matters: the anchor is read while the joint still exists, and the joint goes
    // before the anchor, because destroying a body also destroys the joints attached to it. The
    // map entry goes last, as its holder is used until then.
    b2Body* ground = joint->get()->GetBodyA();
    _world->DestroyJoint(joint->get());
    _world->DestroyBody(ground);
    _touchJoints.erase(touch->getId());
}
