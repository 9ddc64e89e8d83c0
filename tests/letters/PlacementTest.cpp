// The placement record, the reference letters, the screen constraints, the
// fit of one letter, and the measurements of letters from their strokes.
#include <gtest/gtest.h>

#include <cmath>

#include "letters/LetterHelp.h"
#include "tracing/TracingObject.h"
#include "tracing/TracingPath.h"
#include "LayoutTestSupport.h"

namespace {

class PlacementTest : public ScreenLayoutTest {
protected:
    CVScalePos* placement = CVScalePos::shared();
};

// An explicit scale above zero wins in either menu; 0 and -1 both count as unset. Then the letter
// and number menus take the shared scale, 3, while words, forms and the Android menu take the fit
// times the curve scale, 2 * 0.5 = 1.
TEST_F(PlacementTest, CurveScalePrecedence) {
    placement->baseScale = 2;
    placement->curveScale = 0.5f;
    placement->sameScale = 3;
    model->sameScaleForEachLetter = true;
    struct Case {
        float explicitScale;
        PX_ViewType menu;
        float expected;
    };
    const Case cases[] = {
        {0.5f, PX_ViewType_Words, 0.5f}, {0.5f, PX_ViewType_Lower, 0.5f}, {0, PX_ViewType_Words, 1.0f},
        {-1, PX_ViewType_Lower, 3.0f},   {-1, PX_ViewType_Numbers, 3.0f}, {-1, PX_ViewType_Forms, 1.0f},
        {-1, PX_ViewType_Android, 1.0f},
    };
    for (const Case& c : cases) {
        placement->explicitScale = c.explicitScale;
        model->setCurrentViewType(c.menu);
        EXPECT_FLOAT_EQ(placement->getCurveScaleForVexa(), c.expected) << c.explicitScale << " " << c.menu;
    }
    // With the setting off, the lower-case menu also falls back to 2 * 0.5 = 1, although sameScale
    // still holds 3.
    model->sameScaleForEachLetter = false;
    model->setCurrentViewType(PX_ViewType_Lower);
    EXPECT_FLOAT_EQ(placement->getCurveScaleForVexa(), 1.0f);
}

// The first fit gives 2 * 0.1 = 0.2, which would make a letter of 300 units only 60 high; the
// stored scale is 0.3 instead, or 90 units. The later steps check the conditions under which that
// value has to stay.
TEST_F(PlacementTest, SharedScaleFollowsTheFitWithASmallestLetterSize) {
    model->sameScaleForEachLetter = true;
    model->setCurrentViewType(PX_ViewType_Lower);
    placement->baseScale = 2;
    placement->curveScale = 0.1f;
    placement->updateScaleForVexaForSameScaleLetters(300);
    EXPECT_FLOAT_EQ(placement->sameScale, 0.3f);
    placement->curveScale = -1;
    placement->updateScaleForVexaForSameScaleLetters(300);
    EXPECT_FLOAT_EQ(placement->sameScale, 0.3f);
    // From here an update would store a scale well above 0.3, as the fit is now 2 * 1 = 2. An
    // unchanged 0.3 therefore proves that the menus for words and forms do not write the shared
    // scale.
    placement->curveScale = 1;
    for (PX_ViewType menu : {PX_ViewType_Words, PX_ViewType_Forms}) {
        model->setCurrentViewType(menu);
        placement->updateScaleForVexaForSameScaleLetters(300);
        EXPECT_FLOAT_EQ(placement->sameScale, 0.3f) << menu;
    }
    model->setCurrentViewType(PX_ViewType_Upper);
    // An explicit scale blocks the update too, even in a letter menu where the shared scale is in
    // use.
    placement->explicitScale = 1;
    placement->updateScaleForVexaForSameScaleLetters(300);
    EXPECT_FLOAT_EQ(placement->sameScale, 0.3f);
}

// The reference letter depends on the style and on the case of the letter asked about. Accents do
// not matter: "é" is treated as lower case and "É" as upper case. A dash and a digit take the
// lower-case references, and style 9 answers with one kana for top, bottom and width. The two
// middle references are "p" and "a" in each of the cases.
TEST_F(PlacementTest, ReferenceLetters) {
    struct Case {
        int style;
        const char* letter;
        const char* top;
        const char* bottom;
        const char* width;
    };
    const Case cases[] = {
        {1, "a", "h", "g", "m"},   {1, "A", "H", "Q", "W"},   {18, "A", "H", "G", "M"}, {6, "A", "H", "J", "M"},
        {8, "a", "h", "f", "m"},   {8, "A", "H", "Q", "M"},   {9, "a", "あ", "あ", "あ"}, {6, "é", "h", "g", "m"},
        {6, "É", "H", "J", "M"},   {6, "-", "h", "g", "m"},   {6, "4", "h", "g", "m"},
    };
    for (const Case& c : cases) {
        useStyle(c.style);
        EXPECT_EQ(LetterHelp::getTopLetterForDefaultFontSize(c.letter), c.top) << c.style << c.letter;
        EXPECT_EQ(LetterHelp::getTopLetterForGuidelines(c.letter), c.top);
        EXPECT_EQ(LetterHelp::getBottomLetterForDefaultFontSize(c.letter), c.bottom) << c.style << c.letter;
        EXPECT_EQ(LetterHelp::getBottomLetterForGuidelines(c.letter), c.bottom);
        EXPECT_EQ(LetterHelp::getWidthLetterForDefaultFontSize(c.letter), c.width) << c.style << c.letter;
        EXPECT_EQ(LetterHelp::getMediumYLetterForGuidelines(c.letter), "p");
        EXPECT_EQ(LetterHelp::getMediumY0LetterForGuidelines(c.letter), "a");
    }
}

TEST_F(PlacementTest, ScreenConstraintsByShapeOfTheScreen) {
    // Near square, landscape (padding 24): factor 1.95 whatever the margin setting.
    setFrame(1000, 900, true);
    for (bool bigger : {false, true}) {
        model->biggerMargins = bigger;
        const ScreenConstraints k = LetterHelp::screenConstraints();
        EXPECT_NEAR(k.top, 140.4f, 1e-3);
        EXPECT_NEAR(k.bottom, 93.6f, 1e-3);
        EXPECT_NEAR(k.left, 62.4f, 1e-3);
        EXPECT_NEAR(k.right, 62.4f, 1e-3);
        EXPECT_NEAR(k.freeHeight, CVDevice::shared()->sizeHeight() - 234.0f, 1e-3);
        EXPECT_NEAR(k.freeWidth, CVDevice::shared()->sizeWidth() - 124.8f, 1e-3);
    }
    // Portrait (padding 18): factor 1.82.
    setFrame(768, 1024, true);
    // With the portrait padding these come to 98.28 at the top and 46.8 at the side.
    EXPECT_NEAR(LetterHelp::screenConstraints().top, 3 * 1.82f * 18, 1e-3);
    EXPECT_NEAR(LetterHelp::screenConstraints().left, 2.6f * 18, 1e-3);
    // Wide landscape: the margin setting, else the button scale.
    setFrame(2048, 1152, true);
    model->biggerMargins = true;
    // The bigger margins use a fixed factor of 1.69, so the bottom margin is 2 * 1.69 * 24 = 81.12
    // whatever the button size.
    EXPECT_NEAR(LetterHelp::screenConstraints().bottom, 2 * 1.69f * 24, 1e-3);
    model->biggerMargins = false;
    // The expected factor is computed from the device, because the button height changes with the
    // frame and the dpi set by setFrame.
    const float f = 1.3f * CVDevice::shared()->basicButtonScaledHeight(true);
    EXPECT_NEAR(LetterHelp::screenConstraints().bottom, 2 * f * 24, 1e-3);
}

// The reduction belongs to style 6 and goes by the exact letter: "o" drops to 0.9 while "ö" keeps
// 1, so accents are not folded here as they are for the reference letters. Case counts as well,
// with "O" at 0.8.
TEST_F(PlacementTest, ZBReducesSomeLetters) {
    useStyle(6);
    EXPECT_FLOAT_EQ(LetterHelp::customizeMaxScaleifNeeded("O", 1), 0.8f);
    for (const char* letter : {"I", "T", "W", "o", "y", "z"}) {
        EXPECT_FLOAT_EQ(LetterHelp::customizeMaxScaleifNeeded(letter, 1), 0.9f) << letter;
    }
    EXPECT_FLOAT_EQ(LetterHelp::customizeMaxScaleifNeeded("a", 1), 1.0f);
    EXPECT_FLOAT_EQ(LetterHelp::customizeMaxScaleifNeeded("ö", 1), 1.0f);
    useStyle(5);
    EXPECT_FLOAT_EQ(LetterHelp::customizeMaxScaleifNeeded("O", 1), 1.0f);
}

TEST_F(PlacementTest, LetterIsFittedAndCentredInTheFreeBand) {
    useStyle(1);
    model->setCurrentViewType(PX_ViewType_Lower);
    placement->curveScale = 0.8f;
    // The letter spans x 100 to 300 and y 50 to 350, which makes it 200 wide and 300 high and puts
    // its centre on the middle of the 400 x 400 canvas.
    const LetterMetric metric{100, 300, 50, 350, 200, 300, 0, 0};
    LetterHelp::updateScaleAndPosition("a", metric);

    const ScreenConstraints k = LetterHelp::screenConstraints();
    // The smaller of the two ratios is taken so that the letter stays inside the free area in both
    // directions. The curve scale is not part of it; it is applied later by getCurveScaleForVexa.
    EXPECT_FLOAT_EQ(placement->baseScale, std::min(k.freeWidth / 200, k.freeHeight / 300));
    EXPECT_FLOAT_EQ(placement->modelWidth, 200);
    EXPECT_FLOAT_EQ(placement->modelHeight, 300);
    const float s = placement->getCurveScaleForVexa();
    const CVSvgHelp* help = CVSvgHelp::shared();
    // Model y grows downwards and screen y upwards, so the smallest model y becomes the top edge
    // on the screen.
    const engine::Vec2 topLeft = help->vexaVersionOfSvg({100, 50}, s, placement->shift);
    const engine::Vec2 bottomRight = help->vexaVersionOfSvg({300, 350}, s, placement->shift);
    const float w = CVDevice::shared()->sizeWidth();
    const float h = CVDevice::shared()->sizeHeight();
    EXPECT_NEAR((topLeft.x + bottomRight.x) / 2, w / 2, 1e-3);
    // The top margin is larger than the bottom one, so the band's middle lies below the middle of
    // the screen. The side margins are equal, which is why x is compared with half the width.
    const float middleOfBand = k.bottom + k.freeHeight / 2;
    EXPECT_NEAR((topLeft.y + bottomRight.y) / 2, middleOfBand, 1e-3);
    // The height left over in the band, freeHeight - 300 * s, is split evenly above and below the
    // letter.
    EXPECT_NEAR(topLeft.y, h - k.top - (k.freeHeight - 300 * s) / 2, 1e-3);
}

// A dash has almost no height, and an empty letter has no size at all; neither may bring an
// infinity or a NaN into the placement, which later conversions to screen points use.
TEST_F(PlacementTest, FlatOrEmptyMetricGivesAFiniteFit) {
    useStyle(1);
    placement->curveScale = 1;
    const ScreenConstraints k = LetterHelp::screenConstraints();
    // The y range is just 0.5 high, yet the fit divides by the height field, 5. The fit relies on
    // the metric's own width and height and does not recompute them from the extents.
    LetterHelp::updateScaleAndPosition("-", LetterMetric{100, 300, 200, 200.5f, 200, 5, 0, 0});
    EXPECT_FLOAT_EQ(placement->baseScale, std::min(k.freeWidth / 200, k.freeHeight / 5));
    LetterHelp::updateScaleAndPosition("-", LetterMetric{0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(std::isfinite(placement->baseScale));
    EXPECT_TRUE(std::isfinite(placement->shift.x) && std::isfinite(placement->shift.y));
}

// --- measurements from the strokes ---------------------------------------------------------------

class StrokeTest : public PlacementTest {
protected:
    void SetUp() override {
        PlacementTest::SetUp();
        placement->explicitScale = 1;  // screen point = model point moved by the shift
    }
    TracingObject* load(const std::vector<Stroke>& strokes) {
        TracingObject* object = TracingObject::create();
        // Each call writes a new file name, so a model cached for an earlier letter of the same
        // test cannot be returned for this one.
        object->startWithSVGFile(writeModel("letter-" + std::to_string(++_count) + ".svg", strokes));
        return object;
    }
    // Number of the latest model file; the first one is letter-1.svg.
    int _count = 0;
};

TEST_F(StrokeTest, StrokesInFileOrderAndTheirMetric) {
    TracingObject* object = load({{{150, 100}, {150, 300}}, {{100, 200}, {260, 200}}});
    ASSERT_EQ(object->getPaths().size(), 2u);
    // Passing false asks for model units, true for screen units with shift and scale applied.
    const LetterMetric metric = object->getLetterMetric(false);
    EXPECT_NEAR(metric.minX, 100, 1);
    EXPECT_NEAR(metric.maxX, 260, 1);
    EXPECT_NEAR(metric.minY, 100, 1);
    EXPECT_NEAR(metric.maxY, 300, 1);
    EXPECT_NEAR(metric.width, 160, 1);
    EXPECT_NEAR(metric.firstX, 150, 1e-3);  // first point of the first stroke
    EXPECT_NEAR(metric.lastX, 260, 1);      // last point of the last stroke
}

// A straight stem has no width of its own, and the metric reports 5 in its place, so a fit that
// divides by the width stays finite. An object without strokes gets 5 for both sizes and zeros for
// the extents, not the inverted extents that a single empty stroke reports.
TEST_F(StrokeTest, VerticalStrokeIsFiveWideAndEmptyObjectIsNeutral) {
    const LetterMetric bar = load({{{200, 80}, {200, 320}}})->getLetterMetric(false);
    EXPECT_FLOAT_EQ(bar.width, 5);
    EXPECT_NEAR(bar.height, 240, 1);

    TracingObject* empty = TracingObject::create();
    const LetterMetric none = empty->getLetterMetric(true);
    EXPECT_FLOAT_EQ(none.minX, 0);
    EXPECT_FLOAT_EQ(none.maxY, 0);
    EXPECT_FLOAT_EQ(none.width, 5);
    EXPECT_FLOAT_EQ(none.height, 5);
    // A missing model leaves the object without strokes.
    empty->startWithSVGFile((scratch / "missing.svg").string());
    EXPECT_FALSE(empty->hasStrokes());
}

// A model x becomes shift + (x - 200) * scale + half the screen width, so 100 gives 10 - 50 + w /
// 2. The y axis flips: the largest screen y comes from the smallest model y, 20 + 50 + h / 2.
TEST_F(StrokeTest, ScreenMetricFollowsTheShiftAndTheScale) {
    TracingObject* object = load({{{100, 100}, {300, 300}}});
    object->setShift({10, 20});
    placement->explicitScale = 0.5f;
    const LetterMetric metric = object->getLetterMetric(true);
    const float w = CVDevice::shared()->sizeWidth();
    const float h = CVDevice::shared()->sizeHeight();
    EXPECT_NEAR(metric.minX, 10 + (100 - 200) * 0.5f + w / 2, 0.5);
    EXPECT_NEAR(metric.maxY, 20 + h / 2 - (100 - 200) * 0.5f, 0.5);
    EXPECT_NEAR(metric.width, 100, 0.5);

    // A stroke whose cache was built in screen units answers in them until it is reset.
    TracingPath* stroke = object->paths().at(0);
    // The flag is ignored while a cache exists, so code that switches between screen and model
    // units has to call resetCache first.
    EXPECT_NEAR(stroke->getMinMax(false).minX, metric.minX, 1e-3);
    stroke->resetCache();
    EXPECT_NEAR(stroke->getMinMax(false).minX, 100, 1e-3);
}

// Each curve gets its share of the points by length, here 1, 1 and 8, and one more for its end.
// The short curves would have 2 points and are raised to 3, which gives 3 + 3 + 9 = 15.
TEST_F(StrokeTest, EvenlySpacedPointsPerCurve) {
    // Three straight curves of lengths 10, 10 and 80 with 10 points in all: 3 + 3 + 9 points.
    TracingObject* object = load({{{100, 200}, {110, 200}, {120, 200}, {200, 200}}});
    TracingPath* stroke = object->paths().at(0);
    // A line through four points becomes three curves, one per segment.
    ASSERT_EQ(stroke->getCurves().size(), 3u);
    const std::vector<engine::Vec2> points = stroke->initPoints(10.5f);
    EXPECT_EQ(points.size(), 15u);
    EXPECT_NEAR(stroke->length(), 100, 0.1);
    // Both sides of each joint and the two ends are points.
    EXPECT_NEAR(points.front().x, CVSvgHelp::shared()->vexaVersionOfSvg({100, 200}, 1, {}).x, 1e-3);
    EXPECT_NEAR(points.back().x, CVSvgHelp::shared()->vexaVersionOfSvg({200, 200}, 1, {}).x, 1);
    // A spacing below 0.5 is 10, times 0.4 on a phone.
    EXPECT_EQ(stroke->initPoints(0.3f).size(), stroke->initPoints(10).size());
    // As a phone, a spacing of 10 becomes 10 * 0.4 = 4, so the 200 unit line is cut into 50 steps.
    setFrame(1024, 768, false);
    TracingPath* phone = load({{{100, 200}, {300, 200}}})->paths().at(0);
    EXPECT_EQ(phone->initPoints(10).size(), 51u);  // 200 / 4 + 1
}

TEST_F(StrokeTest, ShortAndPointLikeStrokesStillGiveTheirEnds) {
    // Every sample within 1 unit of the start: one cached point, every percentage gives it.
    TracingPath* tiny = TracingPath::createWithSVGCurves(
        {CVSvgCurve({200, 200}, {200.2f, 200}, {200.1f, 200}, {200.1f, 200})}, {});
    // The three points are the minimum for a curve, however short it is.
    EXPECT_EQ(tiny->initPoints(10).size(), 3u);
    EXPECT_EQ(tiny->getCachePoints().size(), 1u);
    EXPECT_EQ(tiny->getPointAtDistancePercent(0, 37).x, tiny->getCachePoints().front().x);
    // A stroke of no length at all.
    TracingPath* dot = TracingPath::createWithSVGCurves({CVSvgCurve({200, 200}, {200, 200}, {200, 200}, {200, 200})}, {});
    const std::vector<engine::Vec2> points = dot->initPoints(10);
    EXPECT_EQ(points.size(), 3u);
    // The length is zero here, so a division by it would show up as a NaN or an infinity in the
    // points.
    for (const engine::Vec2& point : points) EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
    // A first argument of 5 on a stroke with one curve answers with an x of -100.
    EXPECT_EQ(dot->getPointAtDistancePercent(5, 50).x, -100);
    // The extents start inverted, with the minimum above the maximum. Taking the minimum and
    // maximum over several strokes then leaves the result of the others unchanged by an empty one.
    const StrokeExtent none = TracingPath::createWithSVGCurves({}, {})->getMinMax(false);
    EXPECT_EQ(none.minX, 10000);
    EXPECT_EQ(none.maxX, -10000);
}

}  // namespace
