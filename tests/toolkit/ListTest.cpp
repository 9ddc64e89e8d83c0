/*
 * Tests tables and lists inside a running scene: a choice list, its paging bar and a text alert.
 * The list tests share one path, in which openList puts a modal panel in the scene, gives it a
 * father table and lays the list on top as a sub view, then taps go in as screen touches and the
 * recorder and father show what came out. The bar tests mostly work on a bar outside any scene,
 * because page counts and elements can be read straight after updatePagination. Rows are found by
 * tag, which is the row index, and have to be looked up again after a reload.
 */
#include <fstream>

#include "PanelFixture.h"
#include "engine/base/LogCapture.h"
#include "engine/ui/ScrollView.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVCellLayout.h"
#include "toolkit/CVModalNode.h"
#include "toolkit/CVPaginateList.h"
#include "toolkit/CVPaneList.h"
#include "toolkit/CVScrollAlert.h"

namespace {

using engine::Size;
using engine::Vec2;

// A father table that counts the back(true) it receives.
class FatherTable : public CVScrollNode {
public:
    // Built as a title-type table of the same 800 x 600 size as the modal that will hold it.
    static FatherTable* create() {
        return engine::createWith<FatherTable>([](FatherTable* t) {
            return t->initAsSubViewAndType(Size(800, 600), false, CV_Scroll_View_Type_Title, "Father", false);
        });
    }
    // Counts only calls that come from a sub view, and does not pass them to the base class, so
    // the father itself takes no step back.
    void back(bool fromSub) override {
        if (fromSub) ++backs;
    }
    int backs = 0;
};

// Keeps each report as (pane, index) in order of arrival, so a test can check both the values and
// that nothing extra was sent.
struct PaneRecorder : CVPaneDelegate {
    void selectorPaneDid(unsigned long pane, unsigned long index) override { choices.emplace_back(pane, index); }
    std::vector<std::pair<unsigned long, unsigned long>> choices;
};

class ListTest : public PanelTest {
protected:
    // The row count follows from labels and pictures together, and selected is the index of the
    // row marked at the start. The father goes into the modal's scroll controller before the list,
    // and the list gets its delegate and father before it is shown. Half a second of run time then
    // passes, so tests act on a list that is already in place.
    CVPaneList* openList(const std::vector<std::string>& labels, const std::vector<std::string>& pictures,
                         unsigned long selected) {
        CVModalNode* modal = CVModalNode::createModalNode(Size(800, 600), "", false);
        scene->addChild(modal, 200);
        father = FatherTable::create();
        modal->getScrollController()->addMainViewAndSubHide(father, false);
        CVPaneList* list = CVPaneList::create(Size(800, 600), "Choose", 77, selected, labels, pictures,
                                              CV_Scroll_View_Type_Title);
        list->setPaneDelegate(&recorder);
        list->setScrollFather(father);
        modal->getScrollController()->addSubView(list);
        advance(0.5);
        return list;
    }
    // Gives null when no row has that index or the child is no cell, so a failed lookup does not
    // pass for a row.
    static CVCellLayout* rowOf(CVPaneList* list, int i) {
        return dynamic_cast<CVCellLayout*>(list->findScrollView()->getChildByTag(i));
    }
    // Set by openList and null until then; the test reads it only while the modal is still in the
    // scene.
    FatherTable* father = nullptr;
    // The list gets this object's address, so it is a member of the fixture and not a local of
    // openList, where it would be gone on return.
    PaneRecorder recorder;
};

TEST_F(ListTest, ChoiceListMarksTheSelectionAndReportsOtherRows) {
    CVPaneList* list = openList({"One", "Two", "Three"}, {}, 1);
    EXPECT_EQ(list->getRowCount(), 3);
    EXPECT_EQ(rowOf(list, 0)->getKind(), CV_CellLayout_Type_Choice);
    EXPECT_EQ(rowOf(list, 1)->getKind(), CV_CellLayout_Type_Chosen);
    EXPECT_EQ(rowOf(list, 0)->getTitle(), "One");
    // A row's position is its lower edge and y grows upwards, so row 0, 60 high, must end exactly
    // at the top of the inner container.
    EXPECT_FLOAT_EQ(rowOf(list, 0)->getPositionY() + 60, list->findScrollView()->getInnerContainerSize().height);

    tapCentre(rowOf(list, 1));  // the chosen row has no button
    EXPECT_TRUE(recorder.choices.empty());
    tapCentre(rowOf(list, 2));
    ASSERT_EQ(recorder.choices.size(), 1u);
    // The pane number 77 given to create comes back unchanged with the row index, which lets one
    // delegate serve several lists.
    EXPECT_EQ(recorder.choices[0], std::make_pair(77ul, 2ul));
    EXPECT_EQ(list->getSelectedIndex(), 2u);
    EXPECT_EQ(rowOf(list, 2)->getKind(), CV_CellLayout_Type_Chosen);  // reloaded
    EXPECT_EQ(rowOf(list, 1)->getKind(), CV_CellLayout_Type_Choice);
}

// One label and three pictures must give three rows; the rows past the last label get an empty
// title instead of reading beyond the label list.
TEST_F(ListTest, PicturesDecideTheRowCountAndBackReachesTheFatherOnce) {
    engine::LogCapture quiet;
    CVPaneList* list = openList({"One"}, {"cvui/playIcon.png", "cvui/stopIcon.png", "missing.png"}, 0);
    EXPECT_EQ(list->getRowCount(), 3);
    EXPECT_EQ(rowOf(list, 2)->getTitle(), "");
    // A row's picture carries the row's own index as its tag, hence tag 1 in row 1 and tag 2 in
    // row 2.
    EXPECT_NE(rowOf(list, 1)->getChildByTag(1), nullptr);     // its picture
    EXPECT_EQ(rowOf(list, 2)->getChildByTag(2), nullptr);     // a missing picture is left out

    // The first back reaches the father as back(true), the only form it counts; the second must
    // not reach it again.
    list->back(false);
    list->back(false);
    EXPECT_EQ(father->backs, 1);
}

TEST_F(ListTest, PageCountsAndRecordIndexes) {
    struct Case {
        int total;
        int lastPage;
        bool paginated;
        int secondPageRecords;
    };
    // With 20 records to a page the last page index is the total divided by 20, rounded up, minus
    // one: 45 gives 2, 20 gives 0 and an empty list gives -1. Paging starts only at the 21st
    // record, and page 1 of 21 records holds the single one left over.
    const Case cases[] = {{0, -1, false, 0}, {20, 0, false, 0}, {21, 1, true, 1}, {40, 1, true, 20}, {45, 2, true, 20}};
    for (const Case& c : cases) {
        CVPaginateList* bar = CVPaginateList::create(Size(700, 60), c.total);
        EXPECT_EQ(bar->getPageMax(), c.lastPage) << c.total;
        EXPECT_EQ(bar->isPagination(), c.paginated) << c.total;
        bar->updatePagination(0);
        EXPECT_EQ(bar->getRecordsNumber(), std::min(c.total, 20)) << c.total;
        // With paging on, row numbers run one ahead of record numbers, so row 3 on the first page
        // is record 2; without paging they are equal.
        EXPECT_EQ(bar->translatedId(3), c.paginated ? 2 : 3) << c.total;
        bar->updatePagination(1);
        EXPECT_EQ(bar->getRecordsNumber(), c.secondPageRecords) << c.total;
    }
    CVPaginateList* bar = CVPaginateList::create(Size(700, 60), 100);
    bar->updatePagination(2);
    // Two full pages come first, then the same shift by one: 2 * 20 + 3 - 1 = 42.
    EXPECT_EQ(bar->translatedId(3), 42);
    bar->updatePagination(-1);  // no page before the first: no record to look up
    EXPECT_EQ(bar->getRecordsNumber(), 0);
}

// The bar's elements from left to right: button titles, "..." and the counter last.
std::vector<std::string> barTexts(CVPaginateList* bar) {
    // Position comes first in the pair, so sorting puts the elements in left-to-right order
    // whatever order the bar added them in.
    std::vector<std::pair<float, std::string>> elements;
    for (engine::Node* node : bar->getChildren()) {
        if (auto* button = dynamic_cast<CVButton*>(node)) {
            // The current page is told apart by its button scheme alone and gets a star, so the
            // expected lists can name it, as in "2*".
            const bool current = button->getScheme() == CV_BT_Type_Light;
            elements.emplace_back(node->getPositionX(), button->getLabel()->getString() + (current ? "*" : ""));
        } else if (auto* label = dynamic_cast<engine::Label*>(node)) {
            elements.emplace_back(node->getPositionX(), label->getString());
        }
    }
    std::sort(elements.begin(), elements.end());
    std::vector<std::string> texts;
    for (auto& element : elements) texts.push_back(element.second);
    return texts;
}

TEST_F(ListTest, BarElementsFollowThePage) {
    struct Case {
        int total;
        int page;
        std::vector<std::string> texts;
    };
    // Pages are counted from 0 and shown from 1, so page 5 of 200 records reads "6*" and "6/10".
    // The back arrow is left out on the first page and the forward arrow on the last. Three pages
    // never get a gap, even where page 2 is left out, while with four pages "..." stands for page
    // 3 alone. A single page gives an empty bar.
    const Case cases[] = {
        {21, 0, {"1*", "2", ">", "1/2"}},
        {60, 0, {"1*", "3", ">", "1/3"}},
        {60, 1, {"<", "1", "2*", "3", ">", "2/3"}},
        {60, 2, {"<", "1", "3*", "3/3"}},
        {200, 5, {"<", "1", "...", "6*", "...", "10", ">", "6/10"}},
        {200, 0, {"1*", "...", "10", ">", "1/10"}},
        // Next to the first and the last page: a gap only where a page is hidden.
        {200, 1, {"<", "1", "2*", "...", "10", ">", "2/10"}},
        {200, 2, {"<", "1", "...", "3*", "...", "10", ">", "3/10"}},
        {200, 7, {"<", "1", "...", "8*", "...", "10", ">", "8/10"}},
        {200, 8, {"<", "1", "...", "9*", "10", ">", "9/10"}},
        {80, 1, {"<", "1", "2*", "...", "4", ">", "2/4"}},
        {20, 0, {}},
    };
    for (const Case& c : cases) {
        CVPaginateList* bar = CVPaginateList::create(Size(900, 60), c.total);
        bar->updatePagination(c.page);
        EXPECT_EQ(barTexts(bar), c.texts) << c.total << " page " << c.page;
    }
}

TEST_F(ListTest, BarButtonsAskTheDelegateWhichMayRebuildTheBar) {
    // Rebuilding inside updatePage replaces the bar's elements while the tapped button is still
    // handling its touch, so the bar has to survive that.
    struct Rebuilder : CVPageListDelegate {
        void updatePage(int page) override {
            pages.push_back(page);
            bar->updatePagination(page);  // the table rebuilds its bar from inside the touch
        }
        CVPaginateList* bar = nullptr;
        std::vector<int> pages;
    } rebuilder;
    CVPaginateList* bar = CVPaginateList::create(Size(900, 60), 200);
    rebuilder.bar = bar;
    bar->setPaginationDelegate(&rebuilder);
    bar->updatePagination(0);
    bar->setPosition(50, 300);
    scene->addChild(bar);
    // Searches afresh on each call, because the buttons found before a tap may have been replaced
    // by the rebuild.
    auto find = [&](const std::string& title) -> engine::Node* {
        for (engine::Node* node : bar->getChildren()) {
            auto* button = dynamic_cast<CVButton*>(node);
            if (button && button->getLabel()->getString() == title) return button;
        }
        return nullptr;
    };
    ASSERT_NE(find(">"), nullptr);
    tapCentre(find(">"));
    tapCentre(find("10"));
    EXPECT_EQ(rebuilder.pages, (std::vector<int>{1, 9}));
    EXPECT_EQ(bar->getCurrentPage(), 9);

    // Requests are held within the pages that exist: from the last page, 9, next asks for 9 again,
    // previous for 8, and page 40 becomes 9.
    bar->pageNext();
    bar->pagePrev();
    bar->pageNumber(40);
    EXPECT_EQ(rebuilder.pages, (std::vector<int>{1, 9, 9, 8, 9}));
}

TEST_F(ListTest, TextAlertShowsTheWholeFile) {
    EXPECT_EQ(CVScrollAlert::create(Size(800, 600), "News", CV_Scroll_View_Type_Title, "newfeature/none.txt"),
              nullptr);
    // Far too long for one line, so the label has to wrap and the row has to grow with it.
    writeResource("base/newfeature/news.txt", std::string(2000, 'w') + " end");
    CVScrollAlert* alert = CVScrollAlert::create(Size(800, 600), "News", CV_Scroll_View_Type_Title,
                                                 files()->fullPathForFilename("newfeature/news.txt"));
    ASSERT_NE(alert, nullptr);
    engine::Label* text = alert->getTextLabel();
    ASSERT_NE(text, nullptr);
    // The text keeps a margin of 24 on both sides, which leaves 752 of the 800.
    EXPECT_FLOAT_EQ(text->getMaxLineWidth(), 800 - 2 * 24);
    EXPECT_EQ(alert->getRowCount(), 1);
    // The row adds 96 to the height of the wrapped text, so its height depends on the label having
    // been laid out first.
    EXPECT_FLOAT_EQ(alert->heightForRowAtIndex(0), text->getBoundingBox().size.height + 4 * 24);
    auto* row = dynamic_cast<CVCellLayout*>(alert->findScrollView()->getChildByTag(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text->getParent(), row);
    EXPECT_EQ(text->getLocalZOrder(), CVScrollAlert::kLabelZOrder);

    // The same label object is used before and after, so it must outlive the row it was in; the
    // row pointer from above is not used again.
    alert->reload();  // the label moves to the new row
    EXPECT_EQ(text->getParent(), alert->findScrollView()->getChildByTag(0));
}

}  // namespace
