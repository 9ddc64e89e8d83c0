/*
 * Turns touches into toggles of bodies between resting at home and moving freely. The first body
 * under a finger is toggled and noted under the touch id; moves toggle further bodies and add them
 * to the same list, and the end of the touch drops it. The body type is the state: static means at
 * home, dynamic means released.
 */
#include "games/Box2DSuccessGame.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/Touch.h"
#include "games/GameSuccess.h"

void Box2DSuccessGame::doOnTouchBeganSprite(engine::Touch* touch, const engine::Vec2&, b2Body* body, const b2Vec2&) {
    triggerSpriteMode(body);
    VectorB2BodyRef* touched = VectorB2BodyRef::create();
    touched->add(body);
    _touchedBodies.insert(touch->getId(), touched);
}

void Box2DSuccessGame::doOnTouchMovedSprite(engine::Touch* touch, const engine::Vec2&, b2Body* body) {
    if (!body) return;
    VectorB2BodyRef* touched = _touchedBodies.at(touch->getId());
    if (touched && touched->holds(body)) return;
    // A touch that began on empty ground has no list yet, so it gets one with the first body it
    // crosses.
    if (!touched) {
        touched = VectorB2BodyRef::create();
        _touchedBodies.insert(touch->getId(), touched);
    }
    triggerSpriteMode(body);
    touched->add(body);
}

void Box2DSuccessGame::doOnTouchEndedSprite(engine::Touch* touch, const engine::Vec2&) {
    _touchedBodies.erase(touch->getId());
}

Box2DSuccessGame::Toggle Box2DSuccessGame::sendHomeOrRelease(b2Body* body, int moveTag) {
    engine::Node* node = GamePhysics::nodeOf(body);
    CVVec2Ref* origin = node ? _origins.at(node) : nullptr;
    if (!origin) return Toggle::None;
    if (body->GetType() == b2_staticBody) {
        body->SetType(b2_dynamicBody);
        GameSuccess::shared()->playFrom();
        return Toggle::Released;
    }
    const engine::Vec2 home = origin->getPoint();
    // The body jumps home at once while the sprite takes 0.5 s.
    body->SetTransform(GamePhysics::toMeters(home + lineOffset(node)), body->GetAngle());
    body->SetType(b2_staticBody);
    engine::Action* move = engine::EaseIn::create(engine::MoveTo::create(0.5f, home), 2.0f);
    move->setTag(moveTag);
    node->runAction(move);
    GameSuccess::shared()->playTo();
    return Toggle::Home;
}
