/*
 * Checks what CVSvg makes of a parsed image: strokes as lists of cubic segments, tight bounds, the
 * rectangle to draw in, sampled points and the x values kept for each path. Models come either
 * from a file through help->svgForFile, which also names and keeps them, or from inline markup
 * through modelOf, which calls SvgReader and loadFromImage directly. Both ways end in the same
 * loading step, so the inline cases hold for files too.
 */
#include <gtest/gtest.h>

#include "LettersTestSupport.h"
#include "engine/base/LogCapture.h"
#include "letters/CVSvg.h"
#include "letters/SvgReader.h"

namespace {

// Builds a model from the inside of an svg element on a canvas of 400 by 400. It goes round the
// table of CVSvgHelp, so the model isn't shared between calls. The caller doesn't own it and has
// to retain it to keep it longer.
CVSvg* modelOf(const std::string& svgBody) {
    auto image = SvgReader::parse("<svg width='400' height='400'>" + svgBody + "</svg>");
    CVSvg* model = CVSvg::create();
    // 20 is the margin that goes into drawRect.
    model->loadFromImage(*image, 20);
    return model;
}

}  // namespace

using CVSvgTest = LettersTest;

TEST_F(CVSvgTest, OneCubic) {
    CVSvg* svg = help->svgForFile("one-cubic.svg");
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->name, "one-cubic.svg");
    EXPECT_FALSE(svg->data.isNull());
    ASSERT_EQ(svg->paths.size(), 1u);
    ASSERT_EQ(svg->paths[0].size(), 1u);
    const CVSvgCurve& c = svg->paths[0][0];
    // start, end, control 1, control 2
    EXPECT_EQ(c.start, engine::Vec2(100, 300));
    EXPECT_EQ(c.end, engine::Vec2(300, 300));
    EXPECT_EQ(c.control1, engine::Vec2(150, 100));
    EXPECT_EQ(c.control2, engine::Vec2(250, 100));
    // Tight bounds: the curve's top is at t = 0.5, y = 150.
    EXPECT_FLOAT_EQ(svg->minX, 100);
    // At t = 0.5 the four points weigh 1, 3, 3 and 1 eighths: (300 + 3 * 100 + 3 * 100 + 300) / 8
    // = 150. Bounds taken from the control points would give 100.
    EXPECT_NEAR(svg->minY, 150, 1e-3);
    EXPECT_FLOAT_EQ(svg->maxX, 300);
    EXPECT_FLOAT_EQ(svg->maxY, 300);
    EXPECT_EQ(svg->canvasSize, engine::Size(400, 400));
    EXPECT_NEAR(svg->boundsSize.width, 200, 1e-3);
    EXPECT_NEAR(svg->boundsSize.height, 150, 1e-3);
    // drawRect: origin (m - minX, m - minY), size of the bounds plus 2m.
    EXPECT_NEAR(svg->drawRect.origin.x, -80, 1e-3);
    // With m = 20 this is 20 - 150, and the sizes below are 200 + 40 and 150 + 40.
    EXPECT_NEAR(svg->drawRect.origin.y, -130, 1e-3);
    EXPECT_NEAR(svg->drawRect.size.width, 240, 1e-3);
    EXPECT_NEAR(svg->drawRect.size.height, 190, 1e-3);
    EXPECT_FLOAT_EQ(svg->firstStartX, 100);
    EXPECT_FLOAT_EQ(svg->lastEndX, 300);
    EXPECT_EQ(svg->pathMaxX, std::vector<float>{300});
}

TEST_F(CVSvgTest, DrawRectUsesTheCurrentMargin) {
    // The margin is read while the model is loaded. It can be put back before the check, and the
    // model keeps the rectangle made with 5.
    help->margin = 5;
    CVSvg* svg = help->svgForFile("two-strokes.svg");
    help->margin = 20;
    // Bounds 50..300 x 100..300.
    EXPECT_EQ(svg->drawRect, engine::Rect(5 - 50, 5 - 100, 250 + 10, 200 + 10));
}

TEST_F(CVSvgTest, SampleParameters) {
    // The values listed equal i / 49 cut to two decimals: 24 / 49 = 0.4898 gives 0.48 and 25 / 49
    // = 0.5102 gives 0.51. That is why the step between them is 0.03 and not 0.02.
    const std::pair<int, float> cases[] = {{0, 0}, {1, 0.02f}, {2, 0.04f}, {24, 0.48f}, {25, 0.51f},
                                           {26, 0.53f}, {48, 0.97f}, {49, 1}};
    for (auto [i, t] : cases) EXPECT_FLOAT_EQ(CVSvg::sampleParameter(i), t) << i;
}

TEST_F(CVSvgTest, FiftySamplesPerSegmentBothEndsIncluded) {
    CVSvg* svg = modelOf("<path d='M 0 0 C 10 0 20 10 30 30 L 100 30'/>");
    ASSERT_EQ(svg->cachedPoints.size(), 1u);
    const std::vector<engine::Vec2>& p = svg->cachedPoints[0];
    // Two segments of 50 points each; the straight line is sampled like a curve.
    ASSERT_EQ(p.size(), 100u);
    const CVSvgCurve& first = svg->paths[0][0];
    EXPECT_EQ(p[0], first.start);
    EXPECT_EQ(p[1], first.pointAt(0.02f));
    EXPECT_EQ(p[48], first.pointAt(0.97f));
    EXPECT_EQ(p[49], first.end);
    EXPECT_EQ(p[50], p[49]);  // consecutive segments repeat their shared point
    EXPECT_EQ(p[99], engine::Vec2(100, 30));
    EXPECT_FLOAT_EQ(svg->sampledMinX, 0);
    EXPECT_FLOAT_EQ(svg->sampledMaxX, 100);
    EXPECT_FLOAT_EQ(svg->sampledMinY, 0);
    EXPECT_FLOAT_EQ(svg->sampledMaxY, 30);
}

TEST_F(CVSvgTest, PathMaxXRunsPerShape) {
    // Two subpaths of one element: the running maximum carries over.
    EXPECT_EQ(help->svgForFile("two-subpaths.svg")->pathMaxX, (std::vector<float>{300, 300}));
    // Two elements: each its own.
    CVSvg* two = help->svgForFile("two-strokes.svg");
    // With a maximum running across elements the second value would be 300 too.
    EXPECT_EQ(two->pathMaxX, (std::vector<float>{300, 100}));
    // The first start comes from the first stroke and the last end from the last one, here both
    // 100.
    EXPECT_FLOAT_EQ(two->firstStartX, 100);
    EXPECT_FLOAT_EQ(two->lastEndX, 100);
    // Control points count too.
    EXPECT_EQ(modelOf("<path d='M 0 0 C 0 50 500 50 100 0'/>")->pathMaxX, std::vector<float>{500});
}

TEST_F(CVSvgTest, PathIndexLookUps) {
    CVSvg* two = help->svgForFile("two-strokes.svg");
    // An index before the first or after the last path gives 0, which looks the same as a real x
    // of 0.
    const std::tuple<int, float, float> cases[] = {{-1, 0, 0}, {0, 300, 300}, {1, 100, 100}, {2, 0, 0}};
    for (auto [i, last, max] : cases) {
        EXPECT_FLOAT_EQ(two->lastXatPathIndex(i), last) << i;
        EXPECT_FLOAT_EQ(two->maxXatPathIndex(i), max) << i;
    }
}

TEST_F(CVSvgTest, SegmentsThatEndWhereTheyStartAreDropped) {
    engine::LogCapture log;
    CVSvg* degenerate = help->svgForFile("degenerate.svg");
    ASSERT_TRUE(degenerate);
    // A path that loses all its segments is left out altogether, so there is no empty path for the
    // look-ups to trip over, and the x values fall back to 0.
    EXPECT_TRUE(degenerate->paths.empty());
    EXPECT_TRUE(degenerate->pathMaxX.empty());
    EXPECT_TRUE(degenerate->cachedPoints.empty());
    EXPECT_FLOAT_EQ(degenerate->firstStartX, 0);
    EXPECT_FLOAT_EQ(degenerate->lastEndX, 0);
    EXPECT_FLOAT_EQ(degenerate->lastXatPathIndex(0), 0);
    EXPECT_TRUE(log.contains("no stroke in degenerate.svg"));

    // The curve returns to (10, 10) and is dropped even though its control points lie elsewhere.
    // The line after it starts at the same point and stays.
    CVSvg* mixed = modelOf("<path d='M 10 10 C 50 50 80 80 10 10 L 100 10'/>");
    ASSERT_EQ(mixed->paths.size(), 1u);
    ASSERT_EQ(mixed->paths[0].size(), 1u);
    EXPECT_EQ(mixed->paths[0][0].end, engine::Vec2(100, 10));
}

TEST_F(CVSvgTest, HiddenShapesAreNoStrokes) {
    CVSvg* svg = modelOf("<path d='M 0 0 L 50 50' display='none'/><path d='M 100 100 L 200 150'/>");
    ASSERT_EQ(svg->paths.size(), 1u);
    // The hidden line starts at x = 0, so a minimum of 100 shows that it is left out of the bounds
    // as well.
    EXPECT_FLOAT_EQ(svg->minX, 100);
    EXPECT_FLOAT_EQ(svg->maxY, 150);
}

TEST_F(CVSvgTest, TransformsAndArcsReachTheModel) {
    CVSvg* t = help->svgForFile("transforms.svg");
    ASSERT_EQ(t->paths.size(), 2u);
    // m 10 20 under scale(2) then translate(100 50); h, v and z: four segments.
    EXPECT_EQ(t->paths[0].size(), 4u);
    // The scale acts first: (10, 20) becomes (20, 40), then the shift gives (120, 90). The other
    // order would give (220, 140).
    EXPECT_EQ(t->paths[0][0].start, engine::Vec2(120, 90));
    EXPECT_EQ(t->paths[0][3].end, engine::Vec2(120, 90));
    // rotate(90 50 50) turns the line from (50, 50) to point down.
    EXPECT_NEAR(t->paths[1][0].end.x, 150, 1e-4);
    EXPECT_NEAR(t->paths[1][0].end.y, 140, 1e-4);

    CVSvg* arcs = help->svgForFile("arcs.svg");
    ASSERT_EQ(arcs->paths.size(), 2u);
    // The model holds only cubic segments, which come close to an arc but don't match it exactly,
    // hence the tolerance. The sampled bound below gets a wider one because the samples can miss
    // the extreme point.
    EXPECT_NEAR(arcs->minY, 100, 0.05);
    EXPECT_NEAR(arcs->maxY, 400, 0.05);
    EXPECT_NEAR(arcs->sampledMinY, 100, 0.1);
}
