// Strokes of the app's own letter models followed by a simulated finger:
// along each stroke every move is on the path and the stroke ends complete;
// traced backwards or skipped, it never completes.
#include <gtest/gtest.h>

#include "StrokeTestSupport.h"
#include "tracing/LetterPlacement.h"

namespace {

class StrokeFollowTest : public StrokeFixture {
protected:
    void SetUp() override {
        StrokeFixture::SetUp();
        useStyle(PX_FontStyle_CursiveFR);
        model->setCurrentViewType(PX_ViewType_Lower);
        model->setLayerTracingScale(1);
        model->setLayerUserMaxDistance(45);
        model->sameScaleForEachLetter = false;
    }
    static std::vector<std::string> letters() {
        std::vector<std::string> all;
        for (char c = 'a'; c <= 'z'; ++c) all.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) all.emplace_back(1, c);
        return all;
    }
};

TEST_F(StrokeFollowTest, AFingerAlongEveryStrokeCompletesIt) {
    const StrokeRules rules = StrokeRules::live();
    // Beside the points: where a stroke runs back over itself (the ascender of a
    // cursive d) the finger stays on its branch though the other one is nearer.
    const engine::Vec2 wobble(3, -3);
    for (const std::string& letter : letters()) {
        TracingObject* object = placedLetter(letter);
        ASSERT_TRUE(object->hasStrokes()) << letter;
        for (size_t s = 0; s < object->paths().size(); ++s) {
            TracingPath* stroke = object->paths().at(s);
            const std::vector<engine::Vec2> points = stroke->getPointsForUserTracing();
            ASSERT_FALSE(points.empty()) << letter << " stroke " << s;
            ASSERT_TRUE(stroke->isOnStartingPoint(points.front() + wobble, rules)) << letter << " stroke " << s;
            for (const engine::Vec2& point : points) {
                ASSERT_GE(stroke->isOnPath(point + wobble, rules), 0) << letter << " stroke " << s;
                ASSERT_FALSE(TracingPath::isTooFar(stroke->drawToAndUseCurvePoint(point + wobble, false, false, false, rules)))
                    << letter << " stroke " << s;
            }
            EXPECT_TRUE(stroke->isTracingComplete(rules)) << letter << " stroke " << s;
            EXPECT_TRUE(stroke->isOnEndingPoint(points.back() + wobble, rules)) << letter << " stroke " << s;
            // The ink after completion is drawn 10 units apart.
            EXPECT_LT(stroke->getTracedPoints().back().distance(points.back() + wobble), 10) << letter << " stroke " << s;
        }
    }
}

TEST_F(StrokeFollowTest, BackwardsOrSkippedStrokesNeverComplete) {
    const StrokeRules rules = StrokeRules::live();
    int judged = 0;
    for (const std::string& letter : letters()) {
        TracingObject* object = placedLetter(letter);
        for (TracingPath* stroke : object->paths()) {
            const std::vector<engine::Vec2> points = stroke->getPointsForUserTracing();
            // A dot, a short bar or a closed loop has its end near its start.
            if (points.size() < 12 || points.front().distance(points.back()) < 2 * rules.radius()) continue;
            ++judged;
            // Backwards: the end is no start, and the progress never reaches the end.
            EXPECT_FALSE(stroke->isOnStartingPoint(points.back(), rules)) << letter;
            for (auto it = points.rbegin(); it != points.rend(); ++it) {
                stroke->drawToAndUseCurvePoint(*it, false, false, false, rules);
                ASSERT_FALSE(stroke->isTracingComplete(rules)) << letter;
            }
            // Skipping the middle: put down on the end it is too far a jump; from the
            // start the progress moves no more than the jump limit.
            stroke->resetTracing(0, false);
            EXPECT_TRUE(TracingPath::isTooFar(stroke->drawToAndUseCurvePoint(points.back(), false, false, false, rules)))
                << letter;
            stroke->drawToAndUseCurvePoint(points.front(), false, false, false, rules);
            stroke->drawToAndUseCurvePoint(points.back(), false, false, false, rules);
            EXPECT_LE(stroke->getCurrentIndex(), stroke->maxJumpWhenTracing(rules)) << letter;
            EXPECT_FALSE(stroke->isTracingComplete(rules)) << letter;
        }
    }
    EXPECT_GT(judged, 30);
}

}  // namespace
