/*
 * Hands short SVG texts to SvgReader::parse and checks the image that comes back. Most tests wrap
 * a fragment with the helpers below, parse it, and look at the first path, whose points are a flat
 * list of floats: a start point, then six values for each cubic segment. Where input is faulty, a
 * LogCapture created before the parse shows whether the reader reported it. The tests share no
 * state, so each can run alone and in whatever order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/LogCapture.h"
#include "letters/SvgReader.h"

namespace {

// The default root has a size but no viewBox, so coordinates in the body come out unchanged; tests
// of sizes and mappings pass a root of their own.
std::string document(const std::string& body, const std::string& root = "width=\"400\" height=\"400\"") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + root + ">" + body + "</svg>";
}

// The path data goes between double quotes, so neither it nor the reader's input may contain one
// inside d.
std::unique_ptr<SvgImage> parsePath(const std::string& d, const std::string& attributes = "") {
    return SvgReader::parse(document("<path d=\"" + d + "\" stroke=\"black\" " + attributes + "/>"));
}

// Counts over all subpaths, so a path split by a second move or by a close still gives its total.
int totalSegments(const SvgImage& image) {
    int n = 0;
    for (const SvgShape& shape : image.shapes)
        for (const SvgPath& path : shape.paths) n += path.segmentCount();
    return n;
}

// Last point of the last path of the last shape.
std::pair<float, float> lastPoint(const SvgImage& image) {
    // The end of the last segment is the last pair of floats. The image must have at least one
    // shape, as back() on an empty list is undefined.
    const std::vector<float>& p = image.shapes.back().paths.back().pts;
    return {p[p.size() - 2], p[p.size() - 1]};
}

// Returns the first path of the first shape without checking that there are no others; at() throws
// when nothing was drawn.
const SvgPath& onlyPath(const SvgImage& image) { return image.shapes.at(0).paths.at(0); }

}  // namespace

// The end is the last point of the last subpath, after closing. The logs flag says whether the bad
// path data line must appear or must be absent.
struct PathCase {
    const char* d;
    int paths;
    int segments;
    float endX, endY;
    bool logs;
};

TEST(SvgReader, PathGrammar) {
    // Numbers may touch: "1.5.5" splits at the second dot into 1.5 and 0.5, and a minus sign
    // starts a new number. Arc flags are single digits, so "1010 0" reads as large arc 1, sweep 0
    // and end point (10, 0). Further pairs after M or m are lines, so "m10 10 5 0 0 5" ends at
    // (15, 15). After Z, drawing goes on from the start of the closed subpath, in a new one.
    // Faulty data keeps the segments before the fault.
    const PathCase cases[] = {
        {"M1.5.5L3-2", 1, 1, 3, -2, false},
        {"M0 0L1e-3 2E1", 1, 1, 0.001f, 20, false},
        {"M-1-2l-1-2", 1, 1, -2, -4, false},
        {"M0,0 10,0 10,10", 1, 2, 10, 10, false},
        {"m10 10 5 0 0 5", 1, 2, 15, 15, false},
        {"M0 0 H10 V10 h-5 v-5", 1, 4, 5, 5, false},
        {"M0 0 L10 0 L10 10 Z", 1, 3, 0, 0, false},
        {"M0 0 L10 0 Z L0 10", 2, 3, 0, 10, false},
        {"M0 0 L10 0 z m 5 5 l 1 1", 2, 3, 6, 6, false},
        {"M0 0 Q 10 10 20 0 T 40 0", 1, 2, 40, 0, false},
        {"M0 0 C 0 10 10 10 10 0 S 20 -10 20 0", 1, 2, 20, 0, false},
        {"M0 0a5 5 0 1010 0", 1, 2, 10, 0, false},
        {"M0 0 L 10 10 L 5", 1, 1, 10, 10, true},
        {"M0 0 L10 10 X 5 5", 1, 1, 10, 10, true},
        {"M0 0 L 1e400 5", 1, 1, 1e9f, 5, false},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.d);
        // A capture for each case, so that a line logged by an earlier one cannot satisfy or spoil
        // the check below.
        engine::LogCapture log;
        auto image = parsePath(c.d);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->shapes.size(), 1u);
        EXPECT_EQ(static_cast<int>(image->shapes[0].paths.size()), c.paths);
        EXPECT_EQ(totalSegments(*image), c.segments);
        auto [x, y] = lastPoint(*image);
        // The tolerance grows with the value because the overflowing number 1e400 is limited to
        // 1e9, where neighbouring floats lie 64 apart.
        EXPECT_NEAR(x, c.endX, 1e-4f * std::max(1.0f, std::fabs(c.endX)));
        EXPECT_NEAR(y, c.endY, 1e-4f);
        EXPECT_EQ(log.contains("CVERROR::SvgReader::parse bad path data"), c.logs);
    }
}

// A move alone, drawing before a first move, and a command without usable numbers leave no shape
// at all, so callers do not meet a shape with an empty path. The word nan is not accepted as a
// number. The image itself is still returned.
TEST(SvgReader, PathsThatDrawNothing) {
    for (const char* d : {"", "M 10 10", "L 10 10", "10 10", "M 0 0 L", "M 0 0 L nan 5"}) {
        SCOPED_TRACE(d);
        engine::LogCapture log;
        auto image = parsePath(d);
        ASSERT_TRUE(image);
        EXPECT_TRUE(image->shapes.empty());
    }
}

TEST(SvgReader, EverySegmentIsACubic) {
    // A line keeps its direction with controls at a third and two thirds.
    auto line = parsePath("M 0 0 L 30 60");
    // The eight floats are start, first control, second control and end: a third of (30, 60) is
    // (10, 20).
    EXPECT_EQ(onlyPath(*line).pts, (std::vector<float>{0, 0, 10, 20, 20, 40, 30, 60}));
    // A quadratic's controls are two thirds of the way to its control point;
    // T reflects the previous control point (10, 10) about (20, 0).
    auto quad = parsePath("M 0 0 Q 10 10 20 0 T 40 0");
    // Floats 2 and 3 are the first control of the first segment, 8 and 9 that of the second. The
    // reflected control point is (30, -10), and two thirds of the way to it from (20, 0) is
    // (26.67, -6.67).
    const std::vector<float>& q = onlyPath(*quad).pts;
    EXPECT_NEAR(q[2], 20.0f / 3, 1e-4);
    EXPECT_NEAR(q[3], 20.0f / 3, 1e-4);
    EXPECT_NEAR(q[8], 20 + 20.0f / 3, 1e-4);
    EXPECT_NEAR(q[9], -20.0f / 3, 1e-4);
    // S reflects the previous second control point (10, 10) about (10, 0).
    auto smooth = parsePath("M0 0 C 0 10 10 10 10 0 S 20 -10 20 0");
    const std::vector<float>& s = onlyPath(*smooth).pts;
    // The reflection of (10, 10) about (10, 0) is (10, -10).
    EXPECT_FLOAT_EQ(s[8], 10);
    EXPECT_FLOAT_EQ(s[9], -10);
    // S after a line uses the current point as its first control.
    auto afterLine = parsePath("M0 0 L 10 0 S 20 10 30 0");
    const std::vector<float>& a = onlyPath(*afterLine).pts;
    EXPECT_FLOAT_EQ(a[8], 10);
    EXPECT_FLOAT_EQ(a[9], 0);
}

// Z at (10, 10) adds a third segment back to the start. When the last line already ends at the
// start, only the closed flag is set, as a further segment would have no length.
TEST(SvgReader, ClosingAddsTheLineBackOnlyWhenNeeded) {
    auto open = parsePath("M0 0 L10 0 L10 10 Z");
    EXPECT_TRUE(onlyPath(*open).closed);
    EXPECT_EQ(onlyPath(*open).segmentCount(), 3);
    auto alreadyBack = parsePath("M0 0 L10 0 L0 0 Z");
    EXPECT_TRUE(onlyPath(*alreadyBack).closed);
    EXPECT_EQ(onlyPath(*alreadyBack).segmentCount(), 2);
    auto notClosed = parsePath("M0 0 L10 0");
    EXPECT_FALSE(onlyPath(*notClosed).closed);
}

TEST(SvgReader, Arcs) {
    // Half a circle of radius 100 over the top, in two quarters.
    auto half = parsePath("M 100 200 A 100 100 0 0 1 300 200");
    // With y growing downwards, sweep 1 runs from the left end over the top, so the first quarter
    // ends at (200, 100).
    const SvgPath& p = onlyPath(*half);
    ASSERT_EQ(p.segmentCount(), 2);
    EXPECT_NEAR(p.pts[6], 200, 1e-3);
    EXPECT_NEAR(p.pts[7], 100, 1e-3);
    // The end point is compared exactly, unlike the computed middle point, so that a following
    // segment joins without a gap.
    EXPECT_FLOAT_EQ(p.pts[12], 300);
    EXPECT_FLOAT_EQ(p.pts[13], 200);
    // Bounds are in the order left, top, right, bottom. The tolerance is wider here because cubics
    // only approximate a circle.
    EXPECT_NEAR(p.bounds[1], 100, 0.05);
    // The other sweep goes under.
    auto under = parsePath("M 100 200 A 100 100 0 0 0 300 200");
    EXPECT_NEAR(onlyPath(*under).bounds[3], 300, 0.05);
    // Radii too small for the end points grow to fit: a half circle of radius 5.
    auto grown = parsePath("M0 0 A 1 1 0 0 1 10 0");
    // The end points are 10 apart, which a radius of 1 cannot span; the smallest one that can is
    // 5, so the top of the arc is at y = -5.
    EXPECT_NEAR(onlyPath(*grown).bounds[1], -5, 0.01);
    // A zero radius is a straight line; equal end points draw nothing.
    auto flat = parsePath("M0 0 A 0 5 0 0 1 10 0");
    EXPECT_EQ(onlyPath(*flat).segmentCount(), 1);
    auto none = parsePath("M0 0 A 5 5 0 0 1 0 0");
    EXPECT_TRUE(none->shapes.empty());
    // A nearly full circle: four quarters, bounds of the whole circle.
    auto full = parsePath("M 200 300 a 50 50 0 1 0 0.001 0");
    // The end lies 0.001 from the start, and with the large arc flag set the curve goes the long
    // way round a centre near (200, 350). Bounds taken from the end points alone would be almost
    // empty.
    EXPECT_EQ(onlyPath(*full).segmentCount(), 4);
    EXPECT_NEAR(onlyPath(*full).bounds[0], 150, 0.05);
    EXPECT_NEAR(onlyPath(*full).bounds[1], 300, 0.05);
    EXPECT_NEAR(onlyPath(*full).bounds[2], 250, 0.05);
    EXPECT_NEAR(onlyPath(*full).bounds[3], 400, 0.05);
    // A rotated ellipse: rx 20 ry 10 turned by 90 degrees spans 20 across.
    auto turned = parsePath("M 0 0 A 20 10 90 0 1 0 40");
    // The long radius now lies along y, from 0 to 40, and the short one reaches 10 to the right of
    // the centre at x = 0.
    EXPECT_NEAR(onlyPath(*turned).bounds[2], 10, 0.05);
}

// The bounds are left, top, right, bottom, and are expected of both the path and the shape that
// holds it.
struct ShapeCase {
    const char* element;
    int segments;
    bool closed;
    float bounds[4];
};

TEST(SvgReader, BasicShapes) {
    // A polygon gets its closing line as a segment, so three points give 3 where the polyline has
    // 2. Rounded rectangles have four sides and four corners. A single radius serves for both
    // directions and is limited to half of each side: ry 80 on a 100 x 50 rectangle becomes 50 by
    // 25. The straight sides then shrink to nothing but still count among the 8 segments.
    const ShapeCase cases[] = {
        {"<line x1='10' y1='20' x2='110' y2='70'/>", 1, false, {10, 20, 110, 70}},
        {"<polyline points='0,0 10,0 10,10'/>", 2, false, {0, 0, 10, 10}},
        {"<polygon points='0,0 10,0 10,10'/>", 3, true, {0, 0, 10, 10}},
        {"<rect x='10' y='20' width='100' height='50'/>", 4, true, {10, 20, 110, 70}},
        {"<rect x='10' y='20' width='100' height='50' rx='10'/>", 8, true, {10, 20, 110, 70}},
        {"<rect x='10' y='20' width='100' height='50' ry='80'/>", 8, true, {10, 20, 110, 70}},
        {"<circle cx='50' cy='50' r='20'/>", 4, true, {30, 30, 70, 70}},
        {"<ellipse cx='50' cy='50' rx='30' ry='10'/>", 4, true, {20, 40, 80, 60}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.element);
        auto image = SvgReader::parse(document(c.element));
        ASSERT_EQ(image->shapes.size(), 1u);
        const SvgPath& path = onlyPath(*image);
        EXPECT_EQ(path.segmentCount(), c.segments);
        EXPECT_EQ(path.closed, c.closed);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(path.bounds[i], c.bounds[i], 1e-3);
            EXPECT_NEAR(image->shapes[0].bounds[i], c.bounds[i], 1e-3);
        }
    }
    // No size, a single point, or an ellipse with one radius missing draws nothing. An unknown
    // element is skipped even with path data in it, and so are the contents of defs.
    for (const char* empty : {"<rect width='0' height='5'/>", "<circle r='0'/>", "<ellipse rx='5'/>",
                              "<polyline points='5 5'/>", "<unknown d='M0 0 L 5 5'/>",
                              "<defs><path d='M0 0 L5 5'/></defs>"}) {
        SCOPED_TRACE(empty);
        EXPECT_TRUE(SvgReader::parse(document(empty))->shapes.empty());
    }
}

struct TransformCase {
    const char* transform;
    float x, y;  // where (10, 0) lands
};

TEST(SvgReader, Transforms) {
    // For the matrix, x is 1 * 10 + 5 = 15 and y is 2 * 10 + 6 = 26. In a list the rightmost
    // function acts first: "translate(10) scale(2)" gives 10 * 2 + 10 = 30, the reverse order (10
    // + 10) * 2 = 40. Turning about (10, 10) takes the offset (0, -10) to (10, 0), hence (20, 10).
    const TransformCase cases[] = {
        {"matrix(1 2 3 4 5 6)", 15, 26},
        {"translate(5)", 15, 0},
        {"translate(5, -5)", 15, -5},
        {"scale(3)", 30, 0},
        {"scale(3 2)", 30, 0},
        {"rotate(90)", 0, 10},
        {"rotate(90 10 10)", 20, 10},
        {"skewY(45)", 10, 10},
        {"skewX(45)", 10, 0},
        {"translate(10) scale(2)", 30, 0},
        {"scale(2) translate(10)", 40, 0},
        {"translate(10),rotate(180)", 0, 0},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.transform);
        auto image = SvgReader::parse(document(std::string("<path transform='") + c.transform + "' d='M10 0 L 10 5'/>"));
        const SvgPath& path = onlyPath(*image);
        EXPECT_NEAR(path.pts[0], c.x, 1e-4);
        // Only the first point is compared, which is the one that starts at (10, 0).
        EXPECT_NEAR(path.pts[1], c.y, 1e-4);
    }
    // Nested groups compose from the inside out.
    auto nested = SvgReader::parse(document(
        "<g transform='translate(100 0)'><g transform='scale(2)'><path d='M 10 10 L 20 10'/></g></g>"));
    // The inner scale gives (20, 20), then the outer group moves x by 100.
    EXPECT_FLOAT_EQ(onlyPath(*nested).pts[0], 120);
    EXPECT_FLOAT_EQ(onlyPath(*nested).pts[1], 20);
    // skewX moves points by their y.
    auto skew = SvgReader::parse(document("<path transform='skewX(45)' d='M 0 10 L 0 20'/>"));
    EXPECT_NEAR(onlyPath(*skew).pts[0], 10, 1e-4);
    // An unknown function is logged; what came before it applies.
    engine::LogCapture log;
    auto bad = SvgReader::parse(document("<path transform='translate(5) wobble(3)' d='M 0 0 L 1 1'/>"));
    // The bad function does not discard the whole list, so the move by 5 is still there.
    EXPECT_FLOAT_EQ(onlyPath(*bad).pts[0], 5);
    EXPECT_TRUE(log.contains("CVERROR::SvgReader::parse bad transform"));
}

// Under an uneven scale the width grows by the average of the two factors: scale(2 4) gives 3 * (2
// + 4) / 2 = 9. An inch is 96 pixels, a group's width passes down to its paths, and a negative
// width falls back to the default of 1.
TEST(SvgReader, StrokeWidthFollowsTheTransform) {
    struct Case {
        const char* body;
        float width;
    } cases[] = {
        {"<path d='M0 0 L5 5' stroke-width='3'/>", 3},
        {"<path d='M0 0 L5 5'/>", 1},
        {"<g transform='scale(2)'><path d='M0 0 L5 5' stroke-width='3'/></g>", 6},
        {"<path transform='scale(2 4)' d='M0 0 L5 5' stroke-width='3'/>", 9},
        {"<path d='M0 0 L5 5' style='stroke-width:2px'/>", 2},
        {"<path d='M0 0 L5 5' stroke-width='1in'/>", 96},
        {"<g stroke-width='7'><path d='M0 0 L5 5'/></g>", 7},
        {"<path d='M0 0 L5 5' stroke-width='-2'/>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_NEAR(SvgReader::parse(document(c.body))->shapes.at(0).strokeWidth, c.width, 1e-3);
    }
    // The viewBox scale counts as well.
    auto viewBox = SvgReader::parse(
        document("<path d='M0 0 L5 5' stroke-width='3'/>", "width='400' height='400' viewBox='0 0 200 200'"));
    // A 200 unit viewBox in 400 pixels doubles lengths, so a width of 3 becomes 6.
    EXPECT_FLOAT_EQ(viewBox->shapes.at(0).strokeWidth, 6);
}

TEST(SvgReader, PaintAndVisibility) {
    auto image = SvgReader::parse(document(
        "<path d='M0 0 L5 5'/>"
        "<path d='M0 0 L5 5' fill='none' stroke='#f00'/>"
        "<g stroke='blue' fill='none'><path d='M0 0 L5 5'/></g>"
        "<path d='M0 0 L5 5' fill='red' style='fill: none; stroke: rgb(0, 255, 0)'/>"
        "<path d='M0 0 L5 5' display='none'/>"
        "<g style='display:none'><path d='M0 0 L5 5' display='inline'/></g>"
        "<g visibility='hidden'><path d='M0 0 L5 5'/><path d='M0 0 L5 5' visibility='visible'/></g>"
        "<path d='M0 0 L5 5' stroke='#0000ff' stroke-opacity='0.5' stroke-linecap='round' stroke-linejoin='bevel'/>"));
    // Hidden paths stay in the list with visible set to false, so the indices below follow
    // document order.
    ASSERT_EQ(image->shapes.size(), 9u);
    const auto& s = image->shapes;
    EXPECT_TRUE(s[0].fill.isSet());
    // Colours are packed as red, green, blue, alpha from the highest byte down. Without paint
    // attributes the fill is opaque black and there is no stroke.
    EXPECT_EQ(s[0].fill.rgba, 0x000000ffu);
    EXPECT_FALSE(s[0].stroke.isSet());
    EXPECT_FALSE(s[1].fill.isSet());
    EXPECT_EQ(s[1].stroke.rgba, 0xff0000ffu);
    EXPECT_EQ(s[2].stroke.rgba, 0x0000ffffu);
    EXPECT_FALSE(s[2].fill.isSet());
    EXPECT_FALSE(s[3].fill.isSet());  // the style attribute wins over the attribute
    EXPECT_EQ(s[3].stroke.rgba, 0x00ff00ffu);
    EXPECT_FALSE(s[4].visible);
    // An inline display on the child cannot undo the group's none.
    EXPECT_FALSE(s[5].visible);  // a hidden group hides its children
    EXPECT_FALSE(s[6].visible);
    EXPECT_TRUE(s[7].visible);  // visibility may be turned back on
    // Opacity goes into the alpha byte: 0.5 * 255 = 127.5, rounded up to 0x80.
    EXPECT_EQ(s[8].stroke.rgba, 0x0000ff80u);
    EXPECT_EQ(s[8].lineCap, SvgLineCap::Round);
    EXPECT_EQ(s[8].lineJoin, SvgLineJoin::Bevel);
}

struct SizeCase {
    const char* root;
    float width, height;
};

// Units are converted at 96 pixels per inch, so 30pt gives 30 * 96 / 72 = 40 and 2pc gives 32. A
// percentage is taken of the viewBox, 50% of 200 being 100, and a viewBox also stands in for sizes
// that are missing. With neither, the drawing's extent, 200 by 300, fills the gap for each side on
// its own.
TEST(SvgReader, ImageSizeInPixels) {
    const SizeCase cases[] = {
        {"width='400px' height='400px'", 400, 400},
        {"width='4in' height='2.54cm'", 384, 96},
        {"width='30pt' height='2pc'", 40, 32},
        {"width='25.4mm' height='10'", 96, 10},
        {"width='50%' height='100%' viewBox='0 0 200 100'", 100, 100},
        {"viewBox='0 0 300 200'", 300, 200},
        {"width='120'", 120, 300},  // no height, no viewBox: as far as the drawing reaches
        {"", 200, 300},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.root);
        engine::LogCapture log;
        auto image = SvgReader::parse(document("<path d='M 0 0 L 200 300'/>", c.root));
        EXPECT_NEAR(image->width, c.width, 1e-3);
        EXPECT_NEAR(image->height, c.height, 1e-3);
    }
}

// A 100 unit box in 400 x 200 could scale by 4 or by 2. Meet takes 2 and centres the 200 pixels
// left over, so x is 50 * 2 + 100 = 200. Slice takes 4 and lets the box overflow. With none, each
// axis has its own scale: 50 * 4 = 200 and 50 * 2 = 100.
TEST(SvgReader, ViewBoxMapping) {
    struct Case {
        const char* root;
        float x, y;  // where (50, 50) lands
    } cases[] = {
        {"width='400' height='400' viewBox='0 0 200 200'", 100, 100},
        {"width='200' height='200' viewBox='50 50 100 100'", 0, 0},
        {"width='400' height='200' viewBox='0 0 100 100'", 200, 100},  // meet, centred
        {"width='400' height='200' viewBox='0 0 100 100' preserveAspectRatio='xMinYMin'", 100, 100},
        {"width='400' height='200' viewBox='0 0 100 100' preserveAspectRatio='none'", 200, 100},
        {"width='400' height='200' viewBox='0 0 100 100' preserveAspectRatio='xMidYMin slice'", 200, 200},
        {"width='400' height='400' viewBox='0 0 0 100'", 50, 50},  // an empty viewBox is ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        engine::LogCapture log;
        auto image = SvgReader::parse(document("<path d='M 50 50 L 60 60'/>", c.root));
        EXPECT_NEAR(onlyPath(*image).pts[0], c.x, 1e-3);
        EXPECT_NEAR(onlyPath(*image).pts[1], c.y, 1e-3);
    }
    // An inner svg is a viewport of its own.
    auto inner = SvgReader::parse(document(
        "<svg x='100' y='10' width='100' height='100' viewBox='0 0 10 10'><path d='M 5 5 L 6 6'/></svg>"));
    // The inner box scales by 10 and is then moved to its own position: 5 * 10 + 100 = 150 and 5 *
    // 10 + 10 = 60.
    EXPECT_NEAR(onlyPath(*inner).pts[0], 150, 1e-3);
    EXPECT_NEAR(onlyPath(*inner).pts[1], 60, 1e-3);
}

// Callers have to tell two outcomes apart. Empty text, a null pointer and XML without an svg root
// give an image with no shapes, while text that is not well-formed XML gives a null result.
TEST(SvgReader, BadDocumentsNeverFail) {
    {
        engine::LogCapture log;
        auto empty = SvgReader::parse("");
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->width, 0);
        EXPECT_TRUE(empty->shapes.empty());
        // The null pointer comes with a size of 10, so the reader must check the pointer itself
        // and not just the length.
        EXPECT_TRUE(SvgReader::parse(nullptr, 10));
    }
    for (const char* text : {"<svg", "not xml at all", "<svg><path d='M0 0 L1 1'></svg>", "<svg></g></svg>"}) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        EXPECT_FALSE(SvgReader::parse(text));
        EXPECT_TRUE(log.contains("CVERROR::SvgReader::parse not an XML document"));
    }
    engine::LogCapture log;
    auto html = SvgReader::parse("<html><path d='M0 0 L 5 5'/></html>");
    ASSERT_TRUE(html);
    EXPECT_TRUE(html->shapes.empty());
    EXPECT_TRUE(log.contains("no svg element"));
}

// File contents may arrive as plain bytes, so the reader has to go by the size it is given. The
// comparison with the earlier bytes shows that parsing leaves the caller's buffer as it was.
TEST(SvgReader, ReadsFromACopyWithoutATerminatingZero) {
    std::string text = document("<path d='M 0 0 L 5 5'/>");
    std::vector<char> bytes(text.begin(), text.end());  // no zero byte at the end
    std::vector<char> before = bytes;
    auto image = SvgReader::parse(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, before);
    ASSERT_EQ(image->shapes.size(), 1u);
    // A size shorter than the text reads only that much.
    engine::LogCapture log;
    // Twenty bytes end inside the root tag's namespace attribute, so the shortened text is not
    // well-formed and gives null.
    EXPECT_FALSE(SvgReader::parse(bytes.data(), 20));
}

// Each level moves its content by 1, so 60 levels must add up to exactly 60, with none skipped. At
// 5000 levels the document is refused with the same log line as malformed XML, and callers get
// null.
TEST(SvgReader, DeepNesting) {
    auto nested = [](int depth) {
        std::string body;
        for (int i = 0; i < depth; ++i) body += "<g transform='translate(1)'>";
        body += "<path d='M0 0 L 5 5'/>";
        for (int i = 0; i < depth; ++i) body += "</g>";
        return document(body);
    };
    auto fine = SvgReader::parse(nested(60));
    ASSERT_TRUE(fine);
    EXPECT_FLOAT_EQ(onlyPath(*fine).pts[0], 60);
    engine::LogCapture log;
    EXPECT_FALSE(SvgReader::parse(nested(5000)));
    EXPECT_TRUE(log.contains("CVERROR::SvgReader::parse not an XML document"));
}
