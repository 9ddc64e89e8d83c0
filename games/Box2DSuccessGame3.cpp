#include "games/Box2DSuccessGame3.h"

#include "engine/events/Touch.h"
#include "games/GameSoundTables.h"

namespace {

// Where the sprites start, off their traced places.
const engine::Vec2 kStartOffset(100.0f, 100.0f);

}  // namespace

void Box2DSuccessGame3::initDefaults() {
    Box2DSuccessGameStd::initDefaults();
    GameSuccess::shared()->configure(soundSetupForGame(3));
}

void Box2DSuccessGame3::start() {
    Box2DSuccessGameStd::start();
    scheduleHorizontalHandHint(1.0f);
    for (b2Body* body : getSpriteBodies()) {
        engine::Node* node = GamePhysics::nodeOf(body);
        node->setPosition(node->getPosition() + kStartOffset);
        placeBodyAtSprite(body, body->GetType());
    }
}

void Box2DSuccessGame3::bodyBootstrapInit(b2Body* body) {
    // The spring's ends are the numbers of the traced place taken as local
    // points: about twice the place on the anchor, off the body's centre
    // and turning with it. So the spring mostly turns the body (its angle is
    // not shown) and the rope's limited pull carries the ink home over some
    // twenty frames; springs on the centres would snap it home in five.
    const b2Vec2 place = body->GetPosition();
    b2Body* anchor = GamePhysics::createAnchorBody(getWorld(), place);
    GamePhysics::createSpring(getWorld(), anchor, body, place, place, 1.0f, 4.0f, 0.2f);
    addRope(anchor, body, 0.0f);
}

void Box2DSuccessGame3::notifyAllBodySleeping(bool allSleeping) {
    if (!allSleeping) GameSuccess::shared()->playTo();
}

void Box2DSuccessGame3::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (_quit) return;
    GameSuccess::shared()->playFrom();
    if (!_dragTouchId && !touches.empty() && touches.front()) _dragTouchId = touches.front()->getId();
}

void Box2DSuccessGame3::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (_quit) return;
    if (const auto delta = dragDelta(touches)) moveAllSprites(*delta * 0.8f);
}

void Box2DSuccessGame3::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (_quit || !findDragTouch(touches)) return;
    _dragTouchId.reset();
    releaseAllAtSprites();
    GameSuccess::shared()->playTo();
}
