// The letter object and its strokes beyond the sampling itself: lifts that
// hold the model points, ink cleared with the cache or the strokes, the
// cached-point lookup, the extent over strokes and the stored-point helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "StrokeTestSupport.h"
#include "engine/scene/Sprite.h"

namespace {

// Writes small model files from given curves, loads them as letter objects and checks what
// sampling, tracing and wiping leave behind. load() runs both samplings, and trace() feeds a
// stroke its own user-tracing points as finger positions, which puts ink nodes on the fixture's
// layer. The tests then count the layer's children by tag, so ink that outlives its stroke or its
// cache shows up as a count above zero.
class TracingPathTest : public StrokeFixture {
protected:
    void SetUp() override {
        StrokeFixture::SetUp();
        CVScalePos::shared()->explicitScale = 1;  // screen point = model point moved by the shift
    }
    TracingObject* load(const std::vector<Stroke>& strokes) {
        TracingObject* object = TracingObject::create();
        // The counter gives each model in a test its own file, letter-1.svg and then letter-2.svg,
        // so a later load does not overwrite an earlier one.
        object->startWithSVGFile(writeModel("letter-" + std::to_string(++_count) + ".svg", strokes));
        object->initPoints();
        object->initPointsForUserTracing();
        return object;
    }
    // The child follows a stroke from its start to its end.
    void trace(TracingPath* stroke) {
        for (const engine::Vec2& point : stroke->getPointsForUserTracing()) {
            stroke->drawToAndUseCurvePoint(point, false, false, false, rules);
        }
    }
    int _count = 0;
};

TEST_F(TracingPathTest, LiftsHoldTheModelPointsUntilTheAttemptIsWiped) {
    TracingPath* stroke = load({{{100, 200}, {300, 200}}})->paths().at(0);
    const std::vector<engine::Vec2> model = stroke->getPointsForModelTracing();
    // After a real sampling the count equals the number of model points; the checks below rely on
    // this as the normal case.
    ASSERT_EQ(stroke->getPointsCountOfLastSampling(), static_cast<int32_t>(model.size()));
    trace(stroke);
    stroke->addFailPoint(true, rules);
    stroke->initPoints();
    // -1 tells that initPoints sampled nothing: the stroke holds an attempt with a lift, so its
    // model points stay as they were and only the count changes.
    EXPECT_EQ(stroke->getPointsCountOfLastSampling(), -1);
    EXPECT_EQ(stroke->getPointsForModelTracing().size(), model.size());
    stroke->initPointsForUserTracing();  // keeps the model sampling's count
    EXPECT_EQ(stroke->getPointsCountOfLastSampling(), -1);
    // Removing the user nodes ends the attempt and with it the hold, so the same initPoints call
    // samples again and reports the first count.
    stroke->removeAllUserNodes();
    stroke->initPoints();
    EXPECT_EQ(stroke->getPointsCountOfLastSampling(), static_cast<int32_t>(model.size()));
}

TEST_F(TracingPathTest, ResettingTheCacheClearsTheInk) {
    TracingPath* stroke = load({{{100, 200}, {300, 200}}})->paths().at(0);
    trace(stroke);
    // Without ink at this point the zero expected after the reset would prove nothing.
    ASSERT_GT(layerChildrenTagged(TracingPath::kTagPenInk), 0);
    stroke->resetCache();
    EXPECT_EQ(layerChildrenTagged(TracingPath::kTagPenInk), 0);
    EXPECT_TRUE(stroke->userNodes().empty());
    // A negative length marks the emptied cache; 0 would read as a measured length.
    EXPECT_LT(stroke->length(), 0);
    stroke->initPointsForUserTracing();
    // The user-tracing sampling fills the cache again: from x = 100 to x = 300 at scale 1 gives
    // 200 units.
    EXPECT_NEAR(stroke->length(), 200, 0.5);
}

TEST_F(TracingPathTest, RemovingTheStrokesClearsTheirInkAndMarkers) {
    TracingObject* object = load({{{100, 200}, {300, 200}}, {{100, 250}, {300, 250}}});
    for (TracingPath* stroke : object->paths()) trace(stroke);
    for (int tag : {TracingPath::kTagStartArrow, TracingPath::kTagEndMarker, TracingPath::kTagParticleInk}) {
        // Two nodes for each tag, so that a removal stopping at the first match would leave one
        // behind. Pen ink is not added here because trace() has already drawn it.
        layer->addChild(engine::Sprite::create(), 0, tag);
        layer->addChild(engine::Sprite::create(), 0, tag);
    }
    object->removeAll();
    EXPECT_FALSE(object->hasStrokes());
    for (int tag : {TracingPath::kTagPenInk, TracingPath::kTagParticleInk, TracingPath::kTagStartArrow,
                    TracingPath::kTagEndMarker}) {
        EXPECT_EQ(layerChildrenTagged(tag), 0) << tag;
    }
}

TEST_F(TracingPathTest, ADestroyedStrokeTakesItsInkAlong) {
    TracingPath* stroke = TracingPath::createWithSVGCurves({CVSvgCurve({100, 200}, {300, 200}, {150, 200}, {250, 200})}, {});
    stroke->retain();
    // Drops the reference held since creation, so the test's own retain is the last one and
    // release() below destroys the stroke at once. The retain has to come before this, or the
    // stroke would be gone already.
    engine::AutoreleasePool::getInstance()->clear();
    stroke->initPointsForUserTracing();
    trace(stroke);
    ASSERT_GT(layerChildrenTagged(TracingPath::kTagPenInk), 0);
    stroke->release();
    EXPECT_EQ(layerChildrenTagged(TracingPath::kTagPenInk), 0);
}

TEST_F(TracingPathTest, StrokesAreAddedAndErasedByIdentity) {
    TracingObject* object = load({{{100, 200}, {300, 200}}, {{100, 250}, {300, 250}}});
    TracingPath* first = object->paths().at(0);
    TracingPath* stranger = TracingPath::createWithSVGCurves({}, {});
    // Erasing a stroke the object does not hold leaves its list as it was.
    object->erasePath(stranger);
    EXPECT_EQ(object->paths().size(), 2u);
    object->erasePath(first);
    ASSERT_EQ(object->paths().size(), 1u);
    object->addPath(first);
    // Added strokes go to the end: the one that was at index 0 comes back at index 1.
    EXPECT_EQ(object->paths().at(1), first);
    object->addPath(nullptr);
    EXPECT_EQ(object->paths().size(), 2u);

    EXPECT_FALSE(object->isEndOfCursiveLetterAdded());
    // The answer follows the key alone; the strokes are the same in both checks.
    object->setKey("lEndAdded");
    EXPECT_TRUE(object->isEndOfCursiveLetterAdded());
}

TEST_F(TracingPathTest, ExtentOverTheStrokesLeavesTheXFieldsAtZero) {
    TracingObject* object = load({{{100, 150}, {200, 150}}, {{150, 100}, {150, 300}}});
    const StrokeExtent extent = object->getMinMax();
    // The expected values put model point (200, 200) at the middle of the screen: x from 100 to
    // 200 becomes w/2 - 100 to w/2, and y from 100 to 300 becomes h/2 - 100 to h/2 + 100.
    const float h = CVDevice::shared()->sizeHeight();
    const float w = CVDevice::shared()->sizeWidth();
    // The cache stops just short of each curve's end: within 1 unit.
    EXPECT_NEAR(extent.minX, w / 2 - 100, 1);
    EXPECT_NEAR(extent.maxX, w / 2, 1);
    EXPECT_NEAR(extent.minY, h / 2 - 100, 1);
    EXPECT_NEAR(extent.maxY, h / 2 + 100, 1);
    EXPECT_EQ(extent.firstX, 0);
    EXPECT_EQ(extent.lastX, 0);
}

TEST_F(TracingPathTest, PercentOfACachedCurve) {
    // One straight curve of 100 units: cached points 1 unit apart.
    TracingPath* stroke = TracingPath::createWithSVGCurves({CVSvgCurve({100, 200}, {200, 200}, {130, 200}, {170, 200})}, {});
    stroke->initPoints(10);
    const std::vector<engine::Vec2>& cache = stroke->getCachePoints();
    ASSERT_GT(cache.size(), 50u);
    struct Case {
        float percent;
        engine::Vec2 expected;
    };
    // With 100 cached points x would be 99 * 0.255 = 25.245, so the expected point lies 0.245 of
    // the way from entry 25 to entry 26.
    const float x = (static_cast<float>(cache.size()) - 1) * 0.255f;  // 25.5 % lies between two cached points
    const engine::Vec2 between = cache[static_cast<size_t>(x)].lerp(cache[static_cast<size_t>(x) + 1], x - std::floor(x));
    // Percentages outside 0 to 100 are held to the ends: -5 gives the first cached point and 140
    // the last.
    for (const Case& c : {Case{-5, cache.front()}, Case{0, cache.front()}, Case{100, cache.back()},
                          Case{140, cache.back()}, Case{25.5f, between}}) {
        const engine::Vec2 point = stroke->getPointAtDistancePercent(0, c.percent);
        EXPECT_NEAR(point.x, c.expected.x, 1e-3) << c.percent;
        EXPECT_NEAR(point.y, c.expected.y, 1e-3) << c.percent;
    }
    // The stroke has one curve, so index 1 does not exist and the lookup answers with (-100,
    // -100).
    EXPECT_EQ(stroke->getPointAtDistancePercent(1, 50), engine::Vec2(-100, -100));
}

TEST_F(TracingPathTest, StoredPointOrientationAndAngles) {
    const float h = CVDevice::shared()->sizeHeight();
    // x is 150 - 50 = 100; y is flipped against the screen height before the shift is taken off, h
    // - 100 - 20.
    EXPECT_EQ(TracingPath::setupPointFromVexaToCG({150, 100}, {50, 20}), engine::Vec2(100, h - 120));
    struct Case {
        engine::Vec2 vector;
        float degrees;
    };
    // Degrees count clockwise from straight up, so left is -90, and straight down has to come out
    // as 180 and not -180.
    for (const Case& c : {Case{{0, 1}, 0}, Case{{1, 0}, 90}, Case{{-1, 0}, -90}, Case{{0, -1}, 180}, Case{{1, 1}, 45}}) {
        EXPECT_NEAR(TracingPath::vec2ToDegree(c.vector), c.degrees, 1e-4) << c.vector.x << "," << c.vector.y;
    }
}

}  // namespace
