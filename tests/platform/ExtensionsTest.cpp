/*
 * Exercises the project's additions to the engine: actions that follow a node or move it step by
 * step, drawing nodes, a vector graphics owner, and small reference-counted boxes. Tests that
 * depend on time or drawing put nodes into a running scene and drive the director by hand, with
 * step for one frame and advance for a stretch of time. The others work on the objects directly.
 * Objects made by create belong to the autorelease pool, so a test that looks at lifetimes has to
 * retain what it keeps.
 */
#include "ScreenFixture.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/LogCapture.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/CVDrawNode.h"
#include "platform/CVDrawTextureNode.h"
#include "platform/CVFollow.h"
#include "platform/CVMoveByInc.h"
#include "platform/CVNanoVg.h"
#include "platform/CVValueRef.h"
#include "platform/CVVec2Ref.h"
#include "platform/CVVectorSprite.h"

namespace {

using engine::Vec2;

class ExtensionsTest : public ScreenTest {
protected:
    // The step of zero time lets the director take up the new scene without moving any action
    // forward.
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->step(0.0);
        return scene;
    }
    static void expectAt(engine::Node* node, float x, float y) {
        EXPECT_NEAR(node->getPositionX(), x, 1e-3f);
        EXPECT_NEAR(node->getPositionY(), y, 1e-3f);
    }
};

// The follower is put at the leader's position plus the offset: 500 + 10 and 400 + 20. The 50 x 50
// boundary is stored but does not limit the position.
TEST_F(ExtensionsTest, FollowKeepsTheOffsetWithoutBoundaryUntilTheFollowedNodeLeaves) {
    engine::Scene* scene = runScene();
    engine::Node* leader = engine::Node::create();
    engine::Node* follower = engine::Node::create();
    scene->addChild(leader);
    scene->addChild(follower);
    CVFollow* follow = CVFollow::createWithOffset(leader, 10, 20, engine::Rect(0, 0, 50, 50));
    ASSERT_NE(follow, nullptr);
    follower->runAction(follow);

    leader->setPosition(500, 400);  // far outside the boundary
    director()->step(1.0 / 60);
    expectAt(follower, 510, 420);
    leader->runAction(engine::MoveBy::create(1.0f, Vec2(100, 0)));
    advance(1.0);
    director()->step(1.0 / 60);  // the follower may have stepped before the leader's last move
    expectAt(follower, 610, 420);

    // Once the leader has left the scene the action counts as done, and the next step takes it off
    // the follower.
    leader->removeFromParent();
    director()->step(1.0 / 60);
    EXPECT_EQ(follower->getNumberOfRunningActions(), 0u);
}

// The factory gives back null, so callers that may have no target must check before they run the
// action.
TEST_F(ExtensionsTest, FollowOfNoNodeIsRefusedAndLogged) {
    engine::LogCapture log;
    EXPECT_EQ(CVFollow::create(nullptr), nullptr);
    EXPECT_TRUE(log.contains("Follow::initWithTarget error: followedNode is nullptr!"));
}

// Reversing a follow has no opposite motion: it yields the same offset (3, 4), not its negative.
// The boundary is copied as well, even though following ignores it.
TEST_F(ExtensionsTest, FollowCloneAndReverseKeepOffsetAndBoundary) {
    engine::Node* leader = engine::Node::create();
    CVFollow* follow = CVFollow::createWithOffset(leader, 3, 4, engine::Rect(1, 2, 5, 6));
    for (CVFollow* copy : {follow->clone(), follow->reverse()}) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getFollowedNode(), leader);
        EXPECT_EQ(copy->getOffset(), Vec2(3, 4));
        EXPECT_EQ(copy->getBoundary().size, engine::Size(5, 6));
    }
}

// Both moves run on one node at the same time, and each adds only its own share per step. After
// 1.2 seconds, past both durations, the node is at 10 + 100 and 10 + 50.
TEST_F(ExtensionsTest, MoveByIncAddsToOtherMotions) {
    engine::Scene* scene = runScene();
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    node->setPosition(10, 10);
    node->runAction(CVMoveByInc::create(1.0f, Vec2(100, 0)));
    node->runAction(CVMoveByInc::create(0.5f, Vec2(0, 50)));
    advance(1.2);
    expectAt(node, 110, 60);

    CVMoveByInc* move = CVMoveByInc::create(0.5f, Vec2(-20, 0));
    // This action has no reverse; a sequence built from the result would hold a null.
    EXPECT_EQ(move->reverse(), nullptr);
    CVMoveByInc* copy = move->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);
    node->runAction(copy);
    node->setPositionY(0);  // moved by hand after the start: kept, where a MoveBy would undo it
    advance(0.6);
    // The clone moves x by -20 from 110, and y stays at the 0 set by hand.
    expectAt(node, 90, 0);
}

TEST_F(ExtensionsTest, DrawNodeRemembersWhereItDrewLast) {
    CVDrawNode* node = CVDrawNode::create();
    ASSERT_NE(node, nullptr);
    EXPECT_FLOAT_EQ(node->getLineWidth(), 2.0f);
    EXPECT_EQ(node->getLastPos(), Vec2::ZERO);
    node->drawSegment(Vec2(0, 0), Vec2(10, 20), 2, engine::Color4F::RED);
    // A segment records its midpoint, not its end: halfway from (0, 0) to (10, 20) is (5, 10).
    EXPECT_EQ(node->getLastPos(), Vec2(5, 10));
    const Vec2 square[] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    node->drawPolygon(square, 4, engine::Color4F::RED, 1, engine::Color4F::BLUE);
    // A polygon leaves the remembered position alone, while a dot stores its centre.
    EXPECT_EQ(node->getLastPos(), Vec2(5, 10));
    node->drawDot(Vec2(7, 8), 3, engine::Color4F::GREEN);
    EXPECT_EQ(node->getLastPos(), Vec2(7, 8));
}

// Drawing into the node marks it dirty, and the next frame renders the texture and clears the
// mark. The node must be in the running scene for step to draw it.
TEST_F(ExtensionsTest, DrawTextureNodeRedrawsOnlyAfterAChange) {
    engine::Scene* scene = runScene();
    CVDrawTextureNode* node = CVDrawTextureNode::create();
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isReady());
    // Without a given size the node takes the visible area, and its texture is as wide in pixels.
    EXPECT_EQ(node->getContentSize(), device()->getWinSize());
    ASSERT_NE(node->getRenderTexture(), nullptr);
    EXPECT_EQ(node->getRenderTexture()->getPixelsWide(), 1024);
    EXPECT_EQ(node->getChildByTag(CVDrawTextureNode::kDrawNodeTag), node->getDrawNode());
    scene->addChild(node);

    director()->step(1.0 / 60);  // the first draw renders the texture
    EXPECT_FALSE(node->isDirty());
    node->drawSegment(Vec2(0, 0), Vec2(10, 10), 2, engine::Color4F::RED);
    EXPECT_TRUE(node->isDirty());
    director()->step(1.0 / 60);
    EXPECT_FALSE(node->isDirty());
    node->clear();  // clearing alone does not redraw the texture
    EXPECT_FALSE(node->isDirty());
    // The vertices are gone at once, although no redraw has been asked for.
    EXPECT_EQ(node->getDrawNode()->getVertexCount(), 0u);

    node->setMyOpacity(128.9f);
    // The float is cut to a whole number, not rounded, so 128.9 becomes 128.
    EXPECT_EQ(node->getRenderTexture()->getSprite()->getOpacity(), 128);
}

// Fractions of a pixel are cut off: 300.7 gives 300 and 200.2 gives 200.
TEST_F(ExtensionsTest, DrawTextureNodeOfAGivenSize) {
    CVDrawTextureNode* node = CVDrawTextureNode::createWithWidthAndHeight(300.7f, 200.2f);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getRenderTexture()->getPixelsWide(), 300);
    EXPECT_EQ(node->getRenderTexture()->getPixelsHigh(), 200);
}

// Creation succeeds even without a context, so a caller must check the context and not just the
// owner.
TEST_F(ExtensionsTest, NanoVgWithoutAGLContextHasNoContext) {
    engine::LogCapture quiet;
    CVNanoVg* owner = CVNanoVg::create();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->getNvgContext(), nullptr);
}

// A box keeps one kind of number. The other getter returns 0 and does not convert, so 7 stored as
// an integer reads as 0.0 as a float.
TEST_F(ExtensionsTest, BoxedValues) {
    CVValueRef* i = CVValueRef::createWithInt(7);
    EXPECT_EQ(i->getIntValue(), 7);
    EXPECT_FLOAT_EQ(i->getFloatValue(), 0.0f);
    CVValueRef* f = CVValueRef::createWithFloat(2.5f);
    EXPECT_EQ(f->getIntValue(), 0);
    EXPECT_FLOAT_EQ(f->getFloatValue(), 2.5f);
    EXPECT_EQ(CVVec2Ref::create(Vec2(3, 4))->getPoint(), Vec2(3, 4));
}

TEST_F(ExtensionsTest, VectorSpriteHoldsItsSpritesUntilReplacedOrDestroyed) {
    engine::Sprite* a = engine::Sprite::create();
    engine::Sprite* b = engine::Sprite::create();
    a->retain();
    b->retain();
    // Emptying the pool drops the references from create, which leaves exactly the test's own on
    // each sprite and makes the counts below exact.
    engine::AutoreleasePool::getInstance()->clear();
    engine::Vector<engine::Sprite*> first;
    first.pushBack(a);
    engine::Vector<engine::Sprite*> second;
    second.pushBack(b);

    CVVectorSprite* list = CVVectorSprite::create(first);
    // The list came from create too, so without this the later emptying of the pool would destroy
    // it early.
    list->retain();
    first.clear();
    EXPECT_EQ(a->getReferenceCount(), 2u);  // the test's and the list's
    list->init(second);
    // init lets go of the old sprites before or while it takes the new ones; only the test still
    // holds a.
    EXPECT_EQ(a->getReferenceCount(), 1u);
    ASSERT_EQ(list->getSprites().size(), 1u);
    EXPECT_EQ(list->getSprites().at(0), b);
    // The three holders are the test, the vector second and the list.
    EXPECT_EQ(b->getReferenceCount(), 3u);
    engine::AutoreleasePool::getInstance()->clear();
    list->release();  // destroyed: its sprites are released
    // The test and second remain. After the last release below, second holds b until it goes out
    // of scope.
    EXPECT_EQ(b->getReferenceCount(), 2u);
    a->release();
    b->release();
}

}  // namespace
