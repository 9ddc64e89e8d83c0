/*
 * Checks how the text of a stored tracing becomes strokes and measures. The text is cut at "||"
 * into parts, and a part is cut at ";" into strokes and at "," into numbers taken in pairs. The
 * first tests call these two readers directly; the later ones go through DrawTracingReportsHelper,
 * which puts the first part in childStrokes and the second in modelStrokes, then derives line
 * width and bounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/LogCapture.h"
#include "reports/DrawTracingReportsHelper.h"
#include "reports/StoredTracing.h"

namespace {

using Points = std::vector<std::vector<std::pair<float, float>>>;

// Turns points into plain pairs, which compare with ==. Empty strokes are kept, since their number
// matters to the line width.
Points asPairs(const TracingStrokes& strokes) {
    Points out;
    for (const TracingStroke& stroke : strokes) {
        out.emplace_back();
        for (const engine::Vec2& p : stroke) out.back().emplace_back(p.x, p.y);
    }
    return out;
}

struct ReadCase {
    const char* text;
    Points strokes;
};

class StoredStrokesTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(StoredStrokesTest, EveryPairIsKept) { EXPECT_EQ(asPairs(readStoredStrokes(GetParam().text)), GetParam().strokes); }

// An empty text gives no stroke at all, whereas a text that ends in ";" gives one more, empty
// stroke.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredStrokesTest,
    ::testing::Values(ReadCase{"", {}},
                      // the first pair is not dropped
                      ReadCase{"10,20,30,40,50,60,", {{{10, 20}, {30, 40}, {50, 60}}}},
                      // a final ";" leaves an empty last stroke
                      ReadCase{"10,20,30,40;50,60,70,80;", {{{10, 20}, {30, 40}}, {{50, 60}, {70, 80}}, {}}},
                      // the field after the last separator is read: the model part has none at its end
                      ReadCase{"10,20,30", {{{10, 20}}}}, ReadCase{"10,0,20,10;0,20,30,20", {{{10, 0}, {20, 10}}, {{0, 20}, {30, 20}}}},
                      // a ";" drops an unpaired x
                      ReadCase{"1,2,3;4,5", {{{1, 2}}, {{4, 5}}}},
                      // numbers that are no numbers read as 0, never as nan or inf
                      ReadCase{"nan,inf,1e99,5", {{{0, 0}, {0, 5}}}},
                      // a field is read from its first 24 characters
                      ReadCase{"000000000000000000000000123,1", {{{0, 1}}}}));

TEST(StoredPartsTest, EmptyPartsKeepTheirPlace) {
    // The place of a part tells what it is, so a leading separator must yield an empty first part.
    // Two separators and nothing else yield three empty parts.
    EXPECT_EQ(splitStoredParts("||m||s"), (std::vector<std::string>{"", "m", "s"}));
    EXPECT_EQ(splitStoredParts("a||b"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(splitStoredParts("a"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(splitStoredParts("||||"), (std::vector<std::string>{"", "", ""}));
}

class ReaderTest : public ::testing::Test {
protected:
    // Nothing here retains the reader, so it must not be used after this clear.
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
    DrawTracingReportsHelper* reader = DrawTracingReportsHelper::create();
};

TEST_F(ReaderTest, TheStoredExampleReadsBackAsTheTracedStrokes) {
    reader->setResultText(
        "10.00,0.00,20.00,10.00;0.00,20.00,30.00,20.00,||10.00,0.00,20.00,10.00;0.00,20.00,30.00,20.00||100.00,68.00");
    const Points expected{{{10, 0}, {20, 10}}, {{0, 20}, {30, 20}}};
    EXPECT_EQ(asPairs(reader->childStrokes), expected);
    EXPECT_EQ(asPairs(reader->modelStrokes), expected);
    reader->scale = 2;
    reader->resetMinMax();
    // The order is least x, greatest x, least y, greatest y. The points span 0 to 30 and 0 to 20,
    // doubled by the scale.
    EXPECT_EQ(reader->getTracingMinMax(), (std::array<float, 4>{0, 60, 0, 40}));
    EXPECT_FLOAT_EQ(reader->getTracingWidth(), 60);
    EXPECT_FLOAT_EQ(reader->getTracingHeight(), 40);
}

TEST_F(ReaderTest, AnEmptyChildPartDoesNotTakeTheModel) {
    reader->setResultText("||1,2,3,4||0,0");
    EXPECT_TRUE(reader->childStrokes.empty());
    EXPECT_EQ(asPairs(reader->modelStrokes), (Points{{{1, 2}, {3, 4}}}));
    EXPECT_FALSE(reader->hasChildPoints());
    // The model's points, 1 to 3 across and 2 to 4 up, do not enter the bounds when the child drew
    // nothing.
    EXPECT_EQ(reader->getTracingMinMax(), (std::array<float, 4>{0, 0, 0, 0}));
}

TEST_F(ReaderTest, FourPartsGiveNothingAndTheLogLine) {
    // The capture has to exist before the text is set, because the line is logged during that
    // call.
    engine::LogCapture log;
    reader->setResultText("1,2||3,4||5,6||7,8");
    EXPECT_TRUE(reader->childStrokes.empty());
    EXPECT_TRUE(reader->modelStrokes.empty());
    EXPECT_TRUE(log.contains("cannot find the user and model traced (length=4)"));
}

TEST_F(ReaderTest, APhoneDrawsNineStrokesThinner) {
    reader->setResultText("1,1;2,2;3,3;4,4;5,5;6,6;7,7;8,8||1,1");
    EXPECT_FLOAT_EQ(reader->lineWidth, 20.0f) << "8 strokes";
    // The same reader takes a second text: the strokes are replaced and the width is worked out
    // again. Only the final ";" differs.
    reader->setResultText("1,1;2,2;3,3;4,4;5,5;6,6;7,7;8,8;||1,1");
    EXPECT_FLOAT_EQ(reader->lineWidth, 6.0f) << "9 strokes, the empty last one counted";
}

TEST_F(ReaderTest, BoundsAreCachedUntilReset) {
    reader->setResultText("0,0,10,10||");
    EXPECT_FLOAT_EQ(reader->getTracingWidth(), 10);
    // A new scale does not touch bounds already computed, so code that changes it has to call
    // resetMinMax before it measures again.
    reader->scale = 3;
    EXPECT_FLOAT_EQ(reader->getTracingWidth(), 10) << "served from the cache";
    reader->resetMinMax();
    EXPECT_FLOAT_EQ(reader->getTracingWidth(), 30);
}

}  // namespace
