// How one stroke judges the child's finger: start, path and end tests, the
// jump limit, the progress with its ink, completion, lifts and wiping.
#include <gtest/gtest.h>

#include "StrokeTestSupport.h"
#include "tests/support/ChildFinger.h"

namespace {

// Feeds finger positions to a single stroke and checks its answer, its progress index, its ink
// nodes and its recorded points together. A stroke starts at index -1; drawToAndUseCurvePoint
// moves the index within the jump limit, adds ink between the last ink and the finger, and returns
// a point or one of two special answers. Lifts, completion, finishing and wiping then work on that
// same state. Rules are passed with each call, so a test changes a rule simply by setting a field
// of the fixture's rules before calling.
class HitTestTest : public StrokeFixture {};

// The three outcomes packed into the one Vec2 that the draw call returns. NothingNew does not mean
// that nothing changed: the index can still move, and ink can be added or removed.
enum class Answer { Drawn, NothingNew, TooFar };

Answer kindOf(const engine::Vec2& answer) {
    if (TracingPath::isNothingNew(answer)) return Answer::NothingNew;
    if (TracingPath::isTooFar(answer)) return Answer::TooFar;
    return Answer::Drawn;
}

TEST_F(HitTestTest, JumpLimitFollowsThePointCountAndTheShapesRule) {
    struct Case {
        int points;
        bool shapes;
        float limit;
    };
    // Up to 3 points the limit is so large that it plays no part. From 4 points on it is a fifth
    // of the count but at least 7, so 20 points give 7 and not 4, and 36 points give 7.2. The
    // shapes rule halves the 20 of a hundred points to 10.
    const Case cases[] = {{3, false, 10000}, {3, true, 10000}, {4, false, 7},  {20, false, 7},
                          {36, false, 7.2f}, {100, false, 20}, {100, true, 10}};
    for (const Case& c : cases) {
        rules.shapesJumpRule = c.shapes;
        EXPECT_FLOAT_EQ(GivenStroke::line(c.points)->maxJumpWhenTracing(rules), c.limit) << c.points << c.shapes;
    }
}

TEST_F(HitTestTest, ProgressOnAHundredPointStroke) {
    // Jump limit 20. "from" -1 is the untouched stroke; otherwise the finger first reaches that point.
    struct Case {
        int from;
        int finger;
        Answer answer;
        int index;
        int newInk;
    };
    // An untouched stroke accepts point 20 and refuses 21, so the limit counts from point 0
    // although the index is -1. From 10 to a finger at 60, the index stops at 10 + 20 = 30 while
    // the ink still runs to the finger. The first contact makes one node, a later one as many as
    // the index advances.
    const Case cases[] = {
        {-1, 21, Answer::TooFar, -1, 0},   {-1, 20, Answer::Drawn, 20, 1},     {10, 30, Answer::Drawn, 30, 20},
        {10, 60, Answer::Drawn, 30, 20},   {10, 10, Answer::NothingNew, 10, 0}, {20, 2, Answer::NothingNew, 2, 0},
    };
    for (const Case& c : cases) {
        GivenStroke* stroke = GivenStroke::line(100);
        if (c.from >= 0) stroke->drawToAndUseCurvePoint(stroke->at(c.from), false, false, false, rules);
        const size_t inkBefore = stroke->userNodes().size();
        const engine::Vec2 answer = stroke->drawToAndUseCurvePoint(stroke->at(c.finger), false, false, false, rules);
        EXPECT_EQ(kindOf(answer), c.answer) << c.from << " -> " << c.finger;
        EXPECT_EQ(stroke->getCurrentIndex(), c.index) << c.from << " -> " << c.finger;
        // The ink is not counted for NothingNew, because going back can take ink away, as
        // GoingBackOnATwentyPointStroke shows.
        if (c.answer != Answer::NothingNew) {
            EXPECT_EQ(static_cast<int>(stroke->userNodes().size() - inkBefore), c.newInk) << c.from << " -> " << c.finger;
        }
        if (c.answer == Answer::Drawn) {
            EXPECT_EQ(answer, stroke->at(c.finger));  // the ink reaches the finger
        }
    }
}

TEST_F(HitTestTest, InterpolatedInkAndRecordedPointsBetweenTheLastInkAndTheFinger) {
    GivenStroke* stroke = GivenStroke::line(100);
    stroke->drawToAndUseCurvePoint(stroke->at(10), false, false, false, rules);
    const engine::Vec2 finger = stroke->at(14) + engine::Vec2(0, 8);  // off the model line
    stroke->drawToAndUseCurvePoint(finger, false, false, false, rules);
    // The first contact gives one node, and moving from index 10 to 14 adds four, spread evenly up
    // to the finger. Entry 2 is the second of those four and so lies halfway.
    ASSERT_EQ(stroke->getLinePositions().size(), 5u);
    ASSERT_EQ(stroke->getTracedPoints().size(), 5u);
    EXPECT_EQ(stroke->getLinePositions()[2], stroke->at(10).lerp(finger, 0.5f));
    EXPECT_EQ(stroke->getTracedPoints().back(), finger);
    EXPECT_EQ(layerChildrenTagged(TracingPath::kTagPenInk), 5);
}

TEST_F(HitTestTest, OnModelPointsTheInkStartsAtTheFirstPointAndFollowsTheModel) {
    GivenStroke* stroke = GivenStroke::line(100);
    const engine::Vec2 nearFive = stroke->at(5) + engine::Vec2(0, 20);
    // With the second argument true the first contact answers with point 0, although the finger is
    // near point 5. Only the second call with the same finger moves on to 5, adding five nodes to
    // the first.
    EXPECT_EQ(stroke->drawToAndUseCurvePoint(nearFive, true, false, false, rules), stroke->at(0));
    EXPECT_EQ(stroke->getCurrentIndex(), 0);
    EXPECT_EQ(stroke->drawToAndUseCurvePoint(nearFive, true, false, false, rules), stroke->at(5));
    EXPECT_EQ(stroke->getLinePositions().back(), stroke->at(5));
    EXPECT_EQ(stroke->userNodes().size(), 6u);
    EXPECT_EQ(stroke->getTracedPoints().back(), nearFive);  // the finger is what is recorded
}

TEST_F(HitTestTest, GoingBackOnATwentyPointStroke) {
    // Jump limit 7, and no more than 0.2 x 20 = 4 points back.
    struct Case {
        int back;
        int mode;
        Answer answer;
        int index;
        size_t ink;
    };
    // From index 10, point 6 is 4 back and allowed, while point 5 is 5 back and refused, leaving
    // index and ink as they were. In mode 0 the ink beyond the new index is taken away, 11 nodes
    // becoming 6; in mode 1 the index goes back but the ink stays.
    const Case cases[] = {{6, 0, Answer::NothingNew, 6, 6},
                          {6, 1, Answer::NothingNew, 6, 11},
                          {5, 0, Answer::TooFar, 10, 11}};
    for (const Case& c : cases) {
        rules.stopsMode = c.mode;
        GivenStroke* stroke = GivenStroke::line(20);
        // Point 10 cannot be reached from 0 in one go with a limit of 7, hence the stop at 7. The
        // nodes add up to 1 + 7 + 3 = 11.
        for (int point : {0, 7, 10}) stroke->drawToAndUseCurvePoint(stroke->at(point), false, false, false, rules);
        ASSERT_EQ(stroke->userNodes().size(), 11u);
        EXPECT_EQ(kindOf(stroke->drawToAndUseCurvePoint(stroke->at(c.back), false, false, false, rules)), c.answer)
            << c.back << " mode " << c.mode;
        EXPECT_EQ(stroke->getCurrentIndex(), c.index) << c.back << " mode " << c.mode;
        EXPECT_EQ(stroke->userNodes().size(), c.ink) << c.back << " mode " << c.mode;
        EXPECT_EQ(stroke->getTracedPoints().size(), c.ink);
    }
}

TEST_F(HitTestTest, SamePointDrawsOnlyWhenAsked) {
    GivenStroke* stroke = GivenStroke::line(20);
    stroke->drawToAndUseCurvePoint(stroke->at(3), false, false, false, rules);
    // The fourth argument asks for ink even when the finger has not moved on. The answer stays
    // NothingNew, yet a second node is added.
    EXPECT_TRUE(TracingPath::isNothingNew(stroke->drawToAndUseCurvePoint(stroke->at(3), false, false, true, rules)));
    EXPECT_EQ(stroke->userNodes().size(), 2u);
    // On the model points the extra ink is hidden.
    stroke->drawToAndUseCurvePoint(stroke->at(3), true, false, true, rules);
    EXPECT_FALSE(stroke->userNodes().back()->isVisible());
}

TEST_F(HitTestTest, CompletionLooksAtTheProgress) {
    // "spacing" sets whether the reached point lies within the radius (45) of the last one.
    struct Case {
        int points;
        float spacing;
        int index;
        int minFromEnd;
        bool complete;
    };
    // From 4 points on, the index must be at least the count less minFromEnd: with 5 points and 2,
    // index 3 completes and index 2 does not. The reached point must also lie within the radius,
    // which is why index 8 of 10 fails at spacing 100. With 3 points, index 0 is enough if the end
    // is near: 20 units away passes, 200 does not.
    const Case cases[] = {
        {3, 10, 0, 2, true},  {3, 100, 0, 2, false}, {3, 10, -1, 2, false}, {5, 5, 1, 2, false},
        {5, 5, 0, 2, false},  {5, 5, 2, 2, false},   {5, 5, 3, 2, true},    {4, 5, 1, 2, false},
        {4, 5, 2, 2, true},   {4, 5, 2, 1, false},   {4, 5, 3, 1, true},    {10, 100, 9, 2, true},
        {10, 100, 8, 2, false},
    };
    for (const Case& c : cases) {
        GivenStroke* stroke = GivenStroke::line(c.points, c.spacing);
        // Sets the progress without drawing, so completion is judged with no ink on the stroke.
        stroke->setIndex(c.index);
        rules.minPointsFromEnd = c.minFromEnd;
        EXPECT_EQ(stroke->isTracingComplete(rules), c.complete)
            << c.points << " points, index " << c.index << ", m " << c.minFromEnd;
    }
}

TEST_F(HitTestTest, StartTestTruncatesTheDistanceSettingAndIsStrict) {
    GivenStroke* stroke = GivenStroke::line(20);
    rules.maxDistance = 45.9f;  // the start test uses 45, the other tests 45.9
    struct Case {
        float distance;
        bool onStart;
        bool onFirstKey;
    };
    // 45 is not below 45, so the start test says no there while the first key point test, using
    // 45.9, still says yes. At 45.9 both say no, so the second comparison is strict too.
    for (const Case& c : {Case{44.9f, true, true}, Case{45, false, true}, Case{45.5f, false, true},
                          Case{45.9f, false, false}}) {
        const engine::Vec2 finger = stroke->at(0) - engine::Vec2(c.distance, 0);
        EXPECT_EQ(stroke->isOnStartingPoint(finger, rules), c.onStart) << c.distance;
        EXPECT_EQ(stroke->isOnFirstKeyPoint(finger, rules), c.onFirstKey) << c.distance;
    }
    // 45.8 lies between the truncated and the full setting, so a yes here shows that the end test
    // does not truncate.
    const engine::Vec2 pastTheEnd = stroke->at(19) + engine::Vec2(45.8f, 0);
    EXPECT_TRUE(stroke->isOnEndingPoint(pastTheEnd, rules));
    EXPECT_FALSE(stroke->isOnEndingPoint(pastTheEnd + engine::Vec2(0.2f, 0), rules));
}

TEST_F(HitTestTest, WithStopsTheStartIsTheResumePoint) {
    // At spacing 20, points 0 and 7 are 140 apart, far more than the radius, so one finger
    // position cannot satisfy both.
    GivenStroke* stroke = GivenStroke::line(20, 20);
    stroke->setIndex(7);
    rules.stopsMode = 1;
    EXPECT_TRUE(stroke->isOnStartingPoint(stroke->at(7), rules));
    EXPECT_FALSE(stroke->isOnStartingPoint(stroke->at(0), rules));
    rules.stopsMode = 0;
    EXPECT_TRUE(stroke->isOnStartingPoint(stroke->at(0), rules));
    rules.stopsMode = 1;
    // Index 20 is one past the last of the 20 points. There is no resume point, so the answer must
    // be no rather than a read beyond the list.
    stroke->setIndex(20);
    EXPECT_FALSE(stroke->isOnStartingPoint(stroke->at(19), rules));
}

TEST_F(HitTestTest, OnPathAnswersTheFirstPointWithinTheRadiusTheJumpLetsReach) {
    GivenStroke* stroke = GivenStroke::line(100);
    EXPECT_EQ(stroke->isOnPath(stroke->at(5), rules), 1);  // point 1 is 40 away: the first within 45
    EXPECT_EQ(stroke->isOnPath(stroke->at(50), rules), -1);  // beyond the jump limit before the start
    stroke->setIndex(40);
    // Point 45 is 50 units from the finger and point 46 is 40, so 46 is the first within the
    // radius, and it is only 6 ahead of index 40.
    EXPECT_EQ(stroke->isOnPath(stroke->at(50), rules), 46);
    // The first point near this finger is 66, which is 26 ahead of index 40 and so beyond the
    // limit of 20.
    EXPECT_EQ(stroke->isOnPath(stroke->at(70), rules), -1);
    EXPECT_EQ(stroke->isOnPath(engine::Vec2(500, 400), rules), -1);  // off the line
}

TEST_F(HitTestTest, NearestIndexWithinALimitKeepsTheLowerOfTwoEqualDistances) {
    GivenStroke* stroke = GivenStroke::line(200);
    // The search covers only the start of the stroke, and from there the finger is hundreds of
    // units away, so no point is close enough.
    EXPECT_EQ(stroke->getNearestUserPointIndex(stroke->at(150), 100, rules), -1);
    EXPECT_EQ(stroke->getNearestUserPointIndex(stroke->at(100) + engine::Vec2(5, 0), 100, rules), 100);
    // The finger is midway between points 3 and 4, both well inside the limit, so here the tie
    // alone decides.
    EXPECT_EQ(stroke->getNearestUserPointIndex(stroke->at(3) + engine::Vec2(5, 0), 100, rules), 3);
    EXPECT_EQ(stroke->getNearestUserPointIndex(stroke->at(150), 0, rules), 150);  // no limit below 1
}

TEST_F(HitTestTest, StaleUserPointsAnswerNo) {
    GivenStroke* stroke = GivenStroke::line(20);
    stroke->drawToAndUseCurvePoint(stroke->at(0), false, false, false, rules);
    stroke->breakGuard();
    // The finger is exactly on the first point, so only the broken guard can make these answers
    // negative.
    EXPECT_FALSE(stroke->isOnStartingPoint(stroke->at(0), rules));
    EXPECT_EQ(stroke->isOnPath(stroke->at(0), rules), -1);
    stroke->addFailPoint(true, rules);
    EXPECT_TRUE(stroke->getFailPoints().empty());
    // With no points there is no first or last one to measure from, so each query has to answer
    // before it reaches for one.
    GivenStroke* empty = GivenStroke::withPoints({});
    EXPECT_FALSE(empty->isOnEndingPoint({100, 300}, rules));
    EXPECT_EQ(empty->getNearestUserPointIndex({100, 300}, 0, rules), -1);
    EXPECT_TRUE(TracingPath::isNothingNew(empty->drawToAndUseCurvePoint({100, 300}, false, false, false, rules)));
    EXPECT_FALSE(empty->isTracingComplete(rules));
}

TEST_F(HitTestTest, LiftsFollowTheStopsMode) {
    struct Case {
        int mode;
        bool always;
        int32_t lift;
    };
    // Mode 0 records a lift as 0 unless it is forced; mode 1 and a forced lift record the current
    // index, here 2. Only a lift at the last traced point makes isLastUserTracedPointFailed true.
    for (const Case& c : {Case{0, false, 0}, Case{0, true, 2}, Case{1, false, 2}}) {
        rules.stopsMode = c.mode;
        GivenStroke* stroke = GivenStroke::line(20);
        for (int point : {0, 1, 2}) stroke->drawToAndUseCurvePoint(stroke->at(point), false, false, false, rules);
        stroke->addFailPoint(c.always, rules);
        ASSERT_EQ(stroke->getFailPoints().size(), 1u);
        EXPECT_EQ(stroke->getFailPoints()[0], c.lift) << c.mode << c.always;
        EXPECT_EQ(stroke->isLastUserTracedPointFailed(), c.lift == 2);
    }
}

TEST_F(HitTestTest, AfterALiftTheInkStartsAfreshAtTheFinger) {
    rules.stopsMode = 1;
    GivenStroke* stroke = GivenStroke::line(20);
    for (int point : {0, 3}) stroke->drawToAndUseCurvePoint(stroke->at(point), false, false, false, rules);
    stroke->addFailPoint(false, rules);
    const engine::Vec2 finger = stroke->at(6);
    // The index moves to 6 and a node is drawn, yet the answer is NothingNew. The three points
    // since the lift are not filled in, so the total is 4 + 1 and not 4 + 3.
    EXPECT_TRUE(TracingPath::isNothingNew(stroke->drawToAndUseCurvePoint(finger, false, false, false, rules)));
    EXPECT_EQ(stroke->getCurrentIndex(), 6);
    EXPECT_EQ(stroke->userNodes().size(), 5u);  // one node, not three
    EXPECT_EQ(stroke->getLinePositions().back(), finger);
    EXPECT_FALSE(stroke->isLastUserTracedPointFailed());
}

TEST_F(HitTestTest, InkAfterCompletionIsKeptApart) {
    GivenStroke* stroke = GivenStroke::line(10);
    for (int point : {0, 4, 9}) stroke->drawToAndUseCurvePoint(stroke->at(point), false, false, false, rules);
    ASSERT_TRUE(stroke->isTracingComplete(rules));
    const engine::Vec2 beyond = stroke->at(9) + engine::Vec2(30, 0);
    EXPECT_EQ(stroke->drawToAndUseCurvePoint(beyond, false, false, false, rules), beyond);
    EXPECT_EQ(stroke->drawToAndUseCurvePoint(beyond + engine::Vec2(5, 0), false, false, false, rules),
              beyond + engine::Vec2(5, 0));  // within 10 of the last: nothing drawn
    // This is 20 from the last kept point, which is still "beyond" because the touch 5 units on
    // was not stored.
    const engine::Vec2 farther = beyond + engine::Vec2(20, 0);
    stroke->drawToAndUseCurvePoint(farther, false, false, false, rules);
    EXPECT_EQ(stroke->getCurrentIndex(), 9);
    EXPECT_EQ(stroke->getPointsAddedAfterCompletion(), (std::vector<engine::Vec2>{beyond, farther}));
    // Ten nodes belong to the stroke and two came after completion. The removal below takes only
    // those two, so the list of extra points must match them.
    EXPECT_EQ(stroke->userNodes().size(), 12u);
    stroke->removeNodesAddedAfterCompletion();
    EXPECT_EQ(stroke->userNodes().size(), 10u);
    EXPECT_EQ(layerChildrenTagged(TracingPath::kTagPenInk), 10);
    EXPECT_TRUE(stroke->getPointsAddedAfterCompletion().empty());
}

TEST_F(HitTestTest, FinishingDrawsToTheEndWithoutRecording) {
    rules.useCurvePoints = true;
    GivenStroke* stroke = GivenStroke::line(20);
    for (int point : {0, 7, 14}) stroke->drawToAndUseCurvePoint(stroke->at(point), true, false, false, rules);
    const size_t recorded = stroke->getTracedPoints().size();
    // From index 14 the finish adds five nodes, 15 becoming 20. The record stays as it was, since
    // it holds only where the finger has been.
    stroke->finishTracingIfNeccessary(rules);  // not complete yet: the progress runs on to the end
    EXPECT_EQ(stroke->getCurrentIndex(), 19);
    EXPECT_EQ(stroke->getTracedPoints().size(), recorded);
    EXPECT_EQ(stroke->getLinePositions().back(), stroke->at(19));
    EXPECT_EQ(stroke->userNodes().size(), 20u);

    // Complete already (index 18): one ink point at the end, the progress stays.
    GivenStroke* nearEnd = GivenStroke::line(20);
    for (int point : {0, 7, 14, 18}) nearEnd->drawToAndUseCurvePoint(nearEnd->at(point), true, false, false, rules);
    nearEnd->finishTracingIfNeccessary(rules);
    EXPECT_EQ(nearEnd->getCurrentIndex(), 18);
    EXPECT_EQ(nearEnd->getLinePositions().back(), nearEnd->at(19));
    // This last node must be visible, unlike the extra ink on an unchanged model point in
    // SamePointDrawsOnlyWhenAsked.
    EXPECT_TRUE(nearEnd->userNodes().back()->isVisible());
}

TEST_F(HitTestTest, RemovingOneDrawnPointDropsItsInkRecordAndLift) {
    rules.stopsMode = 1;
    GivenStroke* stroke = GivenStroke::line(20);
    for (int point : {0, 1, 2}) stroke->drawToAndUseCurvePoint(stroke->at(point), false, false, false, rules);
    stroke->addFailPoint(false, rules);  // lift at 2
    // Ink, line positions and recorded points run in parallel, so they must shrink together; a
    // lift left at 2 would point past the two remaining entries.
    stroke->removeUserPoint(2);
    EXPECT_EQ(stroke->userNodes().size(), 2u);
    EXPECT_EQ(stroke->getLinePositions().size(), 2u);
    EXPECT_EQ(stroke->getTracedPoints().size(), 2u);
    EXPECT_TRUE(stroke->getFailPoints().empty());
    stroke->removeUserPoint(7);  // beyond the ink: nothing
    EXPECT_EQ(stroke->userNodes().size(), 2u);
}

TEST_F(HitTestTest, WipingAtOnceKeepsTheProgress) {
    GivenStroke* stroke = GivenStroke::line(20);
    for (int point : {0, 5}) stroke->drawToAndUseCurvePoint(stroke->at(point), false, false, false, rules);
    stroke->removeAllUserNodes();
    // Only the drawing and its record go. The index stays at 5, unlike after resetTracing, which
    // sets it back to -1.
    EXPECT_EQ(stroke->getCurrentIndex(), 5);
    EXPECT_TRUE(stroke->userNodes().empty());
    EXPECT_TRUE(stroke->getTracedPoints().empty());
    EXPECT_EQ(layerChildrenTagged(TracingPath::kTagPenInk), 0);
}

TEST_F(HitTestTest, ResetErasesTheInkFromItsEndBackToItsStart) {
    GivenStroke* stroke = GivenStroke::line(100);
    stroke->retain();  // kept across the frames, which empty the autorelease pool
    // Steps of 20 are the most the jump limit allows on 100 points. They give 1 + 4 x 20 = 81
    // nodes, and the last 19 come from the move to point 99.
    for (int point = 0; point < 100; point += 20) {
        stroke->drawToAndUseCurvePoint(stroke->at(point), false, false, false, rules);
    }
    stroke->drawToAndUseCurvePoint(stroke->at(99), false, false, false, rules);
    ASSERT_EQ(layerChildrenTagged(TracingPath::kTagPenInk), 100);
    // Taken before the reset, because the stroke's own list is emptied at once while the nodes are
    // still being erased from the layer.
    engine::Node* first = stroke->userNodes().front();
    stroke->resetTracing(0.005f, true);
    EXPECT_EQ(layerChildrenTagged(TracingPath::kTagPenInk), 99);  // the last node goes at once
    EXPECT_EQ(stroke->getCurrentIndex(), -1);
    EXPECT_TRUE(stroke->userNodes().empty());
    EXPECT_TRUE(stroke->getTracedPoints().empty());
    EXPECT_TRUE(stroke->isRestartedAfterCancel());
    advance(0.5);
    // The bounds are loose on purpose of timing: halfway through some ink must be left, but
    // clearly less than at the start, and after 0.9 s in total none.
    const int left = layerChildrenTagged(TracingPath::kTagPenInk);
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 70);
    EXPECT_EQ(first->getParent(), layer);  // the start goes last
    advance(0.4);
    EXPECT_EQ(layerChildrenTagged(TracingPath::kTagPenInk), 0);

    stroke->drawToAndUseCurvePoint(stroke->at(0), false, false, false, rules);
    // A time of 0 erases at once with no frames run, and the false is what isRestartedAfterCancel
    // then reports.
    stroke->resetTracing(0, false);
    EXPECT_EQ(layerChildrenTagged(TracingPath::kTagPenInk), 0);
    EXPECT_FALSE(stroke->isRestartedAfterCancel());
    stroke->release();
}

TEST_F(HitTestTest, LiveRulesTakeTheRegisteredFactor) {
    model->setLayerUserMaxDistance(60);
    model->setLayerTracingScale(0.25f);
    // The radius is the distance setting times the factor: 60 x 0.375 = 22.5 at scale 0.25. At
    // scale 0.5 the factor is back to 1.
    EXPECT_FLOAT_EQ(StrokeRules::live().factor, 0.375f);
    EXPECT_FLOAT_EQ(StrokeRules::live().radius(), 22.5f);
    EXPECT_EQ(StrokeRules::live().minPointsFromEnd, 1);
    model->setLayerTracingScale(0.5f);
    EXPECT_FLOAT_EQ(StrokeRules::live().factor, 1);
    // A registered source replaces the factor worked out from the scale: 60 x 0.9 = 54. Rules are
    // taken afresh by each live() call, so the change shows at once.
    StrokeRules::setFactorSource([] { return 0.9f; });
    EXPECT_FLOAT_EQ(StrokeRules::live().radius(), 54);
}

TEST_F(HitTestTest, StrokesAreJoinedWhenTheGapIsBelowTheNotConnectedDistance) {
    GivenStroke* first = GivenStroke::line(5);  // ends at (140, 300)
    GivenStroke* second = GivenStroke::withPoints({{170, 300}, {200, 300}});
    TracingObject* letter = TracingObject::create();
    CVScalePos::shared()->curveScale = 1;
    // The gap from the end of the first stroke to the start of the second is 170 - 140 = 30 units.
    // The points stay the same for both checks, so the curve scale alone turns the answer.
    EXPECT_TRUE(letter->arePathsConnected(first, second));
    CVScalePos::shared()->curveScale = 0.3f;
    EXPECT_FALSE(letter->arePathsConnected(first, second));
}

}  // namespace

namespace {

// A hairpin: down 100 units to a tip at (500, 300), then away at 60 degrees
// from the way it came (up and right), points 2.5 apart; the tip is point 40.
GivenStroke* hairpin() {
    std::vector<engine::Vec2> points;
    for (int k = 0; k <= 40; ++k) points.emplace_back(500, 400 - 2.5f * static_cast<float>(k));
    // A unit vector 30 degrees above the horizontal, which is 60 degrees from straight up, so
    // multiplying it by 2.5 keeps the spacing of the first branch.
    const engine::Vec2 away(0.8660254f, 0.5f);
    // Starts at 1 because the tip is already in the list as point 40; a second copy would shift
    // the indices. The stroke ends at point 80.
    for (int k = 1; k <= 40; ++k) points.push_back(engine::Vec2(500, 300) + away * (2.5f * static_cast<float>(k)));
    return GivenStroke::withPoints(points);
}

}  // namespace

// The progress stays on the branch the finger is on: it neither runs round the
// tip ahead of a finger beside the line on the inside of the hairpin, nor turns
// round it when the finger goes back along its branch before the tip.
TEST_F(HitTestTest, TheProgressStaysOnItsBranchOfAHairpin) {
    struct Case {
        const char* what;
        engine::Vec2 offset;
        float backBy;  // units the finger goes back from 20 units before the tip
    };
    // Beside point 32, 15 to the inside, the other branch is only about 9.8 away, nearer than the
    // finger's own branch at 15. Choosing simply the nearest point would jump to about point 49.
    const Case cases[] = {{"15 inside, on to 20 before the tip", {15, 0}, 0},
                          {"on the line, 30 back from 20 before the tip", {0, 0}, 30}};
    for (const Case& c : cases) {
        GivenStroke* stroke = hairpin();
        ChildFinger finger;
        finger.offset = c.offset;
        std::vector<engine::Vec2> way{stroke->at(0), stroke->at(32)};
        // 30 units are 12 points at 2.5 apart, so the finger turns back from point 32 to point 20.
        if (c.backBy > 0) way.push_back(stroke->at(32 - static_cast<int>(c.backBy / 2.5f)));
        for (const engine::Vec2& p : finger.along(way)) {
            // Each position must be accepted on the way. Otherwise a stroke that refused the
            // finger would keep a low index and pass the check below for the wrong reason.
            ASSERT_GE(stroke->isOnPath(p, rules), 0) << c.what;
            ASSERT_FALSE(TracingPath::isTooFar(stroke->drawToAndUseCurvePoint(p, false, false, false, rules))) << c.what;
        }
        // One point of slack beyond the target: at most 33 for the first case, and 33 - 12 = 21
        // after going back.
        EXPECT_LE(stroke->getCurrentIndex(), 33 - static_cast<int>(c.backBy / 2.5f)) << c.what;
        // On round the tip and along the other branch to the end: complete.
        for (const engine::Vec2& p : finger.along({way.back(), stroke->at(40), stroke->at(80)})) {
            stroke->drawToAndUseCurvePoint(p, false, false, false, rules);
        }
        // Holding to the branch must not block the tip itself: once the finger has gone round it,
        // the progress has to follow to the end.
        EXPECT_TRUE(stroke->isTracingComplete(rules)) << c.what;
    }
}
