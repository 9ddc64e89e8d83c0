/*
 * Checks what nodes take from their tree: drawing order, transforms, displayed opacity and colour,
 * and timers and actions that run only while the node is in a running scene. Conversions, cascades
 * and a direct visit work on trees without a scene; tests of timers and actions use runScene, then
 * advance, which steps at 60 frames a second. Points in node space count from the lower left
 * corner of the content, those of the AR conversions from the anchor.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "SceneTestSupport.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/LogCapture.h"
#include "engine/events/Touch.h"

using namespace engine;

namespace {

TEST_F(SceneTest, ChildrenAreDrawnByZOrderThenOrderOfArrival) {
    NodeProbe* parent = NodeProbe::create("P", &log);
    parent->logDraws(true);
    NodeProbe* child[5];
    const char* names[] = {"a", "b", "c", "d", "e"};
    // The children below 0, b and e, are drawn before the parent itself, the others after it.
    const int z[] = {0, -1, 0, 1, -1};
    for (int i = 0; i < 5; ++i) {
        child[i] = NodeProbe::create(names[i], &log);
        child[i]->logDraws(true);
        parent->addChild(child[i], z[i]);
    }
    auto drawOrder = [&] {
        // Clearing first and returning a copy keeps each result to a single visit.
        log.clear();
        parent->visit(nullptr, Mat4::IDENTITY, 0);
        return log;
    };
    EXPECT_EQ(drawOrder(), (Log{"b", "e", "P", "a", "c", "d"}));
    parent->reorderChild(child[0], 0);  // behind the other z 0 child now
    EXPECT_EQ(drawOrder(), (Log{"b", "e", "P", "c", "a", "d"}));
    child[3]->setLocalZOrder(-2);
    EXPECT_EQ(drawOrder(), (Log{"d", "b", "e", "P", "c", "a"}));
    child[2]->setVisible(false);
    EXPECT_EQ(drawOrder(), (Log{"d", "b", "e", "P", "a"}));
}

struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX, scaleY;
    float rotation;
    bool ignoreAnchor;
    // A point in the node's own space, and below it the place where it lands while the node has no
    // parent.
    Vec2 local;
    Vec2 world;
};

// GoogleTest calls this to show a failing case by its name instead of its raw bytes.
void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }

class Transforms : public SceneTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(Transforms, ConvertBetweenNodeAndWorldSpace) {
    const TransformCase& c = GetParam();
    Node* node = Node::create();
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);

    Vec2 world = node->convertToWorldSpace(c.local);
    EXPECT_NEAR(world.x, c.world.x, 1e-3f);
    EXPECT_NEAR(world.y, c.world.y, 1e-3f);
    Vec2 back = node->convertToNodeSpace(c.world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3f);
    EXPECT_NEAR(back.y, c.local.y, 1e-3f);
    // Measured from the anchor: in rotation_is_clockwise x is 50 - 50 * 0.5 = 25. The anchor is
    // subtracted even where the position ignores it: the last case gives 0 - 20 * 0.5 = -10.
    Vec2 ar = node->convertToNodeSpaceAR(c.world);
    EXPECT_NEAR(ar.x, c.local.x - c.size.width * c.anchor.x, 1e-3f);
    Vec2 fromAr = node->convertToWorldSpaceAR(ar);
    EXPECT_NEAR(fromAr.x, c.world.x, 1e-3f);
    EXPECT_NEAR(fromAr.y, c.world.y, 1e-3f);

    // The same node under a parent scaled 2 and moved by (100, 0).
    Node* parent = Node::create();
    parent->setPosition(Vec2(100, 0));
    parent->setScale(2.0f);
    // The node has already been converted without a parent, so a transform kept from then would
    // give the old result. In position_only the point (110, 55) becomes (100 + 2 * 110, 2 * 55) =
    // (320, 110).
    parent->addChild(node);
    Vec2 nested = node->convertToWorldSpace(c.local);
    EXPECT_NEAR(nested.x, 100.0f + 2.0f * c.world.x, 1e-3f);
    EXPECT_NEAR(nested.y, 2.0f * c.world.y, 1e-3f);
}

// Expected points come from subtracting the anchor, scaling, rotating, then adding the position.
// In rotation_is_clockwise (50, 20) less (25, 10) is (25, 10), a clockwise quarter turn makes it
// (10, -25), and adding (100, 100) gives (110, 75). In scale_then_rotation (1, 0) grows to (2, 0)
// and turns to (0, 2); rotating first would give (0, 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, Transforms,
    ::testing::Values(
        TransformCase{"position_only", {100, 50}, {0, 0}, {40, 20}, 1, 1, 0, false, {10, 5}, {110, 55}},
        TransformCase{"anchor_middle", {100, 50}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, false, {0, 0}, {80, 40}},
        TransformCase{"rotation_is_clockwise", {100, 100}, {0.5f, 0.5f}, {50, 20}, 1, 1, 90, false, {50, 20},
                      {110, 75}},
        TransformCase{"negative_scale_mirrors", {0, 0}, {0.5f, 0.5f}, {10, 10}, 2, -1, 0, false, {10, 10}, {10, -5}},
        TransformCase{"scale_then_rotation", {0, 0}, {0, 0}, {10, 10}, 2, 1, -90, false, {1, 0}, {0, 2}},
        TransformCase{"ignored_anchor_places_the_corner", {10, 10}, {0.5f, 0.5f}, {20, 20}, 1, 1, 0, true, {0, 0},
                      {10, 10}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return info.param.name; });

TEST_F(SceneTest, BoundingBoxIsTheHullInTheParentSpace) {
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(Vec2(100, 100));
    EXPECT_EQ(node->getBoundingBox(), Rect(80, 90, 40, 20));
    node->setRotation(90.0f);
    // The half sizes 20 and 10 change places around (100, 100), which puts the corner at (90, 80).
    // The tolerance covers the rounding of sine and cosine.
    Rect turned = node->getBoundingBox();
    EXPECT_NEAR(turned.origin.x, 90.0f, 1e-3f);
    EXPECT_NEAR(turned.origin.y, 80.0f, 1e-3f);
    EXPECT_NEAR(turned.size.width, 20.0f, 1e-3f);
    EXPECT_NEAR(turned.size.height, 40.0f, 1e-3f);
    node->setRotation(0.0f);
    // Mirroring leaves the width positive: 40 * 2 = 80, centred on 100, so the box starts at x 60.
    node->setScale(-2.0f, 1.0f);
    EXPECT_EQ(node->getBoundingBox(), Rect(60, 90, 80, 20));
}

TEST_F(SceneTest, TouchesConvertToNodeSpace) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 100));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(Vec2(200, 200));
    RefPtr<Touch> touch(createWith<Touch>([](Touch*) { return true; }));
    // The node's corner is at (150, 150) and its anchor at (200, 200), hence (60, 40) and (10,
    // -10) below.
    touch->setTouchInfo(1, 210, 190);
    EXPECT_EQ(node->convertTouchToNodeSpace(touch.get()), Vec2(60, 40));
    EXPECT_EQ(node->convertTouchToNodeSpaceAR(touch.get()), Vec2(10, -10));
}

TEST_F(SceneTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
    // Opacities multiply down the tree: 128 * 128 / 255 is about 64, and the grandchild's own 255
    // changes nothing.
    child->setOpacity(128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    // A child added later takes the cascade at once.
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // its own again

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 128, 0));
    child->setColor(Color3B(128, 255, 255));
    // Channels multiply separately: 128 * 255 / 255 = 128, 255 * 128 / 255 = 128, 255 * 0 = 0. The
    // child's own colour stays as set.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(child->getColor(), Color3B(128, 255, 255));
}

TEST_F(SceneTest, TreeLookupsAndRemovalByTagAndName) {
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a, 3, 11);
    scene->addChild(b, 0, "bee");
    EXPECT_EQ(scene->getChildByTag(11), a);
    EXPECT_EQ(a->getLocalZOrder(), 3);
    EXPECT_EQ(scene->getChildByName("bee"), b);
    EXPECT_EQ(b->getScene(), scene);
    EXPECT_TRUE(a->isRunning());

    {
        LogCapture capture;
        scene->addChild(a);  // already has a parent
        b->addChild(scene);  // would make a cycle
        // One line for each refused call; neither changes the tree, so the scene still has two
        // children.
        EXPECT_EQ(capture.lines().size(), 2u);
    }
    EXPECT_EQ(scene->getChildrenCount(), 2u);

    // A reference of the test's own, so that a can still be examined after the scene lets go of
    // it.
    RefPtr<Node> keep(a);
    scene->removeChildByTag(11);
    EXPECT_EQ(scene->getChildByTag(11), nullptr);
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(a->getParent(), nullptr);
    scene->removeChildByTag(12345);  // absent: nothing happens
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SceneTest, CleanupStopsActionsAndTimersWhileARemovalWithoutItPausesThem) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    // An interval of 0 fires in each frame, so 0.25 s gives 15 ticks.
    node->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    advance(0.25);
    EXPECT_EQ(ticks, 15);

    // Frames run while the node has no parent, so something else has to keep it alive.
    RefPtr<Node> keep(node);
    node->removeFromParentAndCleanup(false);
    advance(0.25);
    EXPECT_EQ(ticks, 15);  // paused while out of the scene
    scene->addChild(node);
    advance(0.25);
    EXPECT_EQ(ticks, 30);
    // The action ran for 0.25 s twice out of 1 s, which is half of 60; the time outside the scene
    // didn't count.
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);

    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("tick"));
    // Adding the node again doesn't bring back what the cleanup removed.
    scene->addChild(node);
    advance(0.25);
    EXPECT_EQ(ticks, 30);
}

class Ticker : public Node {
public:
    static Ticker* create() { return createDefault<Ticker>(); }
    void tick(float dt) {
        ++ticks;
        lastDt = dt;
    }
    void once(float) {
        ++onces;
        // Removes the timer from inside its own callback, so the scheduler has to cope with that
        // while firing it.
        unschedule(&Ticker::once);
    }
    int ticks = 0;
    int onces = 0;
    float lastDt = 0.0f;
};

TEST_F(SceneTest, MemberFunctionTimersAreKeyedByTheirFunction) {
    Scene* scene = runScene();
    Ticker* ticker = Ticker::create();
    scene->addChild(ticker);
    ticker->schedule(&Ticker::tick, 0.1f);
    ticker->scheduleOnce(&Ticker::once, 0.05f);
    EXPECT_TRUE(ticker->isScheduled(&Ticker::tick));
    EXPECT_TRUE(ticker->isScheduled(&Ticker::once));
    // The same function is the same key, so the timer is changed and not doubled: 1.0 / 0.2 = 5
    // calls, where two timers would make 15.
    ticker->schedule(&Ticker::tick, 0.2f);  // replaces the interval
    advance(1.0);
    EXPECT_EQ(ticker->ticks, 5);
    // The callback gets the time since its last call, not the length of one frame.
    EXPECT_FLOAT_EQ(ticker->lastDt, 0.2f);
    EXPECT_EQ(ticker->onces, 1);
    EXPECT_FALSE(ticker->isScheduled(&Ticker::once));
    ticker->unschedule(&Ticker::tick);
    advance(1.0);
    EXPECT_EQ(ticker->ticks, 5);
}

}  // namespace
