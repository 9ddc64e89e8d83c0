/*
 * Runs a Box2D world behind the traced ink and keeps sprites and bodies in step. Set-up builds the
 * world and its four edges; start then needs both the world and the layer, and gives a thinned
 * choice of ink nodes one circle body each. The node pointer stored in a body's user data links
 * the two sides, and bodies without one are passed over. Each update steps the world, pulls the
 * ropes and writes the body positions back to the nodes, while tilt samples only change the
 * world's gravity. Once _quit is set, updates and tilt samples return at once.
 */
#include "games/AbstractBox2DSuccessGame.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/Device.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVDrawNode.h"
#include "platform/CVHelp.h"
#include "tracing/TracingLayer.h"

using GamePhysics::kPixelsPerMeter;
using GamePhysics::nodeOf;
using GamePhysics::toMeters;
using GamePhysics::toPixels;

namespace {

constexpr int kTagLineInk = 6792;
constexpr int kTagParticleInk = 6793;
// A body that left the screen comes back this far inside (20 px).
constexpr float kReentry = 0.625f;

// Gives zero for a node that is not a CVDrawNode, so callers can add or subtract the result
// without checking the kind of ink.
engine::Vec2 lastPosOf(engine::Node* node) {
    const auto* line = dynamic_cast<CVDrawNode*>(node);
    return line ? line->getLastPos() : engine::Vec2::ZERO;
}

void groupParticles(engine::Node* node) {
    if (node->getTag() != kTagParticleInk) return;
    if (auto* particles = dynamic_cast<engine::ParticleSystem*>(node)) {
        particles->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
    }
}

}  // namespace

AbstractBox2DSuccessGame::AbstractBox2DSuccessGame()
    : _orientation(CVDevice::shared()->getOrientation()), _startTime(engine::Clock::now()) {}

AbstractBox2DSuccessGame::~AbstractBox2DSuccessGame() {
    // The layer may be gone already: nothing here touches it (pending hint
    // sequences on it keep this game alive).
    if (_orientationListener) {
        // The listener's lambda captures this, so it must leave the dispatcher before the game's
        // memory goes. It is registered by fixed priority, not tied to a scene node, so nothing
        // else here removes it.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_orientationListener);
        // Balances the retain in initGameSuccess.
        _orientationListener->release();
    }
    // The world owns every body and joint.
    _touchJoints.clear();
    _ropes.clear();
    _world.reset();
}

// Runs after construction, once _layer is set, so the virtual hooks and tuning values called from
// here are those of the concrete game.
bool AbstractBox2DSuccessGame::initGameSuccess() {
    _orientationListener = engine::EventListenerCustom::create(
        kOrientationEvent, [this](engine::EventCustom*) { _orientation = CVDevice::shared()->getOrientation(); });
    _orientationListener->retain();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_orientationListener, 1);
    // A value below -10 means that no reference tilt has been taken yet; didAccelerate replaces it
    // with the first sample it uses.
    _referenceTiltX = -100.0;
    _referenceTiltY = -100.0;
    initDefaults();
    initPhysics();
    return true;
}

void AbstractBox2DSuccessGame::initDefaults() { _startTime = engine::Clock::now(); }

void AbstractBox2DSuccessGame::initPhysics() {
    _world = std::make_unique<b2World>(b2Vec2(0.0f, -10.0f));
    // Replaces the gravity given to the constructor with the game's own value, pointing down.
    _world->SetGravity(b2Vec2(0.0f, -getGravityValue()));
    _world->SetAllowSleeping(allowBodySleeping());
    _world->SetContinuousPhysics(getContinousPhysics());

    // The body sits at the origin, so the screen corners below serve unchanged as its local edge
    // coordinates.
    _groundBody = GamePhysics::createAnchorBody(_world.get(), b2Vec2(0.0f, 0.0f));
    const GamePhysics::ScreenBounds box = GamePhysics::ScreenBounds::visible();
    const b2Vec2 corners[4] = {{box.left, box.bottom}, {box.right, box.bottom}, {box.right, box.top}, {box.left, box.top}};
    // bottom, top, left, right
    const int edges[4][2] = {{0, 1}, {3, 2}, {0, 3}, {1, 2}};
    for (const auto& edge : edges) {
        b2EdgeShape shape;
        // A two-sided edge collides from either side, so the order of its two corners doesn't
        // matter.
        shape.SetTwoSided(corners[edge[0]], corners[edge[1]]);
        _groundBody->CreateFixture(&shape, 0.0f);
    }
}

int AbstractBox2DSuccessGame::getMaxBodies() {
    TracingModel* model = TracingModel::shared();
    if (!model->isWordsMenu()) return 360;
    // A count of zero is treated as one letter, which gives 60 + 200 = 260 bodies.
    const int letters = std::max(model->wordLetterCount, 1);
    // Three letters give 180 + 200 = 380; from seven letters on, 420 is cut to 400 and the result
    // stays at 600.
    return std::min(60 * letters, 400) + 200;
}

// --- choosing the sprites ---------------------------------------------------------

void AbstractBox2DSuccessGame::start() {
    if (!_layer || !_world) return;
    const engine::Vector<engine::Node*> nodes = _layer->getUserTracedNodes();
    _middleSprite = nullptr;
    // Every (n / m)-th node, n nodes and at most m bodies: the k-th chosen is
    // at k x max(n, m) / m, in integers so that rounding never adds a body
    // past the cap. The nodes passed over leave the scene.
    const int64_t count = static_cast<int64_t>(nodes.size());
    // At least 1, because the value divides below and a game may override getMaxBodies.
    const int64_t maxBodies = std::max(getMaxBodies(), 1);
    const int64_t span = std::max(count, maxBodies);
    int64_t lastChosen = 0;
    for (int64_t k = 0;; ++k) {
        // With 10 nodes and a cap of 4, span is 10 and k = 0 to 3 picks nodes 0, 2, 5 and 7; k = 4
        // gives 10 and ends the loop. With fewer nodes than the cap, span equals the cap, index
        // equals k and every node is picked.
        const int64_t index = k * span / maxBodies;
        // Runs before the exit test so that the last round also removes the tail: nodes 8 and 9 in
        // the example of 10 nodes. The limit of count keeps the lookup in range.
        for (int64_t skipped = lastChosen + 1; skipped < std::min(index, count); ++skipped) {
            if (engine::Node* node = nodes.at(static_cast<size_t>(skipped))) node->removeFromParentAndCleanup(true);
        }
        if (index >= count) break;
        // Past the middle of the ink: k x span / m > n / 2.
        chooseNode(nodes.at(static_cast<size_t>(index)), 2 * k * span > count * maxBodies);
        lastChosen = index;
    }
}

// The body comes first: creating it records the node and sets _lineInk, so bodyBootstrapInit can
// already use lineOffset and getOrigin.
void AbstractBox2DSuccessGame::chooseNode(engine::Node* node, bool pastMiddle) {
    if (!node) return;
    b2Body* body = createBodyForNode(node);
    if (getSaveOrigins()) _origins.insert(node, CVVec2Ref::create(node->getPosition()));
    // Only the first chosen node past the middle is kept. With 10 nodes and a cap of 4 that is
    // node 7; with a single node none qualifies and _middleSprite stays null.
    if (!_middleSprite && pastMiddle) _middleSprite = node;
    bodyBootstrapInit(body);
    groupParticles(node);
}

// _lineInk belongs to the whole game, not to one node: after the first line node each node is
// looked up, and those that are not draw nodes still get zero.
engine::Vec2 AbstractBox2DSuccessGame::lineOffset(engine::Node* node) const {
    return _lineInk ? lastPosOf(node) : engine::Vec2::ZERO;
}

b2Body* AbstractBox2DSuccessGame::createBodyForNode(engine::Node* node) {
    engine::Vec2 position = node->getPosition();
    if (node->getTag() == kTagLineInk) {
        // The body sits on the line's last point.
        position += lastPosOf(node);
        _lineInk = true;
    }
    _bodyNodes.pushBack(node);

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = toMeters(position);
    def.angle = 0.0f;
    def.allowSleep = true;
    def.awake = true;
    def.fixedRotation = false;
    def.bullet = getContinousPhysics();
    def.enabled = true;
    def.gravityScale = 1.0f;
    // nodeOf relies on this link to get from a body back to its sprite.
    def.userData.pointer = reinterpret_cast<uintptr_t>(node);
    b2Body* body = _world->CreateBody(&def);

    float width = CVHelp::realNodeWidth(node);
    // Small ink gets a minimum width so that its body doesn't become tiny. On a phone a 20 px node
    // counts as 30 px times the layer's sprite scale.
    const float minimum = CVDevice::shared()->isTablet() ? 50.0f : 30.0f;
    if (width < minimum) width = minimum * _layer->getGlobalScaleForSprites();

    b2CircleShape circle;
    // The ratio shrinks the diameter and 0.5 turns it into a radius: a 40 px wide node at the
    // default ratio of 0.5 gets a 10 px radius, converted to metres.
    circle.m_radius = width * getCircleBoxRatio() / kPixelsPerMeter * 0.5f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = getNodeDensity();
    fixture.restitution = getNodeRestitution();
    fixture.friction = getNodeFriction();
    fixture.isSensor = false;
    fixture.filter.categoryBits = 1;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    if (!allowBodyCollision()) {
        // Touches nothing: neither other bodies nor the edges.
        fixture.filter.categoryBits = 2;
        // Box2D needs each fixture's mask to accept the other's category. Mask 4 accepts neither
        // category 2 of the other sprites nor the default category 1 of the edges.
        fixture.filter.maskBits = 4;
    }
    body->CreateFixture(&fixture);
    body->SetLinearDamping(getNodeLinearDamping());
    return body;
}

// Returns a separate list, newest body first as Box2D keeps them, so a caller may destroy bodies
// while looping over it.
std::vector<b2Body*> AbstractBox2DSuccessGame::getSpriteBodies() const {
    std::vector<b2Body*> bodies;
    if (!_world) return bodies;
    for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) {
        if (nodeOf(body)) bodies.push_back(body);
    }
    return bodies;
}

void AbstractBox2DSuccessGame::placeBodyAtSprite(b2Body* body, b2BodyType type) {
    engine::Node* node = nodeOf(body);
    if (!node) return;
    // Nodes turn clockwise in degrees, bodies counterclockwise in radians: a node at 90 degrees
    // gives about -1.571. updateEngine applies the reverse when it copies rotation back.
    const float angle = -node->getRotation() * b2_pi / 180.0f;
    body->SetTransform(toMeters(bodyPointOfNode(node)), angle);
    body->SetType(type);
}

// --- the frame step ---------------------------------------------------------------

void AbstractBox2DSuccessGame::updateEngine(float dt) {
    if (_quit || !_world) return;
    // With a skip number of 2, two calls return here and the third steps the world by three times
    // its own dt, so simulated time keeps pace when frames are even.
    if (_skipCounter < getSkipUpdateNumber()) {
        ++_skipCounter;
        return;
    }
    _skipCounter = 0;
    _world->Step(dt * static_cast<float>(getSkipUpdateNumber() + 1), getVelocityIterations(), getPositionIterations());
    // Comes before the copy loop, so the sprites show the positions the ropes leave behind.
    pullRopes();

    const GamePhysics::ScreenBounds bounds = GamePhysics::ScreenBounds::visible();
    const bool keepInside = preventBodyToGoOutsideScreen();
    const bool rotate = getUpdateRotation();
    float maxSquaredSpeed = 0.0f;
    int moving = 0;
    int still = 0;
    for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) {
        engine::Node* node = nodeOf(body);
        if (!node) continue;
        // Static bodies count as still and their sprites are not written, so a game can move such
        // a sprite itself.
        if (body->GetType() == b2_staticBody) {
            ++still;
            continue;
        }
        // A node that has left the scene counts neither as moving nor as still.
        if (!node->getParent()) continue;
        maxSquaredSpeed = std::max(maxSquaredSpeed, body->GetLinearVelocity().LengthSquared());
        if (keepInside && keepInsideScreen(body, bounds)) bodyRepositionnedInsideScreen(body);
        engine::Vec2 position = toPixels(body->GetPosition());
        // The body follows the line's last point, so the offset added at creation is taken off
        // again to get the node's own position.
        position -= lineOffset(node);
        node->setPosition(position);
        if (rotate) node->setRotation(body->GetAngle() * -57.29578f);
        ++moving;
    }
    // The speed is squared, so 0.01 stands for 0.1 m/s. Having no moving body also reports true.
    notifyAllBodySleeping(moving == 0 || maxSquaredSpeed <= 0.01f);
    const int counted = moving + still;
    // Three moving and one still body give 0.75; with none counted the share is 1, which avoids
    // dividing by zero.
    notifyMaxVelocity(maxSquaredSpeed, counted == 0 ? 1.0f : static_cast<float>(moving) / static_cast<float>(counted));
}

void AbstractBox2DSuccessGame::addRope(b2Body* anchor, b2Body* body, float maxLength) {
    // The rope keeps plain pointers, so both bodies must outlive it. A negative length becomes 0.
    _ropes.push_back({anchor, body, std::max(maxLength, 0.0f)});
}

void AbstractBox2DSuccessGame::pullRopes() {
    for (int pass = 0; pass < getPositionIterations(); ++pass) {
        for (const GamePhysics::Rope& rope : _ropes) rope.pull();
    }
}

// Tests the body's centre, so ink partly over the border stays where it is. With the right bound
// at 32 m, a centre at 33 moves to 31.375. Each axis is corrected by itself, and velocity is kept.
bool AbstractBox2DSuccessGame::keepInsideScreen(b2Body* body, const GamePhysics::ScreenBounds& bounds) {
    b2Vec2 position = body->GetPosition();
    const b2Vec2 before = position;
    if (position.x > bounds.right) position.x = bounds.right - kReentry;
    if (position.x < bounds.left) position.x = bounds.left + kReentry;
    if (position.y > bounds.top) position.y = bounds.top - kReentry;
    if (position.y < bounds.bottom) position.y = bounds.bottom + kReentry;
    if (position == before) return false;
    body->SetTransform(position, body->GetAngle());
    return true;
}

// --- tilt ---------------------------------------------------------------------------

void AbstractBox2DSuccessGame::didAccelerate(const engine::Acceleration& acceleration) {
    if (_quit || !_world) return;
    if (_waitingForGravity) {
        // Samples are dropped until the delay since _startTime has passed; the flag then stays
        // false and the clock is not asked again.
        if (engine::Clock::now() - _startTime <= getTimeBeforeActiveGravity()) return;
        _waitingForGravity = false;
    }
    double gx = -acceleration.x;
    double gy = acceleration.y;
    // In this orientation both axes swap sign, so the code below can treat the two cases alike.
    if (_orientation == 3) {
        gx = acceleration.x;
        gy = -acceleration.y;
    }
    // Limits how much tilt can add to the downward pull: with the default factors, -0.2 gives -20
    // - 80 = -100.
    gy = std::max(gy, -0.2);
    if (_referenceTiltX < -10.0) {
        _referenceTiltX = gx;
        _referenceTiltY = gy;
    }
    // Measured against the first sample used, not against level, so the angle at which the device
    // was first held doesn't count as a tilt. Once cleared, the flag isn't set again here.
    if (_neverTilted && (std::abs(gx - _referenceTiltX) > 0.1 || std::abs(gy - _referenceTiltY) > 0.1)) {
        _neverTilted = false;
    }
    // The Y factor scales the horizontal pull and the X factor the vertical one. With the
    // defaults, gx = 0.5 and gy = 0 give (-15, -80); gy above 0.8 turns gravity upward.
    _world->SetGravity(b2Vec2(static_cast<float>(-(gx * getGravityAccelerationFactorY())),
                              static_cast<float>(gy * getGravityAccelerationFactorX() - getGravityValue())));
}

// --- operations of the base no game calls -------------------------------------------

void AbstractBox2DSuccessGame::updateGravity() {
    if (!_world) return;
    _world->SetGravity(b2Vec2(0.0f, -getGravityValue()));
    for (b2Body* body : getSpriteBodies()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            fixture->SetRestitution(getNodeRestitution());
        }
        // Box2D doesn't apply gravity to a sleeping body, so without this resting ink would ignore
        // the new value.
        body->SetAwake(true);
    }
}

void AbstractBox2DSuccessGame::removeBody(b2Body* body) {
    if (!_world || !body) return;
    // Read before the body is destroyed, because the sprite is still needed for the closing
    // animation.
    engine::Node* node = nodeOf(body);
    // A drag on the body ends with it (the world destroys its joints).
    for (int touchId : _touchJoints.keys()) {
        b2MouseJoint* joint = _touchJoints.at(touchId)->get();
        if (joint->GetBodyB() != body) continue;
        // Destroying the drag's other body destroys the joint with it, so the joint pointer must
        // not be used after this.
        _world->DestroyBody(joint->GetBodyA());
        _touchJoints.erase(touchId);
    }
    // Has to happen before the body goes, or the next pullRopes would work on a destroyed body.
    _ropes.erase(std::remove_if(_ropes.begin(), _ropes.end(),
                                [body](const GamePhysics::Rope& rope) { return rope.body == body; }),
                 _ropes.end());
    _world->DestroyBody(body);
    if (node) {
        // The sprite outlives its body: it shrinks to nothing in 0.4 seconds and then removes
        // itself from its parent.
        node->runAction(engine::Sequence::create(engine::EaseIn::create(engine::ScaleTo::create(0.4f, 0.0f), 5.0f),
                                                 engine::RemoveSelf::create(true)));
    }
}

void AbstractBox2DSuccessGame::removeAll() {
    for (b2Body* body : getSpriteBodies()) removeBody(body);
}

void AbstractBox2DSuccessGame::stopAllBodies() {
    for (b2Body* body : getSpriteBodies()) {
        // Clears linear speed only; spin is kept, and gravity can set the bodies moving again at
        // the next step.
        if (body->GetType() != b2_staticBody) body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
}

engine::Vec2 AbstractBox2DSuccessGame::getFirstParticlePosition() const {
    const std::vector<b2Body*> bodies = getSpriteBodies();
    return bodies.empty() ? CVHelp::centerOfScreen() : nodeOf(bodies.front())->getPosition();
}

engine::Vec2 AbstractBox2DSuccessGame::getMiddleParticlePosition() const {
    // Falls back to the screen centre before start, or when too few nodes were chosen to have one
    // past the middle.
    return _middleSprite ? _middleSprite->getPosition() : CVHelp::centerOfScreen();
}

// --- quitting -------------------------------------------------------------------------

void AbstractBox2DSuccessGame::quit() {
    if (_quit) return;
    // Set before the layer is told, so a second quit arriving from that call returns at once.
    _quit = true;
    if (useAccelerometer()) engine::Device::setAccelerometerEnabled(false);
    stopLayerWork();
    if (_layer) _layer->successInteractionshasFinished();
}

void AbstractBox2DSuccessGame::stopLayerWork() {
    if (!_layer) return;
    // Actions left running on the ink would go on changing the sprites after the game has ended.
    for (engine::Node* node : _layer->getUserTracedNodes()) {
        if (node) node->stopAllActions();
    }
    _layer->stopAllActionsByTag(kTagGather);
    // Running hint actions and hint nodes share this tag but are stopped separately: first the
    // actions, so that no pending step adds another hint, then the child nodes one at a time until
    // none is found.
    _layer->stopAllActionsByTag(kTagHint);
    while (engine::Node* hint = _layer->getChildByTag(kTagHint)) hint->removeFromParentAndCleanup(true);
}
