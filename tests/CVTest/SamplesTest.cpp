/*
 * Creates the table, list and scroll samples at fixed sizes and checks their rows, heights and
 * widget counts. Most samples are examined straight after creation; the list is also put into a
 * running scene and scrolled, to show that a small pool of widgets serves all fifty items. The
 * settings sample is checked for its effect on disk as well as for the page it shows.
 */
#include "CVTest/CVTestCells.h"
#include "CVTest/CVTestList.h"
#include "CVTest/CVTestModalScroll.h"
#include "platform/CVFileHelper.h"
#include "CVTest/CVTestScroll.h"
#include "HarnessFixture.h"
#include "engine/ui/ListView.h"

namespace {

using SamplesTest = HarnessTest;

TEST_F(SamplesTest, CellsShowOneRowOfEveryKind) {
    CVTestCells* cells = CVTestCells::createView(engine::Size(600, 600), false, CV_Scroll_View_Type_Title,
                                                 "Cells", false);
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->getRowCount(), 14);
    // Row index, then title and kind. Rows 7 and 10 share kind 7 under different titles, and index
    // 14 is one past the last of the 14 rows, where the title is made from the index.
    const std::pair<int, std::pair<const char*, int>> expected[] = {
        {0, {"Header", 0}},  {3, {"M_CELL_BUTTON", 3}}, {7, {"M_CELL_PANE1", 7}},
        {10, {"M_CELL_WEB", 7}}, {12, {"M_CELL_NO_LABEL", 9}}, {13, {"Footer", 2}},
        {14, {"cell idx:14", 1}},
    };
    for (const auto& [index, row] : expected) {
        EXPECT_EQ(CVTestCells::titleForRow(index), row.first) << index;
        EXPECT_EQ(CVTestCells::kindForRow(index), row.second) << index;
    }
    engine::ui::ScrollView* view = cells->findScrollView();
    ASSERT_NE(view, nullptr);
    int rows = 0;
    // Counts cells by type, so other children of the container don't matter.
    for (engine::Node* child : view->getInnerContainer()->getChildren()) rows += dynamic_cast<CVCellLayout*>(child) ? 1 : 0;
    EXPECT_EQ(rows, 14);
}

TEST_F(SamplesTest, ListOfFiftyUsesFourteenWidgetsForASixHundredHighTable) {
    engine::Scene* scene = runScene();
    CVTestList* list = CVTestList::createView(engine::Size(500, 600), false, CV_Scroll_View_Type_NoTitle, "List",
                                              false);
    ASSERT_NE(list, nullptr);
    // The list has to be in the running scene, because its widgets are moved while advance() runs
    // frames.
    scene->addChild(list);
    EXPECT_EQ(list->getItemNames().size(), 50u);
    EXPECT_EQ(list->getItemNames().back(), "listview_item_49");
    EXPECT_EQ(list->getSpawnCount(), 14);
    auto* view = dynamic_cast<engine::ui::ListView*>(list->findScrollView());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->getItems().size(), 14u);

    // Fifty items of 60 with a margin between neighbours, hence 49 margins.
    const float total = 60.0f * 50 + 49 * CVTestList::kItemMargin;
    // Scroll to the list's end in steps (the container rises to 0); the
    // pool's widgets move along, none is added.
    for (int step = 1; step <= 40; ++step) {
        // Forty steps of 80 allow 3200 of travel, and min() holds the container at 0 once the end
        // is reached.
        const float y = std::min(0.0f, view->getInnerContainerPosition().y + 80.0f);
        view->getInnerContainer()->setPositionY(y);
        advance(0.1);
        for (engine::ui::Widget* item : view->getItems()) {
            EXPECT_GE(item->getPositionY(), 0.0f);
            EXPECT_LT(item->getPositionY(), total);
        }
    }
    EXPECT_EQ(view->getItems().size(), 14u);
    float highest = 0.0f;
    for (engine::ui::Widget* item : view->getItems()) highest = std::max(highest, item->getPositionY());
    // Positions are measured from the container's bottom, where the list ends. Fourteen rows of 64
    // make 896, so widgets left near the top, at heights of 2000 and more, would fail here.
    EXPECT_LT(highest, 14 * 64.0f) << "the widgets followed the scroll to the list's end";
}

TEST_F(SamplesTest, ClassicTableHasHeaderPlainTallAndFooterRows) {
    CVTestScrollClassic* table = CVTestScrollClassic::createView(engine::Size(600, 600), false,
                                                                 CV_Scroll_View_Type_Title, "Classic", false);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getRowCount(), 4);
    EXPECT_FLOAT_EQ(table->heightForRowAtIndex(0), device()->getCellHeaderHeight());
    EXPECT_FLOAT_EQ(table->heightForRowAtIndex(1), device()->getCellHeight());
    // The third row is the tall one, at 1.8 times a plain cell.
    EXPECT_FLOAT_EQ(table->heightForRowAtIndex(2), 1.8f * device()->getCellHeight());
    EXPECT_FLOAT_EQ(table->heightForRowAtIndex(3), device()->getCellFooterHeight());
}

TEST_F(SamplesTest, FreeScrollHasTwentyColouredRows) {
    CVTestScroll* scroll = CVTestScroll::createView(engine::Size(600, 600), false, CV_Scroll_View_Type_Title,
                                                    "Scroll", false);
    ASSERT_NE(scroll, nullptr);
    engine::ui::ScrollView* view = nullptr;
    for (engine::Node* child : scroll->getChildren()) {
        if (auto* found = dynamic_cast<engine::ui::ScrollView*>(child)) view = found;
    }
    ASSERT_NE(view, nullptr);
    // Rows are tagged from 0 to kRows - 1, so a gap in the numbering shows up with its tag.
    for (int tag = 0; tag < CVTestScroll::kRows; ++tag) {
        EXPECT_NE(view->getInnerContainer()->getChildByTag(tag), nullptr) << tag;
    }
    // The spacing of 4 is counted for the last row too: 20 * 64 = 1280, not 1276.
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 20 * (60.0f + 4));
}

}  // namespace

namespace {

TEST_F(SamplesTest, SettingsSampleCreatesTheLiveFileFromTheDefaultsAndShowsThePage) {
    const std::string live = CVFileHelper::pathForFileAndInUserDir("CVSettingsCurrent.plist", true);
    // The live file must be absent at first, or finding it afterwards would not prove that the
    // sample created it.
    ASSERT_FALSE(CVFileHelper::fileExistAtPath(live));
    engine::LogCapture quiet;
    CVTestSettingsScroll* sample = CVTestSettingsScroll::create(device()->getModalTableSize());
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(CVFileHelper::fileExistAtPath(live));
    ASSERT_NE(sample->getPage(), nullptr);
    EXPECT_EQ(sample->getPage()->getSpecifierName(), "CVSettings");
    // More than one row means that the page was filled from the settings and isn't a bare header.
    EXPECT_GT(sample->getPage()->getRowCount(), 1);
}

}  // namespace
