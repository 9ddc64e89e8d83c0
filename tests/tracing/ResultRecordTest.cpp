// The stored tracing string "child||model||shift" and the record's details.
#include "LayerTestSupport.h"
#include "engine/base/LogCapture.h"
#include "tracing/TracingResultString.h"

namespace {

using Stroke = TracingResultString::Stroke;
// Builds stroke records by hand to check the exact text TracingResultString produces, then uses a
// real layer to check the settings text, the result name, the ownership of the record and the case
// without a store. This height turns screen y into the stored y, which grows the other way: 700
// becomes 768 - 700 = 68. The smallest x and flipped y over the strokes form the shift, and it is
// subtracted from each point before writing.
constexpr float kHeight = 768;

// Traced and model points are the same, so any difference between the child and model texts comes
// from the flags a test sets afterwards.
Stroke stroke(std::vector<engine::Vec2> points) {
    Stroke s;
    s.traced = points;
    s.model = points;
    return s;
}

}  // namespace

TEST(ResultStringTest, TheWorkedExampleByteForByte) {
    // The flipped heights are 68, 78, 88 and 88 and the smallest x is 100, so the shift is 100,68.
    // The first point 110,700 is then stored as 10.00,0.00 and the third as 0.00,20.00.
    const std::vector<Stroke> strokes{stroke({{110, 700}, {120, 690}}), stroke({{100, 680}, {130, 680}})};
    EXPECT_EQ(TracingResultString::build(strokes, kHeight),
              "10.00,0.00,20.00,10.00;0.00,20.00,30.00,20.00,||10.00,0.00,20.00,10.00;0.00,20.00,30.00,20.00||"
              "100.00,68.00");
}

TEST(ResultStringTest, SeparatorsMarkLiftsRestartsAndJoinedStrokes) {
    const engine::Vec2 shift(0, 0);
    struct Case {
        const char* what;
        std::vector<Stroke> strokes;
        std::string child;
        std::string model;
    };
    Stroke lifted = stroke({{0, 768}, {1, 768}, {2, 768}});
    lifted.lifts = {1};
    Stroke restarted = stroke({{0, 768}, {1, 768}});
    restarted.restartedAfterCancel = true;
    Stroke joined = stroke({{0, 768}});
    joined.connectedToNext = true;
    Stroke changed = stroke({{0, 768}});
    changed.valid = false;
    // With y at 768 and no shift, the stored y is 0 and x is unchanged. A lift at index 1 puts the
    // semicolon after the second point, a restart after the first. Joining swaps the semicolon
    // between strokes for a comma, in the child text only. An invalid stroke vanishes from the
    // child text but stays in the model.
    const Case cases[] = {
        {"lift inside a stroke", {lifted}, "0.00,0.00,1.00,0.00;2.00,0.00,", "0.00,0.00,1.00,0.00,2.00,0.00"},
        {"restart after a cancel", {restarted}, "0.00,0.00;1.00,0.00,", "0.00,0.00,1.00,0.00"},
        {"joined strokes", {joined, stroke({{5, 768}})}, "0.00,0.00,5.00,0.00,", "0.00,0.00;5.00,0.00"},
        {"points to pass changed", {changed}, "", "0.00,0.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TracingResultString::childOfLetter(c.strokes, shift, kHeight), c.child) << c.what;
        EXPECT_EQ(TracingResultString::modelOfLetter(c.strokes, shift, kHeight), c.model) << c.what;
    }
}

TEST(ResultStringTest, AStrokeWithoutPointsDoesNotLowerTheShift) {
    const std::vector<Stroke> strokes{stroke({}), stroke({{50, 700}})};
    const engine::Vec2 shift = TracingResultString::shiftOf(strokes, kHeight);
    EXPECT_FLOAT_EQ(shift.x, 50);
    EXPECT_FLOAT_EQ(shift.y, 68);
    // With no points at all the result is this large pair, not zero.
    EXPECT_EQ(TracingResultString::shiftOf({}, kHeight), engine::Vec2(10000, 10000));
}

class ResultRecordTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        openMenu(PX_ViewType_Lower);
        startLetter("l");
    }
};

TEST_F(ResultRecordTest, TheDetailsNameTheSettingsInForce) {
    struct Case {
        float scale;
        float distance;
        int stops;
        bool showModel;
        const char* details;
    };
    // Only the listed values have names: a scale of 0.6 or a distance of 30 is not rounded to a
    // neighbour but reported as "unknow", a spelling that is part of the text.
    const Case cases[] = {
        {1.0f, 45, 1, true, "Size: Big - Difficulty: Medium - Allow Stops: Yes - Show Model: Yes"},
        {0.5f, 25, 0, false, "Size: Small - Difficulty: Hard - Allow Stops: No - Show Model: No"},
        {0.75f, 60, 1, false, "Size: Medium - Difficulty: Easy - Allow Stops: Yes - Show Model: No"},
        {0.6f, 30, 0, true, "Size: unknow - Difficulty: unknow - Allow Stops: No - Show Model: Yes"},
    };
    for (const Case& c : cases) {
        model->setLayerTracingScale(c.scale);
        model->setLayerUserMaxDistance(c.distance);
        model->setLayerUserTracingMode(c.stops);
        model->setLayerShowCurveExample(c.showModel);
        EXPECT_EQ(layer->getCurrentSettings(), c.details);
    }
    layer->willBeInactivated();
    EXPECT_EQ(layer->getCurrentSettings(), "");
}

TEST_F(ResultRecordTest, AShapeIsStoredUnderItsShapeName) {
    openMenu(PX_ViewType_Forms);
    EXPECT_EQ(layer->getResultName(), "l (Shape)");
}

// The record is kept by the layer for as long as it holds it.
TEST_F(ResultRecordTest, TheLayerKeepsItsResult) {
    ActivityResult* record = ActivityResult::create();
    // Compared relatively, as the record already has a reference from its creation; that one also
    // keeps it readable after the layer lets go.
    const unsigned before = record->getReferenceCount();
    layer->setResult(record);
    EXPECT_EQ(record->getReferenceCount(), before + 1);
    layer->setResult(nullptr);
    EXPECT_EQ(record->getReferenceCount(), before);
}

// Before the users are loaded there is no store: nothing is filed, one line is logged.
TEST_F(ResultRecordTest, NoStoreMeansNoRecordAndALogLine) {
    TracingModel::resetForTests();
    // The reset replaces the singleton, so the fixture's pointer has to be fetched again before it
    // is used.
    model = TracingModel::shared();
    ASSERT_EQ(model->getProfilesReports(), nullptr);
    engine::LogCapture log;
    EXPECT_FALSE(layer->fileTracingRecord("l", "1.00,2.00,||1.00,2.00||0.00,0.00"));
    EXPECT_TRUE(log.contains("TracingLayer::saveInReports"));
}
