/*
 * Checks the scrolling tables and the panels that host them. Two small tables derived from
 * CVScrollNode supply the rows: one builds all its rows at once, the other as they are scrolled
 * to. A CVModalNode carries a CVScrollController, which shows a father table, slides a sub table
 * over it and slides the father back in. The slides and closings take time, so tests call advance
 * before they look at the resting state. Layout numbers follow from a panel of 800 by 600, a title
 * of 60 and normal rows of 60.
 */
#include "PanelFixture.h"
#include "engine/base/LogCapture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "toolkit/CVCellLayout.h"
#include "toolkit/CVModalNode.h"
#include "toolkit/CVPopupNode.h"
#include "toolkit/CVScrollNode.h"

namespace {

using engine::Size;
using engine::Vec2;

// A table of rows of given kinds: 'h' header, 'f' footer, 'b' big, 'n' normal.
// Going back works as the app's tables do.
class RowsTable : public CVScrollNode {
public:
    // The kinds must be in place before the init call, since tests read heights and rows from a
    // table straight after create, before it is on a scene.
    static RowsTable* create(const Size& size, bool sub, const std::string& kinds, bool gate = false) {
        return engine::createWith<RowsTable>([&](RowsTable* t) {
            t->kinds = kinds;
            return t->initAsSubViewAndType(size, sub, CV_Scroll_View_Type_Title, "Table", gate);
        });
    }
    void onCVEnter() override { rebuildScrollView(); }
    // The row count follows the kinds string, so a test can change the string and call reload to
    // get a table of another height. The three tests below index the same string and need i to be
    // less than its size.
    void rebuildIndex() override { rowCount = static_cast<int>(kinds.size()); }
    bool isHeaderAtIndex(long i) override { return kinds[i] == 'h'; }
    bool isFooterAtIndex(long i) override { return kinds[i] == 'f'; }
    bool isBigHeightAtIndex(long i) override { return kinds[i] == 'b'; }
    void rebuildScrollView() override {
        // The base call comes first, so that the view and the start height read below belong to
        // this build.
        CVScrollNode::rebuildScrollView();
        // Counted before the early return, so builds of a gated table without a view count as
        // well.
        ++rebuilds;
        engine::ui::ScrollView* view = getScrollView(false);
        if (!view) return;
        // Rows are laid from the top down, with y taken as the bottom edge of each row. With 12
        // normal rows the start is 720, the first row lands at 660 and the last at 0.
        float y = getStartY();
        for (int i = 0; i < rowCount; ++i) {
            const float height = heightForRowAtIndex(i);
            y -= height;
            CVCellLayout* row = CVCellLayout::create(Size(view->getInnerContainerSize().width, height));
            row->updateCell(i, "row", CV_CellLayout_Type_Plain);
            row->setPosition(0, y);
            // The index is also the child's tag, which is how the tests find a given row again.
            view->addChild(row, 50, i);
        }
    }
    // Works in two steps. A sub table called with false passes the request on to its father with
    // true; the father then rebuilds itself and asks the controller to slide it in. A table that
    // has no father ignores the call with false.
    void back(bool fromSub) override {
        if (!fromSub) {
            if (getScrollFather()) getScrollFather()->back(true);
            return;
        }
        rebuildScrollView();
        getScrollNodeController()->addMainViewAndSubHide(this, true);
    }
    std::string kinds;
    int rebuilds = 0;
};

// A long table whose rows are drawn as they come near the view.
class StackedTable : public CVScrollNode {
public:
    // As with the other table, the row count is set before the init call.
    static StackedTable* create(const Size& size, int rows) {
        return engine::createWith<StackedTable>([&](StackedTable* t) {
            t->rows = rows;
            return t->initAsSubViewAndType(size, false, CV_Scroll_View_Type_Title, "Table", false);
        });
    }
    void rebuildIndex() override { rowCount = rows; }
    void rebuildScrollView() override {
        CVScrollNode::rebuildScrollView();
        // stackRows gets a function that fills a row, not finished rows. It can thus call the
        // function later for rows that come near the view, so nothing here may depend on all rows
        // existing.
        stackRows([](int i, CVCellLayout* row) { row->updateCell(i, "row", CV_CellLayout_Type_Plain); });
    }
    // Leaves out the base rebuild on purpose of the listener test: the scroll view stays the same
    // and so does a listener a test has put on it.
    void restackRows() {
        stackRows([](int i, CVCellLayout* row) { row->updateCell(i, "row", CV_CellLayout_Type_Plain); });
    }
    int rows = 0;
};

class TableTest : public PanelTest {
protected:
    // The scene owns the modal, and the listener is set before the modal is shown so that it hears
    // the later closing. The modal gets no title here, which leaves the full 800 by 600 to the
    // stack.
    CVModalNode* openModal() {
        CVModalNode* modal = CVModalNode::createModalNode(Size(800, 600), "", false);
        modal->delegate = &listener;
        scene->addChild(modal, 200);
        return modal;
    }
    // A father table shown in the stack and a sub table pushed over it.
    static std::pair<RowsTable*, RowsTable*> pushOver(CVScrollController* controller, const std::string& fatherRows,
                                                      const std::string& subRows) {
        RowsTable* father = RowsTable::create(Size(800, 600), false, fatherRows);
        controller->addMainViewAndSubHide(father, false);
        RowsTable* sub = RowsTable::create(Size(800, 600), true, subRows);
        // The father has to be set before addSubView, which refuses a sub table without one.
        sub->setScrollFather(father);
        controller->addSubView(sub);
        return {father, sub};
    }
    RecordingViewDelegate listener;
};

// Three normal rows give 3 * 60 = 180 of the 354, which leaves 174 for the header and footer
// together. A big row is 108 high.
TEST_F(TableTest, RowHeightsAddUp) {
    RowsTable* table = RowsTable::create(Size(800, 600), false, "nnnhf");
    EXPECT_FLOAT_EQ(table->getFullHeight(), 354.0f);
    EXPECT_FLOAT_EQ(RowsTable::create(Size(800, 600), false, "b")->getFullHeight(), 108.0f);
}

// The table listens to its scroll view in order to build rows, and a listener added from outside
// must not push it out. Both directions are tested: the outside listener is added after the
// table's own, and then the table renews its own.
TEST_F(TableTest, AStackedTableAndAnotherListenerBothHearItsScrollView) {
    StackedTable* table = StackedTable::create(Size(800, 600), 300);
    scene->addChild(table);
    table->rebuildScrollView();
    engine::ui::ScrollView* view = table->findScrollView();
    ASSERT_NE(view, nullptr);
    int heard = 0;
    view->addEventListener([&](engine::Ref*, engine::ui::ScrollView::EventType type) {
        if (type == engine::ui::ScrollView::EventType::SCROLLING) ++heard;
    });
    // The 300 rows would be 18000 high at 60 each, far more than the view, so jumping to the
    // middle has to build rows that were not there before.
    const int firstBuilt = table->getBuiltRowCount();
    view->jumpToPercentVertical(50);
    EXPECT_GT(table->getBuiltRowCount(), firstBuilt) << "the table still builds the rows scrolled to";
    EXPECT_GE(heard, 1);

    // Stacking the rows again replaces the table's own listener, not the other one.
    table->restackRows();
    // Fresh counts are taken after the restack, so the jump to the bottom has to raise both again;
    // the values from the first jump do not count.
    const int heardBefore = heard;
    const int builtBefore = table->getBuiltRowCount();
    view->jumpToBottom();
    EXPECT_GT(heard, heardBefore);
    EXPECT_GT(table->getBuiltRowCount(), builtBefore);
}

// The title takes 60 of 600, which leaves a content of 540. The view in it is 536 high and sits 4
// above the bottom. Rows adding up to 354 do not fill it, so the start is 536 + 4 = 540; twelve
// rows give 720, which is more, and the rows' own height is used.
TEST_F(TableTest, StartYIsTheViewHeightPlusFourForShortTablesElseTheRowsHeight) {
    RowsTable* shortTable = RowsTable::create(Size(800, 600), false, "nnnhf");
    engine::Node* content = shortTable->findContentSprite();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getContentSize(), Size(800, 540));
    engine::ui::ScrollView* view = shortTable->findScrollView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getContentSize(), Size(796, 536));
    EXPECT_EQ(view->getPosition(), Vec2(0, 4));
    EXPECT_FLOAT_EQ(shortTable->getStartY(), 540.0f);
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 540.0f);

    RowsTable* longTable = RowsTable::create(Size(800, 600), false, std::string(12, 'n'));
    EXPECT_FLOAT_EQ(longTable->getStartY(), 720.0f);
    EXPECT_FLOAT_EQ(longTable->findScrollView()->getInnerContainerSize().height, 720.0f);
    // The first row's top touches the top of the inner container.
    engine::Node* first = longTable->findScrollView()->getChildByTag(0);
    ASSERT_NE(first, nullptr);
    // A position is the row's bottom edge, so its height of 60 is added to get the top: 660 + 60 =
    // 720.
    EXPECT_FLOAT_EQ(first->getPositionY() + 60, 720.0f);
}

TEST_F(TableTest, PushSlidesTheSubInAndBackRestoresTheFatherWhereItWasLeft) {
    CVModalNode* modal = openModal();
    CVScrollController* controller = modal->getScrollController();
    RowsTable* father = RowsTable::create(Size(800, 600), false, std::string(20, 'n'));
    controller->addMainViewAndSubHide(father, false);
    engine::ui::ScrollView* view = father->findScrollView();
    // The inner container is moved down into negative y to show its top. With 20 rows it is 1200
    // high, so the top position is 536 - 1200 = -664, and 0 is the very bottom.
    const Vec2 top(0, view->getContentSize().height - view->getInnerContainerSize().height);
    EXPECT_EQ(view->getInnerContainerPosition(), top);
    advance(0.3);

    // -300 is neither end of the range from -664 to 0, so a table that merely returns to its top
    // or bottom would be noticed.
    view->setInnerContainerPosition(Vec2(0, -300));
    RowsTable* sub = RowsTable::create(Size(800, 600), true, "nn");
    sub->setScrollFather(father);
    controller->addSubView(sub);
    // Both tables are in the stack while the slide runs. The father's scroll offset must already
    // be stored at this moment, as the father leaves the container when the slide ends.
    EXPECT_EQ(controller->getViews().size(), 2u);
    EXPECT_EQ(father->getOffsetTable(), Vec2(0, -300));
    advance(0.25);
    ASSERT_EQ(controller->getViews().size(), 1u);
    EXPECT_EQ(controller->getViews().front(), sub);
    EXPECT_EQ(sub->getPosition(), Vec2::ZERO);
    // The container as well as the table must end at the origin; an offset left in either would
    // shift the next table shown.
    EXPECT_EQ(controller->getContainer()->getPosition(), Vec2::ZERO);
    EXPECT_EQ(father->getParent(), nullptr);  // slid away, kept by its sub table
    ASSERT_NE(sub->getTitleSprite()->getChildByTag(CVNode::kBackButtonTag), nullptr);

    const int rebuilds = father->rebuilds;
    // The tap runs through back of both tables: the sub passes it on and the father rebuilds
    // exactly once before sliding in.
    tapCentre(sub->getTitleSprite()->getChildByTag(CVNode::kBackButtonTag));
    EXPECT_EQ(father->rebuilds, rebuilds + 1);
    advance(0.25);
    ASSERT_EQ(controller->getViews().size(), 1u);
    EXPECT_EQ(controller->getViews().front(), father);
    EXPECT_EQ(father->getPosition(), Vec2::ZERO);
    // The rebuild alone would not bring this offset back; it has to be restored from the value
    // stored at the push.
    EXPECT_EQ(father->findScrollView()->getInnerContainerPosition(), Vec2(0, -300));
}

TEST_F(TableTest, ASecondBackDuringTheSlideLeavesTheFatherShown) {
    CVModalNode* modal = openModal();
    CVScrollController* controller = modal->getScrollController();
    // The father is in the stack and the sub has been pushed once already when this returns, with
    // the slide still to run.
    auto [father, sub] = pushOver(controller, "nnn", "n");
    controller->addSubView(sub);  // pushed twice: shown once
    advance(0.3);
    ASSERT_EQ(controller->getViews().size(), 1u);
    ASSERT_EQ(sub->getParent(), controller->getContainer());

    engine::Node* back = sub->getTitleSprite()->getChildByTag(CVNode::kBackButtonTag);
    tapCentre(back);
    // 0.05 seconds is well short of the 0.25 the slide is given elsewhere, so the second tap falls
    // in the middle of it.
    advance(0.05);
    tapCentre(back);  // a quick second tap while the father slides in
    advance(0.5);
    ASSERT_EQ(controller->getViews().size(), 1u);
    EXPECT_EQ(controller->getViews().front(), father);
    EXPECT_EQ(father->getParent(), controller->getContainer());
    EXPECT_EQ(father->getPosition(), Vec2::ZERO);
    EXPECT_EQ(controller->getContainer()->getPosition(), Vec2::ZERO);
}

// With the gate on, the table gets its content sprite with the gate inside but no scroll view, and
// so no rows. RowsTable must cope with a null view during this build.
TEST_F(TableTest, AGatedMainTableIsNotScrolled) {
    CVModalNode* modal = openModal();
    RowsTable* table = RowsTable::create(Size(800, 600), false, "nnn", true);
    modal->getScrollController()->addMainViewAndSubHide(table, false);
    EXPECT_TRUE(table->isInParentCheckin());
    EXPECT_EQ(table->findScrollView(), nullptr);
    EXPECT_NE(table->findContentSprite()->getChildByTag(CVNode::kParentalGateTag), nullptr);
}

// The cross is tapped on the sub table, yet the modal as a whole must hide. After the closing time
// the listener has heard it exactly once and the scene holds no children.
TEST_F(TableTest, TheCrossOfAnyTableClosesTheWholeHost) {
    CVModalNode* modal = openModal();
    RowsTable* sub = pushOver(modal->getScrollController(), "nn", "n").second;
    advance(0.4);
    ASSERT_NE(sub->getDismissCrossButton(), nullptr);
    tapCentre(sub->getDismissCrossButton());
    EXPECT_TRUE(modal->isHiding());
    advance(0.3);
    EXPECT_EQ(listener.dismissed.size(), 1u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// A reload keeps the rows where they were below the top of the view, also
// when the rebuilt table is shorter or taller; it never scrolls past either end.
TEST_F(TableTest, AReloadKeepsTheRowsBelowTheTopWhenTheTableChangesHeight) {
    struct Case {
        int rowsBefore;
        float scrolledDown;
        int rowsAfter;
        int rowAtTop;  // the row whose top lies at the top of the view afterwards; -1: the last row at the bottom
    };
    const Case cases[] = {
        {40, 0, 3, 0},    // far shorter: the first row stays at the top
        {40, 0, 60, 0},   // taller
        {40, 120, 30, 2}, // two rows down stays two rows down
        {40, 1800, 12, -1},  // shorter than the offset: as far down as the new table goes
    };
    // The third case in numbers: 40 rows are 2400 high with the top at -1864, so 120 down is
    // -1744. After the reload to 30 rows the top is 536 - 1800 = -1264 and the offset has to be
    // -1144. Row 2 has its top at 1680, and 1680 - 1144 = 536 is the top of the view.
    for (const Case& c : cases) {
        RowsTable* table = RowsTable::create(Size(800, 600), false, std::string(c.rowsBefore, 'n'));
        scene->addChild(table);
        engine::ui::ScrollView* view = table->findScrollView();
        ASSERT_NE(view, nullptr);
        const float top = view->getContentSize().height - view->getInnerContainerSize().height;
        view->setInnerContainerPosition(Vec2(0, top + c.scrolledDown));
        table->kinds = std::string(c.rowsAfter, 'n');
        table->reload();
        // Looked up again, since a reload builds the table anew and the pointer from before need
        // not be the view shown now.
        view = table->findScrollView();
        ASSERT_NE(view, nullptr);
        const float y = view->getInnerContainerPosition().y;
        EXPECT_LE(y, 0.0f) << c.rowsBefore << " to " << c.rowsAfter;
        // The lowest valid offset shows the top of the table. The min keeps the bound at 0 or
        // below if the container should be no higher than the view.
        EXPECT_GE(y, std::min(0.0f, view->getContentSize().height - view->getInnerContainerSize().height));
        // In the last case 12 rows are 720 high, so at most 720 - 536 = 184 can be scrolled. The
        // former 1800 is cut to that, which puts the offset at 0.
        if (c.rowAtTop < 0) {
            EXPECT_FLOAT_EQ(y, 0.0f) << c.rowsBefore << " to " << c.rowsAfter;
            table->removeFromParent();
            continue;
        }
        engine::Node* row = view->getChildByTag(c.rowAtTop);
        ASSERT_NE(row, nullptr);
        const float rowTopInView = y + row->getPositionY() + row->getContentSize().height;
        if (c.rowsAfter * 60 > view->getContentSize().height) {
            EXPECT_NEAR(rowTopInView, view->getContentSize().height, 0.01f) << c.rowsBefore << " to " << c.rowsAfter;
        } else {
            // Three rows need 180, yet the inner container is 540 against a view of 536. The first
            // row's top may therefore lie up to 4 above the view's edge, and 0.01 more is allowed
            // for rounding.
            EXPECT_LE(rowTopInView, view->getContentSize().height + 4.01f) << "a short table shows its first row";
            EXPECT_GT(rowTopInView, view->getContentSize().height - 60.0f);
        }
        table->removeFromParent();
    }
}

// Both calls must return without touching the stack. The capture has to exist before them, or
// their messages would be missed.
TEST_F(TableTest, MisuseIsLoggedAndChangesNothing) {
    CVModalNode* modal = openModal();
    CVScrollController* controller = modal->getScrollController();
    engine::LogCapture log;
    controller->addMainViewAndSubHide(nullptr, false);
    EXPECT_TRUE(log.contains("\n## CVERROR::CVScrollController::addMainViewAndSubHide tableViewNode==nullptr"));
    controller->addSubView(RowsTable::create(Size(800, 600), true, "n"));
    EXPECT_TRUE(log.contains("CVScrollController::addSubView"));
    // The whole text is compared, with its line break and spacing, so a change of the wording in
    // the controller has to be made here too.
    EXPECT_TRUE(log.contains("  > \n## CVERROR::CVScrollController::addSubView getScrollFather is nullptr !!!"));
    EXPECT_TRUE(controller->getViews().empty());
}

// The white layer sits between the modal's root and the controller, and takes the size left by the
// title: 800 by 600 without one, 600 - 60 = 540 high with one.
TEST_F(TableTest, ModalHostHoldsTheStackOnAWhiteLayer) {
    CVModalNode* modal = openModal();
    CVLayerColor* masked = modal->getScrollMasked();
    ASSERT_NE(masked, nullptr);
    EXPECT_EQ(masked->getContentSize(), Size(800, 600));
    EXPECT_EQ(masked->getParent(), modal->getRootNode());
    EXPECT_EQ(modal->getScrollController()->getParent(), masked);
    EXPECT_EQ(modal->getScrollController()->getContentSize(), Size(800, 600));
    EXPECT_EQ(modal->findContentSprite(), nullptr);  // no view layout of its own

    CVModalNode* titled = CVModalNode::createModalNode(Size(800, 600), "Title", true);
    EXPECT_EQ(titled->getScrollMasked()->getContentSize(), Size(800, 540));
    advance(0.3);
    EXPECT_EQ(backgroundOpacity(modal), 190);
}

// For the right type the x offset counts from the right edge of the 1024 wide screen: 1024 - 300 -
// 18 = 706. The hidden position is 2048 to the right, twice the screen width, and the panel slides
// from there to the origin.
TEST_F(TableTest, PopupOnTheRightSlidesFromTheRightAndClosesOnOutsideTouchesOnly) {
    CVPopupNode* popup = CVPopupNode::createPopupNode(Size(300, 400), Vec2(-18, 18), false, CV_Popup_Type_Right, "");
    popup->delegate = &listener;
    scene->addChild(popup, 6000);
    EXPECT_EQ(popup->getContainer()->getPosition(), Vec2(1024 - 300 - 18, 18));
    EXPECT_EQ(popup->getHiddenPosition(), Vec2(2048, 0));
    EXPECT_EQ(popup->getPanelRect(), engine::Rect(706, 18, 300, 400));
    advance(0.3);
    EXPECT_EQ(popup->getPosition(), Vec2::ZERO);
    EXPECT_EQ(backgroundOpacity(popup), 140);

    // The panel covers x from 706 to 1006 and y from 18 to 418. The first tap lies inside and must
    // leave it open; the second is left of it and closes it.
    tap(Vec2(800, 200));
    EXPECT_FALSE(popup->isHiding());
    tap(Vec2(100, 200));
    EXPECT_TRUE(popup->isHiding());

    // Without the right type the offset is used as it stands, and the popup hides one screen
    // height below, at -768. It is checked without being added to the scene.
    CVPopupNode* below = CVPopupNode::createPopupNode(Size(300, 400), Vec2(50, 60), true, 0, "");
    EXPECT_EQ(below->getContainer()->getPosition(), Vec2(50, 60));
    EXPECT_EQ(below->getHiddenPosition(), Vec2(0, -768));
    EXPECT_TRUE(below->isHeaderView());
}

}  // namespace
