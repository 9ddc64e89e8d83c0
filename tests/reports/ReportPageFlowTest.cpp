/*
 * Checks how step boxes are laid out in rows and pages, with numbers only and no drawing. Each
 * test feeds boxes to flowReportPage on the shared 600-wide geometry and compares rows, positions
 * and the index to go on from. Where several pages matter, allPages calls it again from each
 * nextStart until a page says it is the last.
 */
#include <gtest/gtest.h>

#include <vector>

#include "reports/ReportPageFlow.h"

namespace {

// Pages of W = 600: H = 776.47, margin 21, title band 42.
const ReportPageGeometry kPage = ReportPageGeometry::forWidth(600);

std::vector<int> indexesOf(const ReportFlowPage& page) {
    std::vector<int> out;
    for (const ReportFlowRow& row : page.rows) {
        for (const ReportFlowStep& step : row.steps) out.push_back(step.index);
    }
    return out;
}

// Every page from the first: each step lands on exactly one page, in order.
std::vector<ReportFlowPage> allPages(const std::vector<ReportStepBox>& boxes) {
    // A page that places nothing would return the same start again. EXPECT_GT only records that
    // failure, so the limit of 1000 rounds is what ends the loop.
    std::vector<ReportFlowPage> pages;
    int start = 0;
    for (int guard = 0; guard < 1000; ++guard) {
        pages.push_back(flowReportPage(boxes, start, kPage));
        if (pages.back().last) return pages;
        EXPECT_GT(pages.back().nextStart, start) << "a page that places nothing";
        start = pages.back().nextStart;
    }
    ADD_FAILURE() << "pages without end";
    return pages;
}

TEST(ReportPageFlowTest, GeometryOfALetterPage) {
    EXPECT_NEAR(kPage.height, 776.47f, 0.01f);
    EXPECT_FLOAT_EQ(kPage.margin, 21);
    EXPECT_FLOAT_EQ(kPage.title, 42);
    EXPECT_FLOAT_EQ(kPage.fontSize, 18);
    EXPECT_NEAR(ReportPageGeometry::forWidth(600.9f).height, 776.47f, 0.01f) << "from int(W)";
}

TEST(ReportPageFlowTest, StepsFlowInRowsCentredByTheCaller) {
    // 100 wide with a margin of 21: the fifth would end at 21 + 4 x 121 + 100 + 21 = 626 > 600.
    std::vector<ReportStepBox> boxes(6, ReportStepBox{100, 50, true});
    // One taller step sets the height of its whole row, so the second row starts at 42 + 80 + 21 =
    // 143 and not at 113.
    boxes[1].height = 80;
    ReportFlowPage page = flowReportPage(boxes, 0, kPage);
    ASSERT_EQ(page.rows.size(), 2u);
    EXPECT_TRUE(page.last);
    EXPECT_EQ(page.rows[0].steps.size(), 4u);
    EXPECT_FLOAT_EQ(page.rows[0].y, 42);
    EXPECT_FLOAT_EQ(page.rows[0].height, 80);
    EXPECT_FLOAT_EQ(page.rows[0].steps[1].x, 21 + 121);
    EXPECT_FLOAT_EQ(page.rows[1].y, 42 + 80 + 21);
    EXPECT_FLOAT_EQ(page.rows[1].steps[0].x, 21);
}

TEST(ReportPageFlowTest, ARowThatReachesTheBottomMovesWholeToTheNextPage) {
    // Two steps end at 21 + 271 + 250 + 21 = 563, a third would need 834. Rows start at 42, 263
    // and 484; a fourth at 705 would end at 905, below the page's 776.47.
    std::vector<ReportStepBox> boxes(12, ReportStepBox{250, 200, true});  // 2 a row, 3 rows a page
    std::vector<ReportFlowPage> pages = allPages(boxes);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(indexesOf(pages[0]), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(pages[0].nextStart, 6);
    EXPECT_EQ(indexesOf(pages[1]), (std::vector<int>{6, 7, 8, 9, 10, 11}));
    EXPECT_TRUE(pages[1].last);
}

TEST(ReportPageFlowTest, AStepLargerThanAPageStandsAloneInsteadOfEndlessPages) {
    // Step 1 is too wide and too high for the page, step 3 is only too wide. Both must still be
    // placed, or nextStart would stop growing.
    std::vector<ReportStepBox> boxes{{100, 50, true}, {900, 2000, true}, {100, 50, true}, {700, 60, true}};
    std::vector<ReportFlowPage> pages = allPages(boxes);
    std::vector<int> seen;
    for (const ReportFlowPage& page : pages) {
        for (int i : indexesOf(page)) seen.push_back(i);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3})) << "no step skipped or drawn twice";
    for (const ReportFlowPage& page : pages) {
        for (const ReportFlowRow& row : page.rows) {
            for (const ReportFlowStep& step : row.steps) {
                if (step.index == 1 || step.index == 3) {
                    EXPECT_EQ(row.steps.size(), 1u) << "alone on its row";
                }
            }
        }
    }
}

TEST(ReportPageFlowTest, StepsWithoutPointsTakeNoRoomButCount) {
    std::vector<ReportStepBox> boxes{{100, 50, true}, {0, 0, false}, {100, 50, true}};
    ReportFlowPage page = flowReportPage(boxes, 0, kPage);
    ASSERT_EQ(page.rows.size(), 1u);
    EXPECT_EQ(indexesOf(page), (std::vector<int>{0, 1, 2}));
    // The step without points moves nothing along: step 2 stands where a second step would, at
    // 142.
    EXPECT_FLOAT_EQ(page.rows[0].steps[2].x, 21 + 121);
    EXPECT_TRUE(allPages(std::vector<ReportStepBox>(500, ReportStepBox{0, 0, false})).size() == 1u);
}

TEST(ReportPageFlowTest, NoStepsOrAStartPastTheEndIsOneEmptyLastPage) {
    EXPECT_TRUE(flowReportPage({}, 0, kPage).last);
    EXPECT_TRUE(flowReportPage({}, 0, kPage).rows.empty());
    EXPECT_TRUE(flowReportPage({{10, 10, true}}, 5, kPage).rows.empty());
}

}  // namespace
