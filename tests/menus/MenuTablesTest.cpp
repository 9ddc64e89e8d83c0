// The fixed tables and rules of the menus: grid rows, item lists, colours,
// idle-animation waits, style rules and the word layout factors.
#include <gtest/gtest.h>

#include "menus/AbstractTracingMenuView.h"
#include "menus/FormMenus.h"
#include "menus/KanaMenus.h"
#include "menus/LetterMenus.h"
#include "menus/MenuGrid.h"
#include "menus/SplashLayer.h"
#include "menus/TracingAbstractView.h"
#include "menus/WordsMenuView.h"
#include "parents/FontChooser.h"
#include "platform/PXLanguage.h"

namespace {

// Each row takes items / rows, rounded, and the last one takes what is left: 26 on 5 rows is 5.2,
// so four rows of 5 and a last one of 6; 29 on 5 is 5.8, so four rows of 6 and a last one of 5.
// The last row can therefore be longer or shorter than the others.
TEST(MenuGridTest, RowsFollowTheRoundedShareAndTheLastRowTakesTheRest) {
    struct Case {
        int items, rows;
        std::vector<int> expected;
    };
    // 1 on 5 rows is 0.2, which rounds to 0, yet one row of 1 is expected: a share is at least one
    // item. When the items run out before the rows do, the list is shorter than asked for and
    // holds no empty rows.
    const Case cases[] = {
        {26, 5, {5, 5, 5, 5, 6}},     // capitals, landscape
        {26, 6, {4, 4, 4, 4, 4, 6}},  // capitals, portrait
        {10, 2, {5, 5}},              // digits
        {29, 5, {6, 6, 6, 6, 5}},     // with the extra letters of style 7
        {1, 5, {1}},
        {3, 5, {1, 1, 1}},  // p would be 0
        {0, 5, {}},
        {4, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuGrid::rowCounts(c.items, c.rows), c.expected) << c.items << " on " << c.rows;
    }
}

// Columns stand at equal steps from 0 to the full width: column 2 of 5 on 800 is 2 * 800 / 4 =
// 400. With one column that step would divide by zero, so a count of 1, and likewise of 0, gets
// the middle.
TEST(MenuGridTest, ColumnsSpreadOverTheWidthAndALonelyItemIsCentred) {
    EXPECT_FLOAT_EQ(MenuGrid::columnOffset(0, 5, 800), 0);
    EXPECT_FLOAT_EQ(MenuGrid::columnOffset(4, 5, 800), 800);
    EXPECT_FLOAT_EQ(MenuGrid::columnOffset(2, 5, 800), 400);
    EXPECT_FLOAT_EQ(MenuGrid::columnOffset(0, 1, 800), 400);
    EXPECT_FLOAT_EQ(MenuGrid::columnOffset(0, 0, 800), 400);
}

// A row under a row with a tail: it moves down only as far as the items that
// share some width with the tail need (touching corners and side by side
// items do not count).
TEST(MenuGridTest, ARowDropsClearOfTheRowAboveWhereTheyShareWidth) {
    struct Case {
        const char* what;
        engine::Rect above;
        engine::Rect below;
        float drop;
    };
    // Boxes are x, y, width, height, with y growing upwards. In the first case the upper box
    // reaches down to 204 and the lower one up to 123 + 88 = 211: an overlap of 7, plus the gap of
    // 2, makes 9. At 213 the gap is just kept. Side by side, the lower box ends at x = 225 + 70 =
    // 295, before the upper one starts at 300, so the same overlap in height does not count.
    const Case cases[] = {
        {"a tail over the item", {260, 204, 80, 95}, {225, 123, 70, 88}, 9},
        {"clear by the gap", {260, 213, 80, 95}, {225, 123, 70, 88}, 0},
        {"side by side", {300, 204, 80, 95}, {225, 123, 70, 88}, 0},
        {"far apart", {260, 400, 80, 95}, {225, 123, 70, 88}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<engine::Rect> boxes = {c.above, c.below};
        // The second argument lists, row by row, the indexes into boxes; after it come the row
        // asked about and the gap to keep.
        EXPECT_FLOAT_EQ(MenuGrid::rowDrop(boxes, {{0}, {1}}, 1, 2), c.drop) << c.what;
        EXPECT_FLOAT_EQ(MenuGrid::rowDrop(boxes, {{0}, {1}}, 0, 2), 0) << c.what << ": the first row stays";
    }
}

TEST(LetterMenuItemsTest, ExtraLettersComeWithTheirStyles) {
    struct Case {
        bool capitals;
        int style, language;
        size_t count;
        std::vector<std::string> tail;
    };
    // Style SV adds its three letters only together with Swedish; with English it stays at 26. The
    // Swiss German style adds its own with French and with -1 alike, so there the language does
    // not decide.
    const Case cases[] = {
        {true, PX_FontStyle_CursiveZB, PX_Language_English, 26, {"X", "Y", "Z"}},
        {true, PX_FontStyle_SV, PX_Language_Swedish, 29, {"Å", "Ä", "Ö"}},
        {true, PX_FontStyle_SV, PX_Language_English, 26, {"X", "Y", "Z"}},
        {false, PX_FontStyle_SV, PX_Language_Swedish, 29, {"å", "ä", "ö"}},
        {true, PX_FontStyle_SwissGerman, PX_Language_French, 29, {"Ä", "Ö", "Ü"}},
        {false, PX_FontStyle_SwissGerman, -1, 29, {"ä", "ö", "ü"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> items = LetterMenuItems::letters(c.capitals, c.style, c.language);
        // A wrong count has to stop the test here, because front() and end() - 3 below need enough
        // items to point at.
        ASSERT_EQ(items.size(), c.count) << c.style;
        EXPECT_EQ(items.front(), c.capitals ? "A" : "a");
        EXPECT_EQ(std::vector<std::string>(items.end() - 3, items.end()), c.tail) << c.style;
    }
    const std::vector<std::string> digits = LetterMenuItems::digits();
    ASSERT_EQ(digits.size(), 10u);
    EXPECT_EQ(digits.front(), "0");
    EXPECT_EQ(digits.back(), "9");
}

TEST(FormMenuItemsTest, ShapesAndRobotsInTheirOrder) {
    const std::vector<std::string> shapes = {
        "lines1",     "lines2",     "cross",         "lines3",       "square",       "rectangle",
        "squarespiral", "linesdiag1", "linesdiag2",  "linesdiag3",   "triangle",     "wavestriangle",
        "waves2",     "courbeRectangle", "pentagone", "linestar",     "star1",        "trianglespiral",
        "halfround1", "halfround2", "rounds",        "rounds1",      "ovale",        "halfmoon1",
        "halfmoon2",  "star2",      "waves1",        "wavesM",       "courbeM",      "courbeN",
        "uuuu",       "courbeU",    "eeeee",         "eeeee2",       "cccc",         "mixedline2",
        "infini",     "severalS",   "rounds2",       "spiral",       "spiral2",      "sun",
        "house",      "cat",        "pig",           "cat2",         "mixedline3",   "mixedline4",
        "cledesol2"};
    // Counts the list typed above, not the menu's, so a name lost while editing the test is told
    // apart from a change in shapeNames().
    ASSERT_EQ(shapes.size(), 49u);
    EXPECT_EQ(FormsMenuView::shapeNames(), shapes);
    const std::vector<std::string> robots = AndroidMenuView::robotNames();
    ASSERT_EQ(robots.size(), 12u);
    EXPECT_EQ(robots.front(), "android1");
    EXPECT_EQ(robots.back(), "android12");
}

TEST(MenuBackgroundTest, EachSettingPaintsItsColourAndUnknownValuesBlack) {
    struct Case {
        int value;
        engine::Color3B colour;
    };
    // Value 1 is black in its own right, so a black result does not prove the value unknown, and 0
    // has a colour of its own instead of counting as unset. 7 and -1 lie just outside the two ends
    // of the range.
    const Case cases[] = {{1, {0, 0, 0}},     {2, {117, 101, 72}}, {3, {192, 80, 79}},
                          {4, {86, 140, 91}}, {5, {67, 158, 192}}, {6, {255, 133, 55}},
                          {7, {0, 0, 0}},     {-1, {0, 0, 0}},     {0, {0, 183, 211}}};
    for (const Case& c : cases) EXPECT_EQ(TracingAbstractView::colorForBackground(c.value), c.colour) << c.value;
}

TEST(IdleAnimationTest, TheWaitAfterEachAnimation) {
    struct Case {
        int k, buttons;
        float tilt, r, wait;
    };
    // The bounce grows with the number of buttons: 0.5 * 26 + 5 + 1.5 = 19.5. A single button does
    // not follow that sum, which would give 0 * 1 + 5 + 1.5 = 6.5 instead of 5.5.
    const Case cases[] = {
        {0, 26, 0, 0.5f, 0.5f * 26 + 5 + 1.5f},  // bounce, one button after the other
        {0, 1, 0, 0, 5.5f},                      // a single button
        {1, 26, 2.0f, 0, 7.0f},                  // tilt: the final wait of the rows
        {2, 26, 0, 1, 9.0f},                     // full turn
        {3, 26, 0, 0, 6.875f},                   // fall
        {4, 26, 0, 0, 5.5f},                     // slide
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(AbstractTracingMenuView::idleWait(c.k, c.buttons, c.tilt, c.r), c.wait) << c.k;
    }
}

TEST(SplashStyleTest, LanguageAndCountrySettleTheStyleOrTheChooserAsks) {
    struct Case {
        bool french;
        const char* country;
        int style;
    };
    // French settles the style before the country is looked at: "us" and "ch" both give 4.
    // Otherwise only the exact code "ch" gives 17; "che" shows that a matching start is not
    // enough. -1 means that no style is settled.
    const Case cases[] = {{true, "us", 4},   {true, "ch", 4},    {false, "ch", 17},
                          {false, "us", -1}, {false, "che", -1}, {false, "", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(SplashLayer::styleForLanguageAndCountry(c.french, c.country), c.style) << c.country;
    }
}

TEST(FontChooserTableTest, PicturesAndStylesOfTheTags) {
    struct Case {
        int tag;
        const char* picture;
        int style;
    };
    // An unknown tag such as 999 gets the same picture as tag 200, so only the style, -1, tells
    // that the tag is not in the table.
    const Case cases[] = {
        {103, "ui/UK-Button.png", PX_FontStyle_UK},
        {107, "ui/Victoria2-Button.png", PX_FontStyle_VIC2},
        {200, "ui/ZB-cursive-button.png", PX_FontStyle_CursiveZB},
        {204, "ui/French-cursive-button.png", PX_FontStyle_CursiveFRNoLoop},
        {205, "ui/Jarman-cursive-button.png", PX_FontStyle_CursiveJarman},
        {999, "ui/ZB-cursive-button.png", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FontChooser::buttonPngForTag(c.tag), c.picture) << c.tag;
        EXPECT_EQ(FontChooser::styleForTag(c.tag), c.style) << c.tag;
    }
}

// Each sample holds a g, which hangs below the line, next to taller letters; the first two styles
// add accented capitals, which reach higher still.
TEST(WordsLayoutTest, SampleWordsByStyle) {
    EXPECT_EQ(WordsMenuView::sampleWordForStyle(PX_FontStyle_SV), "gÁÄÀÂ");
    EXPECT_EQ(WordsMenuView::sampleWordForStyle(PX_FontStyle_SwissGerman), "gGÄ");
    EXPECT_EQ(WordsMenuView::sampleWordForStyle(PX_FontStyle_CursiveZB), "gfa");
}

}  // namespace

namespace {

using Kana = JapanStandardKataganaMenuView;

// A free place in a table is a cell holding one space, and only that exact text is counted.
int emptyCells(const Kana::Lines& lines) {
    int empty = 0;
    for (const auto& line : lines) {
        for (const std::string& cell : line) empty += cell == " " ? 1 : 0;
    }
    return empty;
}

TEST(KanaMenuTablesTest, BothTablesHoldEveryKanaOnceInFiveLinesOfTen) {
    const std::vector<std::string> kana = Kana::kana();
    ASSERT_EQ(kana.size(), 46u);
    EXPECT_EQ(kana.front(), "あ");
    EXPECT_EQ(kana.back(), "ん");
    // Five lines of ten make 50 cells for 46 kana. With each kana present once, 4 cells are left
    // over, which is the number of blanks checked below.
    for (const Kana::Lines& table : {Kana::syllabaryTable(), Kana::complexityTable()}) {
        // Leaves the test when a line is missing, since the index [4] further down needs the fifth
        // one.
        ASSERT_EQ(table.size(), 5u);
        for (const auto& line : table) EXPECT_EQ(line.size(), 10u);
        // checkLines returns its complaints as texts, so an empty list means nothing missing and
        // nothing doubled. The repeated blanks of a table must not count as duplicates.
        EXPECT_TRUE(Kana::checkLines(kana, table).empty());
    }
    EXPECT_EQ(emptyCells(Kana::syllabaryTable()), 4);
    EXPECT_EQ(Kana::complexityTable()[4][3], "あ");
}

// The corners checked fit columns that are read downwards from the right: 0 over 1 at the right
// edge, and 8 at the top of the leftmost column.
TEST(KanaMenuTablesTest, DigitsPutZeroAtTheRightOfTheFirstLineAndOneUnderIt) {
    const Kana::Lines digits = Kana::digitTable();
    ASSERT_EQ(digits.size(), 2u);
    EXPECT_EQ(digits[0].back(), "0");
    EXPECT_EQ(digits[1].back(), "1");
    EXPECT_EQ(digits[0].front(), "8");
}

TEST(KanaMenuTablesTest, TheChecksReportMissingAndDuplicatedLetters) {
    // The second "い" is the duplicate and "う" is in no line, while the blank must raise no
    // complaint.
    const Kana::Lines lines = {{"あ", "い"}, {"い", " "}};
    const std::vector<std::string> problems = Kana::checkLines({"あ", "い", "う"}, lines);
    // Wording and order both count: the duplicate comes before the missing letter. The parentheses
    // around the expected vector are needed because the macro would otherwise split its arguments
    // at the comma inside the braces.
    EXPECT_EQ(problems, (std::vector<std::string>{"Duplicate letter in letter to display !:い",
                                                  "Letter う not found in the lines to display"}));
}

}  // namespace
