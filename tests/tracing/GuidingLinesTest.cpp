// The guiding-line levels measured on the style's reference letters, the
// letters that need the top and bottom lines, the lines drawn, the letter
// height of the shared scale and the turn of ink colours.
#include <gtest/gtest.h>

#include "ReferenceLettersSupport.h"
#include "tracing/GuidingLines.h"

namespace {

// Checks the guiding lines from their source to their drawing: levels are measured on reference
// letters stored for the current style, the letter decides which outer lines it needs, and a plan
// turns both into screen lines. The style and its reference letters must be set before the levels
// are asked for. The plan tests pass fixed levels and so need no letters, while livePlan takes its
// settings from the model. The ink colour turn is separate and keeps only its own position.
class GuidingLinesTest : public ReferenceLettersTest {};

TEST_F(GuidingLinesTest, LevelsComeFromTheReferenceLettersOfTheStyle) {
    useStyle(PX_FontStyle_CursiveFR);
    writeLetter("h", 60, 280);   // top
    writeLetter("p", 150, 360);  // x-height
    writeLetter("a", 150, 280);  // baseline
    writeLetter("g", 150, 350);  // bottom
    // Each level comes from one edge of one letter: the tops of h and p, then the bottoms of a and
    // g. The other edges play no part.
    const std::array<float, 4> levels = GuidingLines::getGuidingLinesData();
    EXPECT_NEAR(levels[0], 60, 0.5);
    EXPECT_NEAR(levels[1], 150, 0.5);
    EXPECT_NEAR(levels[2], 280, 0.5);
    EXPECT_NEAR(levels[3], 350, 0.5);
    // 290 is 350 - 60, the span from the top of h to the bottom of g, not the 130 units of the
    // letter a itself.
    EXPECT_NEAR(GuidingLines::getMaxLetterHeight("a", false), 290, 0.5);
    EXPECT_EQ(GuidingLines::getMaxLetterHeight("", false), 0);

    useStyle(PX_FontStyle_JP);
    // For this style the levels are fixed: the whole height from 0 to 400, with no band in
    // between.
    EXPECT_EQ(GuidingLines::getGuidingLinesData(), (std::array<float, 4>{0, 0, 0, 400}));
}

TEST_F(GuidingLinesTest, LettersThatNeedTheTopOrTheBottomLine) {
    struct Case {
        int style;
        const char* letter;
        bool top;
        bool bottom;
    };
    // The answer depends on style and case together: z needs the bottom line in style 3 but not in
    // 10, and Z in style 3 needs the top line instead. The empty string and the two-letter "ab"
    // ask for neither line.
    const Case cases[] = {
        {3, "a", false, false}, {3, "b", true, false},  {3, "g", false, true},  {3, "7", true, true},
        {3, "", false, false},  {10, "z", false, false}, {16, "z", false, false}, {3, "z", false, true},
        {4, "z", false, true},  {5, "z", false, true},   {6, "z", false, true},   {11, "z", false, true},
        {3, "Q", true, true},   {5, "Q", true, false},   {16, "Q", true, false},  {5, "Z", true, true},
        {11, "Z", true, true},  {3, "Z", true, false},   {10, "f", true, true},   {16, "f", true, false},
        {3, "G", true, true},   {6, "G", true, false},   {6, "J", true, true},    {1, "t", true, false},
        {1, "ab", false, false},
    };
    for (const Case& c : cases) {
        useStyle(c.style);
        EXPECT_EQ(GuidingLines::needTopGuidingLine(c.letter), c.top) << c.style << " " << c.letter;
        EXPECT_EQ(GuidingLines::needBottomGuidingLine(c.letter), c.bottom) << c.style << " " << c.letter;
    }
}

TEST_F(GuidingLinesTest, LinesOfTheBandTheTopAndTheBottom) {
    CVScalePos::shared()->explicitScale = 1;  // screen y = visible height / 2 - (level - 200)
    const float middle = CVDevice::shared()->sizeHeight() / 2;
    // Levels grow downwards from 0 and screen y grows upwards, so level 150 lies 50 above the
    // middle and level 280 lies 80 below it.
    auto y = [&](float level) { return middle - (level - 200); };
    const GuidingLines::Levels levels{60, 150, 280, 350};
    struct Case {
        bool top;
        bool bottom;
        bool ruled;
        std::vector<float> ys;
    };
    // The band's two lines come first, then the top line, then the bottom line, each outer line
    // followed by its ruled line halfway to the band: (60 + 150) / 2 = 105 and (280 + 350) / 2 =
    // 315. Unruled plans leave those halfway lines out.
    const Case cases[] = {
        {false, false, true, {y(150), y(280)}},
        {true, false, true, {y(150), y(280), y(60), y(105)}},
        {false, true, true, {y(150), y(280), y(350), y(315)}},
        {true, true, false, {y(150), y(280), y(60), y(350)}},
    };
    for (const Case& c : cases) {
        const GuidingLines::Plan plan = GuidingLines::plan(levels, {}, c.top, c.bottom, c.ruled, true);
        ASSERT_EQ(plan.lines.size(), c.ys.size());
        for (size_t i = 0; i < c.ys.size(); ++i) EXPECT_NEAR(plan.lines[i].y, c.ys[i], 1e-3) << i;
        EXPECT_NEAR(plan.bandTop, y(150), 1e-3);
        EXPECT_NEAR(plan.bandBottom, y(280), 1e-3);
    }
    // The baseline is the stronger line, thicker on tablets.
    const GuidingLines::Plan tablet = GuidingLines::plan(levels, {}, true, true, true, true);
    EXPECT_EQ(tablet.lines[1].radius, 2);
    EXPECT_FLOAT_EQ(tablet.lines[1].alpha, 0.85f);
    // Index 1, the baseline, is left out here because it was checked just above.
    for (size_t i : {0u, 2u, 3u, 4u, 5u}) {
        EXPECT_EQ(tablet.lines[i].radius, 1);
        EXPECT_FLOAT_EQ(tablet.lines[i].alpha, 0.6f);
    }
    EXPECT_EQ(GuidingLines::plan(levels, {}, false, false, false, false).lines[1].radius, 1);
    // The letter's shift moves the lines with it.
    EXPECT_NEAR(GuidingLines::plan(levels, {0, 12}, false, false, false, true).lines[0].y, y(150) + 12, 1e-3);
}

TEST_F(GuidingLinesTest, SharedScaleShowsEveryLineForEveryLetter) {
    useStyle(PX_FontStyle_CursiveFR);
    model->sameScaleForEachLetter = false;
    EXPECT_EQ(GuidingLines::livePlan(false, false, {}).lines.size(), 2u);  // the x-height line and the baseline
    EXPECT_EQ(GuidingLines::livePlan(true, false, {}).lines.size(), 4u);      // with the ruled line
    model->sameScaleForEachLetter = true;
    // Both flags are false, yet six lines come back: two of the band, and two each for top and
    // bottom. Letters shown at one scale get the same lines whichever letter it is.
    EXPECT_EQ(GuidingLines::livePlan(false, false, {}).lines.size(), 6u);
}

TEST_F(GuidingLinesTest, InkColoursTakeTurnsAndStartAgainOnActivation) {
    const std::vector<engine::Color4F> three = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    LineColorTurn turn;
    EXPECT_EQ(turn.next(three), three[1]);  // a new layer's turn is 1
    turn.restart();
    EXPECT_EQ(turn.next(three), three[0]);
    EXPECT_EQ(turn.next(three), three[1]);
    EXPECT_EQ(turn.next(three), three[2]);
    EXPECT_EQ(turn.next(three), three[0]);
    turn.restart();
    EXPECT_EQ(turn.next(three), three[0]);
    const std::vector<engine::Color4F> one = {{0.5f, 0.5f, 0.5f, 1}};
    // The turn stands at 1 after the call above, beyond a list of one colour, so it must be
    // brought back into the list's range.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(turn.next(one), one[0]);
}

}  // namespace
