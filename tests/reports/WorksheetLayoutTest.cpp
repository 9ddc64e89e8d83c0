/*
 * Checks the worksheet's page arithmetic with plain numbers, without a view or a model.
 * WorksheetGeometry turns the options, the largest texture side and the panel width into page,
 * header and line sizes. previewPortrait copies those sizes into line metrics, and flow runs a
 * list of word widths through flowWorksheetPage. That call fills one page from a start index and
 * reports where the next page begins.
 */
#include <gtest/gtest.h>

#include <vector>

#include "reports/WorksheetLayout.h"

namespace {

struct SizeCase {
    bool a4, landscape;
    int previewWidth, previewHeight, fileWidth, fileHeight;
};

class WorksheetSizeTest : public ::testing::TestWithParam<SizeCase> {};

// The largest texture side 4096 and a panel of 976.
TEST_P(WorksheetSizeTest, PreviewAndFilePages) {
    const SizeCase& c = GetParam();
    WorksheetOptions options;
    options.a4 = c.a4;
    options.landscape = c.landscape;
    WorksheetGeometry g(options, 4096, 976);
    EXPECT_EQ(g.imageSize(false).width, c.previewWidth);
    EXPECT_EQ(g.imageSize(false).height, c.previewHeight);
    EXPECT_EQ(g.imageSize(true).width, c.fileWidth);
    EXPECT_EQ(g.imageSize(true).height, c.fileHeight);
    EXPECT_EQ(g.headerHeight(false), 40);
    // The header grows with the page: 2457 / 759 * 40 is 129.5, cut to 129. The cast to float
    // matters, since whole-number division would give 3 * 40 = 120.
    EXPECT_EQ(g.headerHeight(true), static_cast<int>(static_cast<float>(c.fileHeight) / c.previewHeight * 40));
}

// The file's long side is 2457 in these cases and the short one is that over the ratio: 2457 /
// 1.4142858 is cut to 1737, 2457 / 1.2941177 to 1898. The preview keeps its width of 536 and
// changes only in height.
INSTANTIATE_TEST_SUITE_P(Pages, WorksheetSizeTest,
                         ::testing::Values(SizeCase{true, false, 536, 759, 1737, 2457},
                                           SizeCase{true, true, 536, 379, 2457, 1737},
                                           SizeCase{false, false, 536, 694, 1898, 2457}));

TEST(WorksheetGeometryTest, RatiosAndTheSizeOption) {
    EXPECT_FLOAT_EQ(WorksheetGeometry::ratio(true, false), 1.4142858f);
    EXPECT_FLOAT_EQ(WorksheetGeometry::ratio(false, false), 1.2941177f);
    // Turning the page to landscape inverts the ratio.
    EXPECT_FLOAT_EQ(WorksheetGeometry::ratio(true, true), 1 / 1.4142858f);
    EXPECT_FLOAT_EQ(WorksheetGeometry::clampScale(0), 0.1f);
    EXPECT_FLOAT_EQ(WorksheetGeometry::clampScale(7), 1.0f);
    EXPECT_FLOAT_EQ(WorksheetGeometry::clampScale(0.5f), 0.5f);
}

TEST(WorksheetGeometryTest, TheLineHeightNeverDropsToZero) {
    WorksheetOptions tiny;
    tiny.scale = 0.0f;  // clamped to 0.1
    EXPECT_GE(WorksheetGeometry(tiny, 256, 10).lineHeight(false), 1);
    WorksheetOptions big;
    // Two bands of 40 are taken off the page: a quarter of 679 is 169.75, cut to 169, so four
    // lines fill 676 of the 679.
    EXPECT_EQ(WorksheetGeometry(big, 4096, 976).lineHeight(false), static_cast<int>(0.25f * (759 - 80)));
}

WorksheetLineMetrics previewPortrait(float scale) {
    WorksheetOptions options;
    options.scale = scale;
    WorksheetGeometry g(options, 4096, 976);
    WorksheetLineMetrics m;
    m.width = static_cast<float>(g.imageSize(false).width);
    m.height = static_cast<float>(g.imageSize(false).height);
    m.band = static_cast<float>(g.headerHeight(false));
    m.line = static_cast<float>(g.lineHeight(false));
    return m;
}

WorksheetPageFlow flow(const std::vector<float>& widths, int start, const WorksheetLineMetrics& m, bool onePerLine = false) {
    // at() throws on a bad index, so a flow that asks for a word past the end fails the test.
    return flowWorksheetPage(static_cast<int>(widths.size()), [&](int i) { return widths.at(i); }, start, m, onePerLine);
}

TEST(WorksheetFlowTest, AtFullSizeAPortraitPageHoldsFourLinesFilledWithEmptyOnes) {
    WorksheetPageFlow page = flow({50}, 0, previewPortrait(1));
    ASSERT_EQ(page.lines.size(), 4u);
    EXPECT_TRUE(page.endReached);
    EXPECT_EQ(page.lines[0].words[0].index, 0);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(page.lines[i].words[0].index, -1) << "guide lines only";
    // At a quarter of the size a line is 42 high, and 16 of them fit in 679.
    EXPECT_GE(flow({50}, 0, previewPortrait(0.25f)).lines.size(), 16u);
}

TEST(WorksheetFlowTest, WordsFlowAndATooWideWordStandsAlone) {
    const WorksheetLineMetrics m = previewPortrait(1);
    // Three words of 100 fit in the page width of 536. The 900 fits nowhere, so it gets a line to
    // itself at the left edge, and the last word starts afresh below it.
    WorksheetPageFlow page = flow({100, 100, 100, 900, 100}, 0, m);
    ASSERT_GE(page.lines.size(), 3u);
    EXPECT_EQ(page.lines[0].words.size(), 3u);
    ASSERT_EQ(page.lines[1].words.size(), 1u);
    EXPECT_EQ(page.lines[1].words[0].index, 3);
    EXPECT_FLOAT_EQ(page.lines[1].words[0].x, m.left());
    EXPECT_EQ(page.lines[2].words[0].index, 4);
    EXPECT_FLOAT_EQ(page.lines[1].top - page.lines[0].top, m.line);
}

TEST(WorksheetFlowTest, OnePerLineGivesEveryWordItsLine) {
    WorksheetPageFlow page = flow({10, 10, 10}, 0, previewPortrait(1), true);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(page.lines[i].words.size(), 1u);
        EXPECT_EQ(page.lines[i].words[0].index, i);
    }
}

TEST(WorksheetFlowTest, PagesFollowEachOtherWithoutLosingAWord) {
    // That makes eight words a page, so the pages start at 0, 8, 16 and 24, and the last holds six
    // words.
    std::vector<float> widths(30, 200);  // two a line, four lines a page
    std::vector<int> seen;
    int start = 0;
    for (int pages = 0; pages < 10; ++pages) {
        WorksheetPageFlow page = flow(widths, start, previewPortrait(1));
        for (const WorksheetLine& line : page.lines) {
            for (const WorksheetPlacedWord& w : line.words) {
                // Lines that only fill up the page carry the index -1 and are no words.
                if (w.index >= 0) seen.push_back(w.index);
            }
        }
        if (page.endReached) break;
        // If the start did not move on, the same page would be laid out again.
        ASSERT_GT(page.nextStart, start);
        start = page.nextStart;
    }
    ASSERT_EQ(seen.size(), widths.size());
    for (int i = 0; i < 30; ++i) EXPECT_EQ(seen[i], i);
}

TEST(WorksheetFlowTest, ALineTallerThanThePageStillTakesItsWord) {
    WorksheetLineMetrics m = previewPortrait(1);
    // A line of 5000 cannot fit in 759. The page takes one word all the same, as otherwise the
    // next page would begin at the same word.
    m.line = 5000;
    WorksheetPageFlow page = flow({10, 10}, 0, m, true);
    ASSERT_EQ(page.lines.size(), 1u);
    EXPECT_EQ(page.nextStart, 1);
}

}  // namespace
