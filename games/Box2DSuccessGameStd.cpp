/*
 * Keeps the touch state shared by the games and moves all sprites as one group. A drag goes
 * through dragDelta, then moveAllSprites, and ends with releaseAllAtSprites.
 */
#include "games/Box2DSuccessGameStd.h"

#include "engine/events/Touch.h"
#include "games/GameSuccess.h"

// Null means that nothing is left out of the query.
VectorB2BodyRef* Box2DSuccessGameStd::getExcludedBodyForMovedEvents(engine::Touch* touch) {
    return touch ? _touchedBodies.at(touch->getId()) : nullptr;
}

void Box2DSuccessGameStd::initDefaults() {
    AbstractBox2DSuccessGame::initDefaults();
    _touchedBodies.clear();
}

engine::Touch* Box2DSuccessGameStd::findDragTouch(const std::vector<engine::Touch*>& touches) const {
    if (!_dragTouchId) return nullptr;
    for (engine::Touch* touch : touches) {
        if (!touch) break;
        if (touch->getId() == *_dragTouchId) return touch;
    }
    return nullptr;
}

std::optional<engine::Vec2> Box2DSuccessGameStd::dragDelta(const std::vector<engine::Touch*>& touches) const {
    engine::Touch* touch = findDragTouch(touches);
    if (!touch) return std::nullopt;
    const engine::Vec2 delta = touch->getLocation() - touch->getPreviousLocation();
    // The length counts, not the single axes: a move of (0.8, 0.8) is about 1.13 px and plays the
    // sound.
    if (delta.length() > 1.0f) GameSuccess::shared()->playFrom();
    return delta;
}

void Box2DSuccessGameStd::moveAllSprites(const engine::Vec2& delta,
                                         const std::function<engine::Vec2(const engine::Vec2&)>& clamp) {
    for (b2Body* body : getSpriteBodies()) {
        engine::Node* node = GamePhysics::nodeOf(body);
        const engine::Vec2 moved = node->getPosition() + delta;
        node->setPosition(clamp ? clamp(moved) : moved);
        // Only the sprite has moved; the static body stays behind until releaseAllAtSprites brings
        // it over.
        body->SetType(b2_staticBody);
    }
}

void Box2DSuccessGameStd::releaseAllAtSprites() {
    for (b2Body* body : getSpriteBodies()) placeBodyAtSprite(body, b2_dynamicBody);
}
