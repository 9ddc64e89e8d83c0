// The physics base: choosing the sprites, the bodies, the frame step, tilt,
// the area query and quitting.
#include <cmath>

#include "GamesFixture.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/platform/Device.h"
#include "games/AbstractBox2DSuccessGame.h"
#include "games/Box2DSuccessGame5.h"
#include "games/QueryCallback.h"
#include "games/SuccessGameFactory.h"
#include "model/TracingModel.h"

namespace {

using Base = AbstractBox2DSuccessGame;

// The base with gravity held back for a second.
class DelayedGravityGame : public AbstractBox2DSuccessGame {
public:
    // Long enough for a test to send one sample inside the delay and another after it.
    float getTimeBeforeActiveGravity() override { return 1.0f; }
};

class PhysicsBaseTest : public GamesTest {
protected:
    // Shows a layer without ink, for tests that place their own nodes. The step of 0 s runs a
    // frame of the new scene without moving the clock. `layer` is replaced, so a test that loops
    // over it calls resetScene() between rounds.
    FakeTracingLayer* emptyLayer() {
        engine::Scene* scene = engine::Scene::create();
        layer = FakeTracingLayer::create();
        scene->addChild(layer);
        director()->runWithScene(scene);
        director()->step(0.0);
        return layer;
    }
    // The game is made but not started: its world can be read already, while tests that need
    // sprite bodies call start() or play() themselves. keep() holds it until resetScene().
    template <class Game = Base>
    Game* makeGame() {
        return keep(Base::createWithTracingLayer<Game>(layer));
    }
    // Searches the sprite bodies one by one; null when the node was given no body or its body has
    // been removed.
    b2Body* bodyOf(Base* game, engine::Node* node) {
        for (b2Body* body : game->getSpriteBodies()) {
            if (GamePhysics::nodeOf(body) == node) return body;
        }
        return nullptr;
    }
};

TEST_F(PhysicsBaseTest, ThousandInkNodesAreThinnedEvenlyToTheCap) {
    // All at one point, as the choice goes by the order in the ink list.
    emptyLayer()->placeSprites(std::vector<engine::Vec2>(1000, engine::Vec2(500, 400)));
    Base* game = makeGame();
    game->start();

    ASSERT_EQ(game->getBodyNodes().size(), 360u);
    // 1000 / 360 is about 2.78, and i times that, rounded down, gives these indexes: 2.78 to 2,
    // 5.56 to 5, 8.33 to 8, 11.1 to 11.
    const std::vector<size_t> firstChosen = {0, 2, 5, 8, 11, 13, 16};
    for (size_t i = 0; i < firstChosen.size(); ++i) {
        EXPECT_EQ(game->getBodyNodes().at(i), layer->ink.at(firstChosen[i])) << i;
    }
    // The skipped nodes between chosen ones leave the scene.
    EXPECT_EQ(layer->ink.at(1)->getParent(), nullptr);
    EXPECT_EQ(layer->ink.at(3)->getParent(), nullptr);
    EXPECT_EQ(layer->ink.at(5)->getParent(), layer);
    size_t onScreen = 0;
    for (engine::Node* node : layer->ink) onScreen += node->getParent() ? 1 : 0;
    EXPECT_EQ(onScreen, 360u);
    // The middle sprite is the first chosen past half of the ink.
    ASSERT_NE(game->getMiddleSprite(), nullptr);
    // Chosen node 180 is ink 500, which is exactly half and so not past it; chosen node 181 is ink
    // 502.
    EXPECT_EQ(game->getMiddleSprite(), game->getBodyNodes().at(181));
}

TEST_F(PhysicsBaseTest, FewerNodesThanTheCapAllGetABody) {
    emptyLayer()->placeSprites(std::vector<engine::Vec2>(12, engine::Vec2(500, 400)));
    Base* game = makeGame();
    game->start();
    EXPECT_EQ(game->getBodyNodes().size(), 12u);
    EXPECT_EQ(game->getSpriteBodies().size(), 12u);
    for (engine::Node* node : layer->ink) EXPECT_NE(game->getOrigin(node), nullptr);
}

TEST_F(PhysicsBaseTest, BodyCapFollowsTheWordLength) {
    emptyLayer();
    struct Case {
        bool words;
        int letters;
        int base;
        int weightless;
    };
    // The word figures fit 200 plus 60 a letter, with 0 letters counted as one and 600 as the
    // ceiling: 6 letters give 560, and 7 would give 620. The weightless cap is 0.6 of the other,
    // as in 360 x 0.6 = 216.
    const Case cases[] = {{false, 1, 360, 216}, {true, 0, 260, 156}, {true, 1, 260, 156},
                          {true, 6, 560, 336},  {true, 7, 600, 360}, {true, 12, 600, 360}};
    for (const Case& c : cases) {
        TracingModel::shared()->setCurrentViewType(c.words ? PX_ViewType_Words : PX_ViewType_Lower);
        TracingModel::shared()->wordLetterCount = c.letters;
        EXPECT_EQ(makeGame()->getMaxBodies(), c.base) << c.letters;
        EXPECT_EQ(makeGame<Box2DSuccessGame5>()->getMaxBodies(), c.weightless) << c.letters;
    }
}

// The minimum is 30 px, or 50 on a tablet, and the width is compared with it before scaling: 20 is
// below 30 and becomes 30 x 0.5 = 15, although 20 is the larger. A width of 40 passes and is not
// scaled, so its radius is 40 x 0.25 = 10 px.
TEST_F(PhysicsBaseTest, SmallSpritesGetTheMinimumWidthTimesTheSpriteScale) {
    struct Case {
        bool tablet;
        float width;
        float scale;
        float radiusPx;
    };
    // radius = w x 0.5 (circle ratio) x 0.5
    const Case cases[] = {{false, 20, 0.5f, 30 * 0.5f * 0.25f}, {true, 20, 0.5f, 50 * 0.5f * 0.25f},
                          {false, 40, 0.5f, 40 * 0.25f}};
    for (const Case& c : cases) {
        setFrame(1024, 768, c.tablet);
        ASSERT_EQ(device()->isTablet(), c.tablet);
        emptyLayer()->placeSprites({{500, 400}});
        layer->ink.at(0)->setContentSize({c.width, c.width});
        layer->spriteScale = c.scale;
        Base* game = makeGame();
        game->start();
        const b2Shape* shape = game->getSpriteBodies().at(0)->GetFixtureList()->GetShape();
        // The world is in metres of 32 px, so the radius is turned back into pixels; 3.75 px is
        // about 0.117 m.
        EXPECT_NEAR(shape->m_radius * 32.0f, c.radiusPx, 1e-4) << c.width << " tablet " << c.tablet;
        resetScene();
    }
}

TEST_F(PhysicsBaseTest, BodiesAreCircleBodiesAtTheSprites) {
    emptyLayer()->placeSprites({{320, 480}});
    Base* game = makeGame();
    game->start();
    b2Body* body = game->getSpriteBodies().at(0);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    // 320 px / 32 = 10 m, and 480 px / 32 = 15 m.
    EXPECT_FLOAT_EQ(body->GetPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 15.0f);
    // Box2D also sweeps a bullet against other moving bodies, so small fast circles do not jump
    // through each other in one step.
    EXPECT_TRUE(body->IsBullet());
    const b2Fixture* fixture = body->GetFixtureList();
    EXPECT_EQ(fixture->GetShape()->GetType(), b2Shape::e_circle);
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 1);
    // All 16 bits are set, so the mask shuts out no category.
    EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFF);
    EXPECT_FLOAT_EQ(game->getWorld()->GetGravity().y, -80.0f);
}

TEST_F(PhysicsBaseTest, TheFourEdgesFollowTheVisibleScreen) {
    emptyLayer();
    Base* game = makeGame();
    int edges = 0;
    for (b2Body* body = game->getWorld()->GetBodyList(); body; body = body->GetNext()) {
        // The edges belong to a body without a node; a body with one is a sprite.
        if (GamePhysics::nodeOf(body)) continue;
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            // Checked first, because the cast below is valid for an edge shape only.
            ASSERT_EQ(fixture->GetType(), b2Shape::e_edge);
            const auto* edge = static_cast<const b2EdgeShape*>(fixture->GetShape());
            for (const b2Vec2& v : {edge->m_vertex1, edge->m_vertex2}) {
                // 1024 px / 32 = 32 m across, and 768 px / 32 = 24 m up.
                EXPECT_TRUE(v.x == 0.0f || v.x == 32.0f) << v.x;
                EXPECT_TRUE(v.y == 0.0f || v.y == 24.0f) << v.y;
            }
            // Fixtures are counted, not bodies, so it does not matter whether the edges share one
            // body.
            ++edges;
        }
    }
    EXPECT_EQ(edges, 4);
}

TEST_F(PhysicsBaseTest, FramesMoveTheSpritesWithTheirBodies) {
    emptyLayer()->placeSprites({{500, 400}});
    Base* game = makeGame();
    layer->play(game);
    advance(0.5);
    const engine::Vec2 position = layer->ink.at(0)->getPosition();
    EXPECT_LT(position.y, 400.0f);
    const b2Vec2 body = game->getSpriteBodies().at(0)->GetPosition();
    // The node is placed from the body after the step, at 32 px to the metre.
    EXPECT_FLOAT_EQ(position.x, body.x * 32.0f);
    EXPECT_FLOAT_EQ(position.y, body.y * 32.0f);
}

TEST_F(PhysicsBaseTest, LineInkSitsOnItsLastPointAndFollowsTheBody) {
    emptyLayer()->placeLines({{500, 400}, {510, 400}});
    Base* game = makeGame();
    game->start();
    ASSERT_TRUE(game->isLineInk());
    b2Body* body = game->getSpriteBodies().at(0);
    // A segment's last point is its middle.
    EXPECT_FLOAT_EQ(body->GetPosition().x * 32.0f, 505.0f);
    // The body goes to 320 px. The node must then sit near 320 - 505 = -185 in x, because its
    // segment is still drawn around 505.
    body->SetTransform(b2Vec2(10.0f, 10.0f), 0.0f);
    game->updateEngine(1.0f / 60.0f);
    const engine::Vec2 node = layer->ink.at(0)->getPosition();
    // Compared with where the body is now, since gravity has acted on it during the frame.
    EXPECT_NEAR(node.x + 505.0f, body->GetPosition().x * 32.0f, 1e-3);
    EXPECT_NEAR(node.y + 400.0f, body->GetPosition().y * 32.0f, 1e-3);
}

TEST_F(PhysicsBaseTest, ABodyPastAnEdgeComesBack20PxInsideWithItsAngle) {
    emptyLayer()->placeSprites({{500, 400}});
    Base* game = makeGame();
    game->start();
    b2Body* body = game->getSpriteBodies().at(0);
    // With gravity off, and the velocity cleared for each case, the step itself moves nothing and
    // what is measured is the correction alone.
    game->getWorld()->SetGravity(b2Vec2(0, 0));
    struct Case {
        const char* edges;
        b2Vec2 at;  // metres; the screen is 32 x 24 m
        float angle;
        engine::Vec2 back;  // px
    };
    // 40 m is 1280 px, past the right edge at 1024, so x comes back to 1024 - 20 = 1004, while y
    // stays at 12 x 32 = 384. Two edges crossed at once are corrected in the same frame.
    const Case cases[] = {
        {"right", {40.0f, 12.0f}, 0.7f, {1004.0f, 384.0f}},
        {"top", {10.0f, 30.0f}, 0.3f, {320.0f, 748.0f}},
        {"left and bottom", {-3.0f, -3.0f}, 0.2f, {20.0f, 20.0f}},
        {"right and top", {33.0f, 25.0f}, -0.4f, {1004.0f, 748.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edges);
        body->SetTransform(c.at, c.angle);
        body->SetLinearVelocity(b2Vec2(0, 0));
        game->updateEngine(1.0f / 60.0f);
        EXPECT_NEAR(body->GetPosition().x * 32.0f, c.back.x, 1e-3);
        EXPECT_NEAR(body->GetPosition().y * 32.0f, c.back.y, 1e-3);
        EXPECT_NEAR(body->GetAngle(), c.angle, 1e-5);
        EXPECT_NEAR(layer->ink.at(0)->getPosition().x, c.back.x, 1e-3);
        EXPECT_NEAR(layer->ink.at(0)->getPosition().y, c.back.y, 1e-3);
    }
}

// The floor of -0.2 is applied after the flip: at orientation 3, ay 0.3 becomes -0.3, then -0.2,
// and -0.2 x 100 - 80 = -100. An ay of -0.1 flips to 0.1 and gives -70. At orientation 0, -0.9 is
// held at -0.2 as well.
TEST_F(PhysicsBaseTest, TiltBecomesGravity) {
    emptyLayer();
    struct Case {
        int orientation;
        double ax, ay;
        float gravityX, gravityY;
    };
    // gx = -ax, gy = max(ay, -0.2) (orientation 3: both flipped);
    // gravity = (-(gx x 30), gy x 100 - 80)
    const Case cases[] = {
        {0, 0.5, 0.3, 15.0f, -50.0f},
        {0, -0.5, -0.9, -15.0f, -100.0f},
        {3, 0.5, 0.3, -15.0f, -100.0f},
        {3, 0.5, -0.1, -15.0f, -70.0f},
    };
    for (const Case& c : cases) {
        // Set before the game is made, so the game starts in this orientation; the next test
        // covers a change while a game exists.
        device()->orientationChanged(c.orientation);
        Base* game = makeGame();
        director()->step(1.0 / 60.0);
        game->didAccelerate({c.ax, c.ay, -1.0, 0.0});
        EXPECT_NEAR(game->getWorld()->GetGravity().x, c.gravityX, 1e-4) << c.orientation << " " << c.ax;
        EXPECT_NEAR(game->getWorld()->GetGravity().y, c.gravityY, 1e-4) << c.orientation << " " << c.ay;
    }
    device()->orientationChanged(0);
}

TEST_F(PhysicsBaseTest, TheOrientationEventIsHeard) {
    emptyLayer();
    Base* game = makeGame();
    // The game was made before this change. If it missed the event, gravity x would be 0.5 x 30 =
    // 15 and not -15.
    device()->orientationChanged(3);
    director()->getEventDispatcher()->dispatchCustomEvent(Base::kOrientationEvent);
    director()->step(1.0 / 60.0);
    game->didAccelerate({0.5, 0.3, -1.0, 0.0});
    EXPECT_NEAR(game->getWorld()->GetGravity().x, -15.0f, 1e-4);
    device()->orientationChanged(0);
}

TEST_F(PhysicsBaseTest, TheFirstTiltIsTheReferenceOfTellingATilt) {
    emptyLayer();
    Base* game = makeGame();
    director()->step(1.0 / 60.0);
    game->didAccelerate({0.0, 0.0, -1.0, 0.0});
    EXPECT_TRUE(game->isNeverTilted());
    // A difference of 0.05 on each axis is too small to count as a tilt; 0.2 on one axis is
    // enough.
    game->didAccelerate({0.05, 0.05, -1.0, 0.0});
    EXPECT_TRUE(game->isNeverTilted());
    game->didAccelerate({0.2, 0.0, -1.0, 0.0});
    EXPECT_FALSE(game->isNeverTilted());
}

TEST_F(PhysicsBaseTest, ATiltInsideTheGravityDelayChangesNothing) {
    emptyLayer();
    auto* game = makeGame<DelayedGravityGame>();
    // No time has passed, so this falls inside the delay of 1 s.
    game->didAccelerate({0.9, 0.9, -1.0, 0.0});
    EXPECT_FLOAT_EQ(game->getWorld()->GetGravity().x, 0.0f);
    EXPECT_TRUE(game->isNeverTilted());
    advance(1.1);
    // The first sample after the delay becomes the reference: no tilt yet.
    game->didAccelerate({0.9, 0.9, -1.0, 0.0});
    // 0.9 x 30 = 27: gravity follows the sample even though it does not yet count as a tilt.
    EXPECT_NEAR(game->getWorld()->GetGravity().x, 27.0f, 1e-4);
    EXPECT_TRUE(game->isNeverTilted());
}

TEST_F(PhysicsBaseTest, TheAreaQueryReportsSpritesOnlyNeverTheGround) {
    // 40 px and 12 px are 1.25 m and 0.375 m, close to the corner, so one query can meet both
    // edges and the sprite.
    emptyLayer()->placeSprites({{40, 12}});
    Base* game = makeGame();
    game->start();
    // The box around the point overlaps the bottom and left edges and the sprite.
    b2Body* found = QueryCallback::bodyInBox(game->getWorld(), b2Vec2(0.5f, 0.3f), 0.5f);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(GamePhysics::nodeOf(found), layer->ink.at(0));
    // Over the edges only: nothing.
    EXPECT_EQ(QueryCallback::bodyInBox(game->getWorld(), b2Vec2(20.0f, 0.1f), 0.5f), nullptr);
    // An excluded body is passed over.
    VectorB2BodyRef* excluded = VectorB2BodyRef::create();
    excluded->add(found);
    // With the sprite passed over, only the two edges are left in the box, and they are not
    // reported.
    EXPECT_EQ(QueryCallback::bodyInBox(game->getWorld(), b2Vec2(0.5f, 0.3f), 0.5f, excluded), nullptr);
}

TEST_F(PhysicsBaseTest, TheDefaultDragPullsTheBodyWithAMouseJoint) {
    emptyLayer()->placeSprites({{500, 400}});
    Base* game = makeGame();
    // play() rather than start(), because the touches below reach the game through the layer's
    // listeners.
    layer->play(game);
    down(1, 500, 400);
    EXPECT_FALSE(game->isNeverTouched());
    ASSERT_NE(game->getWorld()->GetJointList(), nullptr);
    EXPECT_EQ(game->getWorld()->GetJointList()->GetType(), e_mouseJoint);
    drag(1, {500, 400}, {700, 600}, 1.0);
    // A mouse joint pulls like a soft spring, so the body trails the finger. The extra half second
    // lets it catch up, and the 8 px below allow for what remains.
    advance(0.5);
    EXPECT_NEAR(layer->ink.at(0)->getPosition().x, 700.0f, 8.0f);
    EXPECT_NEAR(layer->ink.at(0)->getPosition().y, 600.0f, 8.0f);
    up(1, 700, 600);
    EXPECT_EQ(game->getWorld()->GetJointList(), nullptr);
}

TEST_F(PhysicsBaseTest, AfterQuitFramesTouchesAndTiltsDoNothing) {
    emptyLayer()->placeSprites({{500, 400}, {520, 400}});
    Base* game = makeGame();
    layer->play(game);
    game->showTilt(3.0f);
    game->showHandAndFollow(layer->ink.at(0), true);
    EXPECT_NE(layer->getChildByTag(Base::kTagHint), nullptr);
    engine::Device::setAccelerometerEnabled(true);
    // The game is quit directly and not through layer->stop(), so the layer's listeners and
    // scheduled update stay connected and the game itself has to ignore them. The layer calls
    // quit() again when it is destroyed, so a second quit must be possible.
    game->quit();

    EXPECT_EQ(layer->getChildByTag(Base::kTagHint), nullptr);
    const std::vector<engine::Vec2> before = inkPositions();
    // The world can still be read after the quit, which lets the later checks compare its gravity
    // and joints.
    const b2Vec2 gravity = game->getWorld()->GetGravity();
    game->updateEngine(0.5f);
    advance(1.0);
    down(1, 500, 400);
    game->didAccelerate({0.9, 0.9, -1.0, 0.0});
    EXPECT_EQ(inkPositions(), before);
    EXPECT_TRUE(game->isNeverTouched());
    EXPECT_EQ(game->getWorld()->GetJointList(), nullptr);
    EXPECT_EQ(game->getWorld()->GetGravity(), gravity);
}

// Each game waits a while before its first hint; a quit before then leaves
// nothing to come.
TEST_F(PhysicsBaseTest, QuitStopsTheHintsStillToCome) {
    // Index 3 is left out, since each game here has to be one built on the physics base.
    for (int index : {0, 1, 2, 4, 5}) {
        SCOPED_TRACE(index);
        emptyLayer()->placeSprites({{500, 400}, {520, 400}});
        auto* game = keep(dynamic_cast<Base*>(createSuccessGameForIndex(index, layer)));
        ASSERT_NE(game, nullptr);
        layer->play(game);
        // A hint still to come is an action on the layer, and a visible one is a child node. Both
        // carry the same tag, so the two are looked up separately.
        ASSERT_NE(layer->getActionByTag(Base::kTagHint), nullptr) << "a hint is pending";
        advance(0.5);
        game->quit();
        EXPECT_EQ(layer->getActionByTag(Base::kTagHint), nullptr);
        // 12 s, checked at every frame: a hint removes itself, so one look at the end could miss
        // it.
        for (int frame = 0; frame < 12 * 60; ++frame) {
            director()->step(1.0 / 60.0);
            ASSERT_EQ(layer->getChildByTag(Base::kTagHint), nullptr) << "frame " << frame;
        }
        resetScene();
    }
}

TEST_F(PhysicsBaseTest, HintsAppearWhileTheChildHasNotActed) {
    emptyLayer()->placeSprites({{500, 400}});
    Base* game = makeGame();
    layer->play(game);
    game->showHandAndFollow(layer->ink.at(0), true);
    game->showHandMovingHorizontal({512, 384});
    game->showTilt(3.0f);
    size_t hints = 0;
    for (engine::Node* child : layer->getChildren()) hints += child->getTag() == Base::kTagHint ? 1 : 0;
    // Three calls put up four nodes, so a single call can add more than one.
    EXPECT_EQ(hints, 4u);
    // Every hint removes itself once played.
    advance(6.0);
    EXPECT_EQ(layer->getChildByTag(Base::kTagHint), nullptr);

    // Read again, because the sprite has fallen during the 6 s and the touch has to land on it.
    const engine::Vec2 sprite = layer->ink.at(0)->getPosition();
    down(1, sprite.x, sprite.y);
    ASSERT_FALSE(game->isNeverTouched());
    game->showHandAndFollow(layer->ink.at(0), true);
    game->showHandMovingHorizontal({512, 384});
    EXPECT_EQ(layer->getChildByTag(Base::kTagHint), nullptr);
}

TEST_F(PhysicsBaseTest, AGameWithoutInkHasNoBodiesAndReportsAllSleeping) {
    emptyLayer();
    Base* game = makeGame();
    // An empty ink list has to get through the start and 30 frames.
    layer->play(game);
    advance(0.5);
    EXPECT_TRUE(game->getSpriteBodies().empty());
    EXPECT_EQ(game->getMiddleSprite(), nullptr);
}

TEST_F(PhysicsBaseTest, ARemovedBodyEndsItsDragAndItsSpriteShrinksAway) {
    emptyLayer()->placeSprites({{500, 400}, {600, 400}});
    Base* game = makeGame();
    layer->play(game);
    down(1, 500, 400);
    ASSERT_NE(game->getWorld()->GetJointList(), nullptr);
    // Box2D destroys a body's joints along with the body, so the game must forget the finger's
    // joint here; otherwise the later move and lift would use a joint that is gone.
    game->removeBody(bodyOf(game, layer->ink.at(0)));
    EXPECT_EQ(game->getWorld()->GetJointList(), nullptr);
    // The body goes at once, but its sprite needs time to leave, so its parent is checked only
    // after half a second.
    EXPECT_EQ(game->getSpriteBodies().size(), 1u);
    // The finger's later moves and lift find no joint.
    move(1, 520, 420);
    up(1, 520, 420);
    advance(0.5);
    EXPECT_EQ(layer->ink.at(0)->getParent(), nullptr);
    EXPECT_EQ(layer->ink.at(1)->getParent(), layer);

    game->removeAll();
    EXPECT_TRUE(game->getSpriteBodies().empty());
    // With no body left, the answer is the middle of the screen: 1024 / 2 and 768 / 2.
    EXPECT_EQ(game->getFirstParticlePosition(), engine::Vec2(512, 384));
}

TEST_F(PhysicsBaseTest, GravityRestitutionAndStopsOfTheBase) {
    emptyLayer()->placeSprites({{500, 400}});
    Base* game = makeGame();
    layer->play(game);
    // Differs from the default on both axes, so that the reset can be seen.
    game->getWorld()->SetGravity(b2Vec2(5, 5));
    game->updateGravity();
    EXPECT_EQ(game->getWorld()->GetGravity(), b2Vec2(0, -80));
    advance(0.2);
    b2Body* body = game->getSpriteBodies().at(0);
    EXPECT_GT(body->GetLinearVelocity().LengthSquared(), 0.0f);
    game->stopAllBodies();
    // Checked before another frame is stepped, as gravity would set the body moving again.
    EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(0, 0));
    // While a body is left, the answer is its sprite's position in pixels.
    EXPECT_EQ(game->getFirstParticlePosition(), layer->ink.at(0)->getPosition());
}

}  // namespace
