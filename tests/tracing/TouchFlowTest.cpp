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

// With stops, after a lift in the middle: a finger put on the kept point goes
// on from it; one put on the stroke's own start begins the stroke again, and
// the record marks that restart after its first point. Both end in success.
TEST_F(TouchFlowTest, WithStopsTheKeptPointResumesAndTheStrokesStartRestarts) {
    const bool restarts[] = {false, true};
    for (bool restart : restarts) {
        model->setLayerUserTracingMode(1);
        startLetter("l");
        const std::vector<engine::Vec2> p = points();
        const size_t half = p.size() / 2;
        const std::vector<engine::Vec2> first = childFinger({p.begin(), p.begin() + static_cast<long>(half) + 1});
        down(first.front());
        for (const engine::Vec2& f : first) move(f);
        up(first.back());
        TracingPath* path = layer->getCurrentPath();
        const int kept = path->getCurrentIndex();
        ASSERT_GT(kept, 10);
        const size_t tracedBefore = path->getTracedPoints().size();
        const size_t from = restart ? 0 : static_cast<size_t>(kept);
        const std::vector<engine::Vec2> rest = childFinger({p.begin() + static_cast<long>(from), p.end()});
        down(rest.front());
        ASSERT_TRUE(layer->isTracing()) << "restart " << restart;
        EXPECT_EQ(path->isRestartedAfterCancel(), restart);
        if (restart) {
            EXPECT_EQ(path->getCurrentIndex(), 0);
            EXPECT_EQ(path->getTracedPoints().size(), 1u) << "the kept part is wiped";
        } else {
            EXPECT_GE(path->getCurrentIndex(), kept) << "resumed";
            EXPECT_GE(path->getTracedPoints().size(), tracedBefore) << "the kept part stays";
        }
        for (const engine::Vec2& f : rest) move(f);
        up(rest.back());
        ASSERT_TRUE(layer->isSuccessState()) << "restart " << restart;
        const std::string result = layer->getResult()->results.at(0)->result;
        // The separator after the first point ("x,y" then "," or ";").
        const size_t firstSeparator = result.find_first_of(",;", result.find(',') + 1);
        ASSERT_NE(firstSeparator, std::string::npos) << result;
        EXPECT_EQ(result[firstSeparator], restart ? ';' : ',') << result.substr(0, 40);
        layer->willBeInactivated();
    }
}

// Without stops a cancelled try leaves nothing: its points, lifts and ink go.
TEST_F(TouchFlowTest, WithoutStopsACancelWipesTheAttempt) {
    model->setLayerUserTracingMode(0);
    const std::vector<engine::Vec2> p = points();
    std::vector<engine::Vec2> finger = childFinger({p.begin(), p.begin() + static_cast<long>(p.size() / 2)});
    down(finger.front());
    for (const engine::Vec2& f : finger) move(f);
    TracingPath* path = layer->getCurrentPath();
    ASSERT_GT(path->getCurrentIndex(), 0);
    ASSERT_FALSE(path->userNodes().empty());
    move(finger.back() + engine::Vec2(200, 150));  // off the letter
    EXPECT_FALSE(layer->isTracing());
    EXPECT_EQ(path->getCurrentIndex(), -1);
    EXPECT_TRUE(path->getTracedPoints().empty());
    EXPECT_TRUE(path->getFailPoints().empty());
    EXPECT_TRUE(path->userNodes().empty());
    EXPECT_TRUE(path->isRestartedAfterCancel());
    run(1.5);  // the ink is erased from its end back to its start
    EXPECT_EQ(std::count_if(layer->getChildren().begin(), layer->getChildren().end(),
                            [](engine::Node* n) { return n->getTag() == TracingPath::kTagPenInk; }),
              0);
    up(finger.back());
}

// "Easy Point Validation" off: the lift decides. On the end point it accepts
// the stroke; short of the end, lifted off it or after going back from it, it
// cancels, which with stops allowed counts as a success once complete.
TEST_F(TouchFlowTest, WithoutEasyValidationTheLiftOnTheEndAccepts) {
    model->setLayerStopOnEndPoints(false);
    struct Case {
        int mode;
        const char* how;
        bool accepted;
    };
    const Case cases[] = {{0, "to the end", true},        {1, "to the end", true},        {0, "short of the end", false},
                          {0, "one move back", false},    {1, "one move back", true},      {0, "back from the end", false},
                          {1, "back from the end", true}, {0, "back a little and to the end again", true}};
    for (const Case& c : cases) {
        model->setLayerUserTracingMode(c.mode);
        startLetter("l");
        const std::vector<engine::Vec2> p = points();
        std::vector<engine::Vec2> finger = childFinger(p);
        const std::string how = c.how;
        if (how == "short of the end") finger.resize(finger.size() * 2 / 3);
        if (how == "one move back") {
            // Completed, then lifted after one move back along the stroke, off the end point.
            size_t k = p.size() - 1;
            while (k > 0 && p[k].distance(p.back()) < 55) --k;
            finger.push_back(p[k] + engine::Vec2(3, -3));
        }
        if (how == "back from the end") {
            // Completed, then back along the stroke: the last moves are away from the end.
            const std::vector<engine::Vec2> back = childFinger({p.rbegin(), p.rbegin() + static_cast<long>(p.size() / 4)});
            finger.insert(finger.end(), back.begin(), back.end());
        }
        down(finger.front());
        for (const engine::Vec2& f : finger) move(f);
        if (how == "back a little and to the end again") {
            // Back along the stroke until one point kept after the completion lies off the
            // end point, the one before it still on it: the finger does not go back yet.
            TracingPath* path = layer->getCurrentPath();
            ASSERT_TRUE(path->isTracingComplete());
            const auto lastKeptOffTheEnd = [&] {
                const std::vector<engine::Vec2> after = path->getPointsAddedAfterCompletion();
                return !after.empty() && !path->isOnEndingPoint(after.back());
            };
            const std::vector<engine::Vec2> back = childFinger({p.rbegin(), p.rbegin() + static_cast<long>(p.size() / 4)});
            size_t k = 0;
            while (k < back.size() && !lastKeptOffTheEnd()) move(back[k++]);
            ASSERT_TRUE(lastKeptOffTheEnd());
            ASSERT_TRUE(layer->isTracing());
            for (size_t j = k; j-- > 0;) move(back[j]);
            finger.push_back(back.front());
        }
        up(finger.back());
        EXPECT_EQ(layer->isSuccessState(), c.accepted) << c.how << ", mode " << c.mode;
        layer->willBeInactivated();
    }
}

// Two joined strokes, points about 5 apart; "Easy Point Validation" off. A
// finger that runs past the first stroke's end goes on tracing the second
// only when its last two overflow points (10 apart at least) come near points
// 0 to 5 of the second stroke, in order, the last at least at point 1.
TEST_F(TouchFlowTest, RunningOnIntoAJoinedStrokeNeedsItsFirstSixPoints) {
    model->setLayerStopOnEndPoints(false);
    model->setLayerUserTracingMode(0);
    CVScalePos* scale = CVScalePos::shared();
    const CVScalePos before = *scale;
    scale->explicitScale = 1;
    const auto straight = [](engine::Vec2 a, engine::Vec2 b) {
        return std::vector<CVSvgCurve>{CVSvgCurve(a, b, a.lerp(b, 1.0f / 3), a.lerp(b, 2.0f / 3))};
    };
    struct Case {
        std::vector<int> overflow;  // points of the second stroke the finger moves to
        bool runsOn;
    };
    const Case cases[] = {{{3}, true}, {{5}, true}, {{6}, false}, {{6, 8}, false}};
    for (const Case& c : cases) {
        TracingObject* object = TracingObject::create();
        object->addPath(TracingPath::createWithSVGCurves(straight({-150, 200}, {50, 200}), {}));
        object->addPath(TracingPath::createWithSVGCurves(straight({50, 200}, {300, 200}), {}));
        layer->setTracingObject(object);
        layer->setDistanceBetweenPointsForUserTracing(5);
        layer->resetCurrentTracingPath();
        TracingPath* second = object->paths().at(1);
        const std::vector<engine::Vec2> p = object->paths().at(0)->userTracingPoints();
        const std::vector<engine::Vec2> q = second->userTracingPoints();
        ASSERT_GT(q.size(), 10u);
        const engine::Vec2 beside(0, -3);
        down(p.front() + beside);
        for (const engine::Vec2& point : p) move(point + beside);
        ASSERT_TRUE(object->paths().at(0)->isTracingComplete());
        for (int i : c.overflow) move(q[static_cast<size_t>(i)] + beside);
        EXPECT_EQ(layer->getCurrentPath() == second && layer->isTracing(), c.runsOn) << c.overflow.front();
        up(q[static_cast<size_t>(c.overflow.back())] + beside);
    }
    *scale = before;
}

// On a short stroke (20 points, jump limit 7) the finger may go back no more
// than 4 points at once: 5 points back it is on the path, but the progress
// answers the jump and the stroke is cancelled.
TEST_F(TouchFlowTest, AJumpBackOnAShortStrokeCancelsIt) {
    model->setLayerUserTracingMode(0);
    CVScalePos* scale = CVScalePos::shared();
    const CVScalePos before = *scale;
    scale->explicitScale = 1;
    TracingObject* object = TracingObject::create();
    const engine::Vec2 a(-100, 200), b(90, 200);
    object->addPath(TracingPath::createWithSVGCurves({CVSvgCurve(a, b, a.lerp(b, 1.0f / 3), a.lerp(b, 2.0f / 3))}, {}));
    layer->setTracingObject(object);
    layer->setDistanceBetweenPointsForUserTracing(10);
    layer->resetCurrentTracingPath();
    TracingPath* path = layer->getCurrentPath();
    const std::vector<engine::Vec2> p = path->userTracingPoints();
    ASSERT_EQ(p.size(), 20u);
    ASSERT_FLOAT_EQ(path->maxJumpWhenTracing(), 7);
    const engine::Vec2 beside(0, 3);
    down(p[0] + beside);
    for (size_t i = 1; i <= 10; ++i) move(p[i] + beside);
    ASSERT_EQ(path->getCurrentIndex(), 10);
    move(p[6] + beside);  // 4 back: followed
    EXPECT_TRUE(layer->isTracing());
    EXPECT_EQ(path->getCurrentIndex(), 6);
    for (size_t i = 7; i <= 10; ++i) move(p[i] + beside);
    ASSERT_GE(path->isOnPath(p[5] + beside), 0);
    move(p[5] + beside);  // 5 back
    EXPECT_FALSE(layer->isTracing());
    EXPECT_EQ(layer->getFailureCount(), 1);
    EXPECT_EQ(path->getCurrentIndex(), -1);
    up(p[5] + beside);
    *scale = before;
}
