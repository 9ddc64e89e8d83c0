#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Map.h"
#include "engine/base/Vector.h"
#include "games/B2Refs.h"
#include "games/GamePhysics.h"
#include "platform/CVVec2Ref.h"
#include "tracing/TracingLayerSuccessProtocol.h"

namespace engine {
class EventListenerCustom;
class FiniteTimeAction;
}  // namespace engine
class TracingLayer;

// The physics base of the success games: the child's ink sprites (thinned to
// getMaxBodies) become circle bodies inside four edges along the visible
// screen; each frame steps the world and copies the bodies back to the
// sprites; tilt becomes gravity; touches reach the bodies under the finger.
// Games tune it through the virtual operations below. The game is never in
// the scene: its hints live on the tracing layer under tag 776655.
class AbstractBox2DSuccessGame : public TracingLayerSuccessProtocol {
public:
    static constexpr int kTagHint = 776655;
    static constexpr int kTagGather = 776656;
    static constexpr const char* kOrientationEvent = "CV_NOTIF_ORIENTATION";

    // Constructs the game for the layer, runs initGameSuccess; autoreleased,
    // or null when the set-up fails.
    template <class Game>
    static Game* createWithTracingLayer(TracingLayer* layer) {
        return engine::createWith<Game>([layer](Game* game) {
            game->_layer = layer;
            return layer && game->initGameSuccess();
        });
    }

    AbstractBox2DSuccessGame();
    ~AbstractBox2DSuccessGame() override;

    // --- the protocol ---------------------------------------------------------
    // The layer steps the world every frame.
    bool isAutoUpdate() override { return false; }
    void updateEngine(float dt) override;
    void start() override;
    void quit() override;
    void didAccelerate(const engine::Acceleration& acceleration) override;
    bool useAccelerometer() override { return false; }
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    bool initGameSuccess() override;

    // --- set-up and hooks -------------------------------------------------------
    virtual void initDefaults();
    virtual void initPhysics();
    // Called once for every new body.
    virtual void bodyBootstrapInit(b2Body* /*body*/) {}
    virtual void doOnTouchBeganSprite(engine::Touch* touch, const engine::Vec2& location, b2Body* body,
                                      const b2Vec2& point);
    virtual void doOnTouchMovedSprite(engine::Touch* touch, const engine::Vec2& location, b2Body* body);
    virtual void doOnTouchEndedSprite(engine::Touch* touch, const engine::Vec2& location);
    // Called after a body was put back on the screen.
    virtual void bodyRepositionnedInsideScreen(b2Body* /*body*/) {}
    virtual void notifyAllBodySleeping(bool /*allSleeping*/) {}
    // Largest squared speed (m²/s²) and the share of moving bodies, each step.
    virtual void notifyMaxVelocity(float /*maxSquaredSpeed*/, float /*movingShare*/) {}

    // --- tuning -------------------------------------------------------------------
    virtual bool allowBodyCollision() { return true; }
    virtual bool allowBodySleeping() { return true; }
    virtual bool checkBodyOnTouchMoved() { return false; }
    virtual float getCircleBoxRatio() { return 0.5f; }
    virtual bool getContinousPhysics() { return true; }
    virtual VectorB2BodyRef* getExcludedBodyForMovedEvents(engine::Touch* /*touch*/) { return nullptr; }
    virtual float getGravityAccelerationFactorX() { return 100.0f; }
    virtual float getGravityAccelerationFactorY() { return 30.0f; }
    virtual float getGravityValue() { return 80.0f; }
    // 360; in the words menu min(60 x letters, 400) + 200.
    virtual int getMaxBodies();
    virtual float getNodeDensity() { return 1.0f; }
    virtual float getNodeFriction() { return 0.0f; }
    virtual float getNodeLinearDamping() { return 0.0f; }
    virtual float getNodeRestitution() { return 0.0f; }
    virtual float getTimeBeforeActiveGravity() { return 0.0f; }
    virtual int getSkipUpdateNumber() { return 0; }
    virtual int getPositionIterations() { return 1; }
    virtual int getVelocityIterations() { return 1; }
    virtual bool getSaveOrigins() { return true; }
    virtual bool getUpdateRotation() { return false; }
    virtual bool preventBodyToGoOutsideScreen() { return true; }

    // --- helpers --------------------------------------------------------------------
    b2World* getWorld() const { return _world.get(); }
    TracingLayer* getTracingLayer() const { return _layer; }
    bool hasQuit() const { return _quit; }
    bool isNeverTouched() const { return _neverTouched; }
    bool isNeverTilted() const { return _neverTilted; }
    bool isLineInk() const { return _lineInk; }
    engine::Node* getMiddleSprite() const { return _middleSprite; }
    // The chosen ink nodes, one per body, in stroke order.
    const engine::Vector<engine::Node*>& getBodyNodes() const { return _bodyNodes; }
    // The start position of a chosen node, when saved.
    CVVec2Ref* getOrigin(engine::Node* node) const { return _origins.at(node); }
    // Every body that carries a sprite.
    std::vector<b2Body*> getSpriteBodies() const;

    // Sets the gravity to (0, -getGravityValue), the restitution of the
    // sprites' fixtures, and wakes them.
    void updateGravity();
    // Ties a body to a static anchor by a rope of at most maxLength (metres),
    // pulled after every world step.
    void addRope(b2Body* anchor, b2Body* body, float maxLength);
    const std::vector<GamePhysics::Rope>& getRopes() const { return _ropes; }
    void removeBody(b2Body* body);
    void removeAll();
    void stopAllBodies();
    engine::Vec2 getFirstParticlePosition() const;
    engine::Vec2 getMiddleParticlePosition() const;

    // Hints on the tracing layer (tag 776655).
    void showTilt(float duration);
    void showHandAndFollow(engine::Node* node, bool follow);
    void showHandMovingHorizontal(const engine::Vec2& point);

protected:
    // Where a node's body sits relative to the node: the last point of a
    // line with line ink, else nothing.
    engine::Vec2 lineOffset(engine::Node* node) const;
    engine::Vec2 bodyPointOfNode(engine::Node* node) const { return node->getPosition() + lineOffset(node); }
    // The body back at its sprite (position and rotation), as the given type.
    void placeBodyAtSprite(b2Body* body, b2BodyType type);
    // Runs a sequence on the tracing layer as a hint (tag 776655).
    void runHintSequence(engine::FiniteTimeAction* action);
    // After a wait the tilt hint, after another the hand on the middle sprite.
    void scheduleTiltThenHandHint(float wait, float tiltDuration, float handWait);
    // After a wait the hand on the middle sprite, following it.
    void scheduleHandHint(float wait);
    // After a wait the hand swinging from the centre of the screen.
    void scheduleHorizontalHandHint(float wait);

    TracingLayer* _layer = nullptr;
    std::unique_ptr<b2World> _world;
    b2Body* _groundBody = nullptr;
    engine::Node* _middleSprite = nullptr;
    engine::EventListenerCustom* _orientationListener = nullptr;
    engine::Map<engine::Node*, CVVec2Ref*> _origins;
    // Mouse joints of the default drag, by touch id.
    engine::Map<int, B2MouseJointRef*> _touchJoints;
    engine::Vector<engine::Node*> _bodyNodes;
    std::vector<GamePhysics::Rope> _ropes;
    bool _quit = false;
    bool _waitingForGravity = true;
    bool _neverTouched = true;
    bool _neverTilted = true;
    bool _lineInk = false;
    int _skipCounter = 0;
    int _orientation = 0;
    double _startTime = 0.0;
    double _referenceTiltX = -100.0;
    double _referenceTiltY = -100.0;

private:
    void chooseNode(engine::Node* node, bool pastMiddle);
    b2Body* createBodyForNode(engine::Node* node);
    // Puts a body that left the screen back 20 px inside; true when moved.
    bool keepInsideScreen(b2Body* body, const GamePhysics::ScreenBounds& bounds);
    // One pull of every rope per position iteration.
    void pullRopes();
    // Stops the hints and timed work on the layer.
    void stopLayerWork();
};
