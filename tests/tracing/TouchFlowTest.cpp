// The touch flow: start, moves, cancels, fail sounds, the chime's pace, the
// replay after three failures and the guards of a missing stroke.
#include "LayerTestSupport.h"
#include "engine/scene/Sprite.h"
#include "platform/RoSoundPlayer.h"
#include "tracing/TracingLayerSuccessProtocol.h"

class TouchFlowTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        openMenu(PX_ViewType_Lower);
        startLetter("l");
        model->setLayerShowCurveExample(false);
        layer->enableAllLayoutButtons(false);
        java.clearCalls();
    }
    std::vector<engine::Vec2> points() const { return layer->getCurrentPath()->userTracingPoints(); }
    // A finger put down on the start, then a jump far along the stroke.
    void failOnce() {
        const std::vector<engine::Vec2> p = points();
        down(p.front());
        move(p.back());
        up(p.back());
    }
};

TEST_F(TouchFlowTest, TheHitRadiusFactorFollowsTheSize) {
    const std::pair<float, float> cases[] = {{0.25f, 0.375f}, {0.4f, 0.45f}, {0.5f, 1.0f}, {1.0f, 1.0f}};
    for (const auto& [size, factor] : cases) {
        model->setLayerTracingScale(size);
        EXPECT_FLOAT_EQ(layer->getFactorForMaxDistance(), factor) << size;
    }
}

// A jump past the limit is no progress: the stroke is cancelled at once.
TEST_F(TouchFlowTest, AJumpPastTheLimitCancelsTheStroke) {
    const std::vector<engine::Vec2> p = points();
    down(p.front());
    ASSERT_TRUE(layer->isTracing());
    move(p.back());
    EXPECT_FALSE(layer->isTracing());
    EXPECT_EQ(layer->getFailureCount(), 1);
    EXPECT_EQ(layer->getCurrentPathIndex(), 0);
}

TEST_F(TouchFlowTest, TwoQuickCancelsGiveOneFailSound) {
    const std::vector<engine::Vec2> p = points();
    layer->cancelTracing(p.front());
    director()->step(0.02);
    layer->cancelTracing(p.front());
    run(0.2);
    EXPECT_EQ(plays("sound/fail2"), 1u);
}

TEST_F(TouchFlowTest, AFingerDownOffTheStartGivesTheFailSoundButNotOverTheLetterButton) {
    down({5, 5});
    up({5, 5});
    run(0.1);
    EXPECT_EQ(plays("sound/fail2"), 1u);
    java.clearCalls();
    menu->letterButton = engine::Rect(0, 0, 50, 50);
    down({5, 5});
    up({5, 5});
    run(0.1);
    EXPECT_EQ(plays("sound/fail2"), 0u);
}

TEST_F(TouchFlowTest, TheChimeSpacesOutWithSlowMoves) {
    const std::vector<engine::Vec2> p = points();
    down(p[0]);
    move(p[1]);
    EXPECT_NEAR(layer->getChimePlayer()->minInterval, 0.12, 1e-6);
    director()->step(0.2);
    move(p[2]);
    EXPECT_NEAR(layer->getChimePlayer()->minInterval, 3 * (0.2 + kFrame), 1e-3);
}

TEST_F(TouchFlowTest, TheThirdFailureReplaysTheModelAndHidesTheHandAfterwards) {
    model->setLayerUserTracingMode(0);
    failOnce();
    failOnce();
    EXPECT_EQ(layer->getFailureCount(), 2);
    failOnce();
    EXPECT_EQ(layer->getFailureCount(), 0);
    engine::Sprite* hand = layer->getTracingHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->isVisible());
    run(1.0);
    EXPECT_FALSE(hand->isVisible());
    failOnce();
    EXPECT_EQ(layer->getFailureCount(), 1);
}

TEST_F(TouchFlowTest, WithTheModelShownFailuresAreNeverReplayed) {
    model->setLayerUserTracingMode(0);
    model->setLayerShowCurveExample(true);
    for (int i = 0; i < 4; ++i) failOnce();
    EXPECT_EQ(layer->getFailureCount(), 4);
}

// An item without a stroke: a cancel gives the fail sound and the hint, nothing else.
TEST_F(TouchFlowTest, CancellingWithoutACurrentStrokeOnlySoundsAndHints) {
    loadLetter("l");  // a new model: no current stroke until the reset runs
    ASSERT_EQ(layer->getCurrentPath(), nullptr);
    layer->cancelTracing({100, 100});
    run(0.1);
    EXPECT_EQ(plays("sound/fail2"), 1u);
    EXPECT_TRUE(layer->isScheduled(TracingLayer::kKeyHand));
    EXPECT_FALSE(layer->isTracing());
    layer->checkUserMoveTracing({100, 100});
}

TEST_F(TouchFlowTest, TheHintHandComesNineSecondsAfterACancel) {
    failOnce();
    run(8.9);
    EXPECT_EQ(layer->getChildByTag(TracingLayer::kTagHintHand), nullptr);
    run(0.2);
    EXPECT_NE(layer->getChildByTag(TracingLayer::kTagHintHand), nullptr);
    // The next touch takes it away.
    down(points().front());
    EXPECT_EQ(layer->getChildByTag(TracingLayer::kTagHintHand), nullptr);
}

TEST_F(TouchFlowTest, AfterAMistakeATouchOnTheStartRestartsTheStroke) {
    // "l" is one stroke: a good tracing from its start after three bad tries succeeds.
    for (int mode : {0, 1}) {
        model->setLayerUserTracingMode(mode);
        startLetter("l");
        const std::vector<engine::Vec2> p = points();
        const std::vector<engine::Vec2> firstThird(p.begin(), p.begin() + static_cast<long>(p.size() / 3));
        for (int attempt = 0; attempt < 3; ++attempt) {
            std::vector<engine::Vec2> finger = childFinger(firstThird);
            finger.push_back(finger.back() + engine::Vec2(200, 150));  // off the letter
            down(finger.front());
            for (const engine::Vec2& f : finger) move(f);
            up(finger.back());
            EXPECT_FALSE(layer->isTracing()) << "mode " << mode;
        }
        EXPECT_EQ(layer->getFailureCount(), 0) << "three failures were counted and replayed, mode " << mode;
        const size_t before = tracingRecords();
        const std::vector<engine::Vec2> finger = childFinger(p);
        down(finger.front());
        EXPECT_TRUE(layer->isTracing()) << "mode " << mode;
        EXPECT_EQ(layer->getCurrentPath()->getCurrentIndex(), 0) << "the kept part is wiped, mode " << mode;
        for (const engine::Vec2& f : finger) move(f);
        up(finger.back());
        EXPECT_TRUE(layer->isSuccessState()) << "mode " << mode;
        EXPECT_EQ(tracingRecords(), before + 1) << "mode " << mode;
        layer->willBeInactivated();
    }
}

TEST_F(TouchFlowTest, WithStopsTheChildStillResumesAtTheKeptPoint) {
    model->setLayerUserTracingMode(1);
    const std::vector<engine::Vec2> p = points();
    const size_t half = p.size() / 2;
    const std::vector<engine::Vec2> first = childFinger({p.begin(), p.begin() + static_cast<long>(half) + 1});
    down(first.front());
    for (const engine::Vec2& f : first) move(f);
    up(first.back());  // a lift in the middle
    const int kept = layer->getCurrentPath()->getCurrentIndex();
    ASSERT_GT(kept, 0);
    const std::vector<engine::Vec2> rest = childFinger({p.begin() + static_cast<long>(half), p.end()});
    down(rest.front());
    ASSERT_TRUE(layer->isTracing());
    EXPECT_GE(layer->getCurrentPath()->getCurrentIndex(), kept) << "resumed, not restarted";
    for (const engine::Vec2& f : rest) move(f);
    up(rest.back());
    EXPECT_TRUE(layer->isSuccessState());
}
