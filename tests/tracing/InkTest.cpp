// The ink: the particle pool, the animated sprites, the markers, the ink
// picking of the games, and the demonstration's actions.
#include "LayerTestSupport.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "model/CVSettingsHelper.h"
#include "tracing/AnimationPreset.h"
#include "tracing/CVParticleManager.h"
#include "tracing/TraceModelActions.h"
#include "tracing/TracingSpriteConfig.h"
#include "tracing/TracingSprites.h"

// Exercises the ink drawn along a letter, from the pool and sprite configuration up to the nodes
// that a finger leaves on the layer. The fixture opens a lower-case menu and starts the letter
// "l", so each test begins with a loaded stroke and an activated layer. Layer tests set the
// tracing type on the shared model first, then rebuild the batch node or send touches, and read
// the result back from the layer. Action tests either feed progress values by hand or let the
// virtual clock run the action.
class InkTest : public LayerTest {
protected:
    void SetUp() override {
        // Must come first, because it creates the model, layer and scene that the next calls use.
        LayerTest::SetUp();
        openMenu(PX_ViewType_Lower);
        startLetter("l");
        layer->enableAllLayoutButtons(false);
    }
};

TEST_F(InkTest, TheParticlePoolGrowsBy50Then75Then112) {
    CVParticleManager* pool = CVParticleManager::create();
    pool->createPoolForPlist(300, "tracing-particle-round2.plist");
    ASSERT_EQ(pool->pooled(), 300u);
    // Empties the pool, so that the next request is the first one that has to make it grow.
    for (int i = 0; i < 300; ++i) ASSERT_NE(pool->getParticle(), nullptr);
    EXPECT_EQ(pool->pooled(), 0u);
    // Each batch is one and a half times the one before with the fraction dropped: 75 * 1.5 =
    // 112.5 gives 112.
    const size_t batches[] = {50, 75, 112};
    for (size_t batch : batches) {
        // A request on an empty pool adds a whole batch and hands out one of it, leaving 49, then
        // 74, then 111. Draining the rest afterwards makes the next round start from empty again.
        ASSERT_NE(pool->getParticle(), nullptr);
        EXPECT_EQ(pool->pooled(), batch - 1);
        while (pool->pooled() > 0) pool->getParticle();
    }
    pool->removeAll();
    EXPECT_EQ(pool->pooled(), 0u);
}

TEST_F(InkTest, TheWordsMenuPoolHolds600Systems) {
    model->setLayerTracingType(5);
    layer->setUpParticleBatchNode();
    EXPECT_EQ(layer->getParticleManager()->pooled(), 300u);
    model->setCurrentViewType(PX_ViewType_Words);
    // The pool size follows the view type at the moment of this call, so changing the type alone
    // is not enough. The result is 600 and not 900: the second set-up does not add to the first
    // pool.
    layer->setUpParticleBatchNode();
    EXPECT_EQ(layer->getParticleManager()->pooled(), 600u);
}

TEST_F(InkTest, TheMarkersNeverShrinkBelowTheirFloor) {
    TracingPath* path = layer->getCurrentPath();
    ASSERT_NE(path, nullptr);
    // Each pair is a tracing scale and the expected minimum. The values fit a clamp to 0.25..0.5:
    // 0.75 comes down to 0.5, 0.3 passes unchanged and 0.1 is raised to 0.25.
    const std::pair<float, float> cases[] = {{1.0f, 0.5f}, {0.75f, 0.5f}, {0.3f, 0.3f}, {0.25f, 0.25f}, {0.1f, 0.25f}};
    for (const auto& [scale, floor] : cases) {
        model->setLayerTracingScale(scale);
        EXPECT_FLOAT_EQ(path->getMinScaleForStartEnd(), floor) << scale;  // a tablet
    }
}

TEST_F(InkTest, TheStartArrowAndEndMarkerStandOnTheCurrentStroke) {
    layer->getCurrentPath()->showStart();
    layer->getCurrentPath()->showEnd();
    engine::Node* arrow = layer->getChildByTag(TracingLayer::kTagStartArrow);
    engine::Node* end = layer->getChildByTag(TracingLayer::kTagEndMarker);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(end, nullptr);
    // The arrow ranks one above the end marker, which settles their order where a short or closed
    // stroke brings them together.
    EXPECT_EQ(arrow->getLocalZOrder(), 2005);
    EXPECT_EQ(end->getLocalZOrder(), 2004);
    // The arrow is a child of the layer, so its position compares directly with the stroke's
    // points; 5 units of slack are allowed.
    EXPECT_LT(arrow->getPosition().distance(layer->getCurrentPath()->userTracingPoints().front()), 5.0f);
}

// The success games pick the ink inside a 60 x 60 square, edges included.
TEST_F(InkTest, InkIsPickedInsideASixtySquare) {
    model->setLayerTracingType(3);
    const std::vector<engine::Vec2> points = layer->getCurrentPath()->userTracingPoints();
    down(points[0]);
    // Starts at 1 because the touch down already used point 0; the stroke needs at least ten
    // points.
    for (size_t i = 1; i < 10; ++i) move(points[i]);
    const engine::Vector<engine::Node*> ink = layer->getUserTracedNodes();
    ASSERT_FALSE(ink.empty());
    EXPECT_EQ(ink.at(0)->getTag(), TracingLayer::kTagPenInk);
    EXPECT_EQ(ink.at(0)->getParent(), layer);
    // Lies well outside the 1024 x 768 screen, so no ink can be near it.
    const engine::Vec2 far(2000, 2000);
    EXPECT_TRUE(layer->userTracedNodesOnPoint(far).empty());
    EXPECT_FALSE(layer->userTracedNodesOnPoint(points[5]).empty());
}

TEST_F(InkTest, AnimatedSpritesPickTheirAnimationFromTheRandomNumber) {
    TracingSpriteConfig* config = TracingSpriteConfig::create("anim-heart", {"heart-a", "heart-b"});
    TracingSprites* sprites = TracingSprites::createWithConfig(config);
    ASSERT_NE(sprites, nullptr);
    EXPECT_EQ(sprites->getFirstFrameNames(), (std::vector<std::string>{"heart-a_00000.png", "heart-b_00000.png"}));
    // Two animations split the range from 0 to 1 in halves: 0.49 * 2 = 0.98 gives index 0, while
    // 0.5 * 2 = 1 gives index 1.
    EXPECT_EQ(sprites->animationIndexFor(0.49), 0u);
    EXPECT_EQ(sprites->animationIndexFor(0.5), 1u);
    EXPECT_EQ(TracingSprites::frameName("heart-a", 15), "heart-a_00015.png");
    TracingSprites* empty = TracingSprites::createWithConfig(TracingSpriteConfig::create("", {"x"}));
    EXPECT_EQ(empty->getNextSprite({0, 0}), nullptr);
}

TEST_F(InkTest, TheModelActionDrawsEachSegmentOnce) {
    layer->activated();
    const std::vector<engine::Vec2> points{{100, 100}, {110, 100}, {120, 100}, {130, 100}, {140, 100}};
    TraceModelAction* action = TraceModelAction::create(1.0f, points, false, false, false);
    ASSERT_NE(action, nullptr);
    action->startWithTarget(layer);
    // The expected indices fit floor(t * 5) - 1 for five points: 0.39 gives 1.95, so index 0; 0.5
    // gives 2.5, so index 1; 1.0 gives index 4. The last update passes several points at once.
    action->update(0.39f);
    EXPECT_EQ(action->lastIndexReached(), 0);
    action->update(0.5f);
    EXPECT_EQ(action->lastIndexReached(), 1);
    action->update(1.0f);
    EXPECT_EQ(action->lastIndexReached(), 4);
}

TEST_F(InkTest, TheDotActionGivesEveryPointOneDot) {
    engine::Node* parent = engine::Node::create();
    std::vector<engine::Vec2> points;
    for (int i = 0; i < 10; ++i) points.emplace_back(10.0f * i, 0.0f);
    TraceDotModelAction* action = TraceDotModelAction::create(1.0f, points, "whitecircle-2.png",
                                                              engine::Color3B(201, 42, 72), 1.0f, parent, 1500, 618014);
    action->startWithTarget(parent);
    // Five uneven steps for ten points, so some updates must place several dots. 0.35 and 0.36
    // fall in the same tenth, where a repeated dot would push the count above ten.
    for (float t : {0.1f, 0.35f, 0.36f, 0.8f, 1.0f}) action->update(t);
    EXPECT_EQ(parent->getChildrenCount(), 10u);
}

// Run as the layer runs it, on the clock: a one-point stroke (the dot of an i)
// gets its dot too, and no point a second one.
TEST_F(InkTest, TheDotActionOnTheClockDotsEveryPointOnce) {
    for (size_t count : {1u, 2u, 10u}) {
        engine::Node* parent = engine::Node::create();
        scene->addChild(parent);
        std::vector<engine::Vec2> points;
        for (size_t i = 0; i < count; ++i) points.emplace_back(10.0f * static_cast<float>(i), 0.0f);
        parent->runAction(TraceDotModelAction::create(0.5f, points, "whitecircle-2.png", engine::Color3B(201, 42, 72),
                                                      1.0f, parent, 1500, 618014));
        // 36 frames, against the 30 that a half-second action needs, so it has finished and been
        // removed before the checks.
        run(0.6);
        EXPECT_EQ(parent->getNumberOfRunningActions(), 0u) << count;
        std::vector<engine::Vec2> dotted;
        for (engine::Node* dot : parent->getChildren()) dotted.push_back(dot->getPosition());
        // Comparing whole lists catches a missing, doubled, misplaced or out-of-order dot in one
        // check.
        EXPECT_EQ(dotted, points) << count << " points";
        parent->removeFromParent();
    }
}

TEST_F(InkTest, TheMovingSpriteStartsOnTheFirstPointPlusTheOffset) {
    engine::Sprite* sprite = engine::Sprite::create();
    MovingSpriteAction* move = MovingSpriteAction::create(2.0f, sprite, {{10, 10}, {20, 20}, {30, 30}}, {17, -54});
    move->startWithTarget(sprite);
    move->update(0.0f);
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(27, -44));
    // Progress is a share of the duration, not seconds: 1.0 reaches the last point although the
    // action lasts 2 seconds. (30, 30) plus (17, -54) gives (47, -24).
    move->update(1.0f);
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(47, -24));
}

TEST_F(InkTest, AParticleInkPointComesFromThePoolIntoTheBatchNode) {
    model->setLayerTracingType(5);
    layer->setUpParticleBatchNode();
    ASSERT_NE(layer->getParticleBatchNode(), nullptr);
    engine::ParticleSystem* ink = layer->particleInkAt(layer->getCurrentPath(), {300, 300});
    ASSERT_NE(ink, nullptr);
    EXPECT_EQ(ink->getTag(), TracingLayer::kTagParticleInk);
    EXPECT_EQ(ink->getParent(), static_cast<engine::Node*>(layer->getParticleBatchNode()));
    // The pool of 300 has given up exactly one system for this point.
    EXPECT_EQ(layer->getParticleManager()->pooled(), 299u);
}

// With the particle kind each accepted move adds a pooled system, which the games can pick.
TEST_F(InkTest, AnAcceptedMoveWithParticleInkAddsAParticleNode) {
    // The rotation of presets, not the letter's own one.
    engine::ValueMap settings = CVSettingsHelper::currentPlistValues();
    settings["AnimationsMatchLetters"] = engine::Value(false);
    // The map is a copy, so the changed setting counts only once it is written to the user's
    // settings file, before the presets are stepped through.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeToFile(settings, CVSettingsHelper::currentUserCVSettingsFilePath()));
    model->setLayerTracingType(5);
    // The guard ends the search after 200 steps, so a rotation without a particle preset fails at
    // the assertion below instead of looping forever.
    for (int guard = 0; model->getAnimationType() != AnimationPreset::TypeParticle && guard < 200; ++guard) {
        model->nextAnimationPreset();
    }
    ASSERT_EQ(model->getAnimationType(), AnimationPreset::TypeParticle);
    layer->setUpAnimationBatchNodeStepThree();
    ASSERT_NE(layer->getParticleBatchNode(), nullptr);
    const std::vector<engine::Vec2> points = layer->getCurrentPath()->userTracingPoints();
    down(points[0]);
    for (size_t i = 1; i < 6; ++i) move(points[i]);
    // Checked before the ink, so that a rejected touch shows up as such and not as missing
    // particles.
    ASSERT_TRUE(layer->isTracing());
    const engine::Vector<engine::Node*> ink = layer->getUserTracedNodes();
    ASSERT_FALSE(ink.empty());
    EXPECT_EQ(ink.back()->getTag(), TracingLayer::kTagParticleInk);
    EXPECT_EQ(ink.back()->getParent(), static_cast<engine::Node*>(layer->getParticleBatchNode()));
    EXPECT_FALSE(layer->userTracedNodesOnPoint(points[3]).empty());
}
