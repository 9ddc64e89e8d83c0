// Where a child's tap lands in the item menus: each item answers anywhere in
// its own cell of the layout and never in a neighbour's, and a page that
// slides in or out takes no tap until it has arrived. Every tap goes through
// the event dispatcher.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"
#include "tests/menus/MenuKinds.h"
#include "tests/menus/MenusFixture.h"

namespace {

// Stands in for the menu as every button's delegate: records the choices
// instead of starting to trace.
class Choices : public ButtonMenuDelegate {
public:
    void buttonChoiceDone(int index, int) override { chosen.push_back(index); }
    std::vector<int> chosen;
};

// A node's content rectangle in world space (no rotation here).
engine::Rect seenBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

class MenuTouchTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        TracingModel::shared()->redoTracingLayer();
    }
    // The menu built, its buttons reporting to `choices`.
    AbstractTracingMenuView* openRecorded(const MenuKind& kind) {
        AbstractTracingMenuView* menu = openMenu(kind.create());
        for (ButtonMenu* button : menu->getButtons()) {
            if (button) button->setDelegate(&choices);
        }
        return menu;
    }
    std::vector<int> tapped(const engine::Vec2& at) {
        choices.chosen.clear();
        tap(at);
        return choices.chosen;
    }
    // The buttons shown and enabled: the page a child sees.
    static std::vector<int> shownItems(const AbstractTracingMenuView* menu) {
        std::vector<int> shown;
        for (int i = 0; i < static_cast<int>(menu->getButtons().size()); ++i) {
            ButtonMenu* button = menu->buttonAt(i);
            if (button && button->isVisible() && button->getEnabled()) shown.push_back(i);
        }
        return shown;
    }

    Choices choices;
};

// The item whose ink is the nearest beyond the item's in the direction (1, 0)
// or (0, -1), overlapping it across that direction, below only on the next
// row; -1 when there is none.
int neighbourOf(const AbstractTracingMenuView* menu, const std::vector<int>& shown, int item, const engine::Vec2& dir) {
    const engine::Rect box = seenBox(menu->buttonAt(item));
    int best = -1;
    float bestGap = 1e9f;
    for (int other : shown) {
        if (other == item) continue;
        const engine::Rect o = seenBox(menu->buttonAt(other));
        const bool across = dir.x != 0 ? o.getMinY() < box.getMaxY() && box.getMinY() < o.getMaxY()
                                       : o.getMinX() < box.getMaxX() && box.getMinX() < o.getMaxX();
        const float gap = dir.x != 0 ? o.getMinX() - box.getMaxX() : box.getMinY() - o.getMaxY();
        if (!across || gap < 0 || gap >= bestGap) continue;
        best = other;
        bestGap = gap;
    }
    if (best < 0 || dir.x != 0) return best;
    // Below means on the next row: no row lies between them.
    const engine::Rect o = seenBox(menu->buttonAt(best));
    for (int other : shown) {
        const engine::Rect between = seenBox(menu->buttonAt(other));
        if (between.getMaxY() < box.getMinY() && between.getMinY() > o.getMaxY()) return -1;
    }
    return best;
}

class EveryMenuTest : public MenuTouchTest, public ::testing::WithParamInterface<MenuKind> {};

// Taps beside the ink at a child's pace: at the centre, 16 units above it
// (where "a" once took nothing), and every 2 units on the way from one item
// across to its neighbour on the right and below: each tap chooses exactly
// one of the two, the answer changes once, and it changes in the gap between
// their inks, not on either of them.
TEST_P(EveryMenuTest, AnItemAnswersAnywhereInItsCellAndNeverInANeighbours) {
    if (!GetParam().modelsShipped) GTEST_SKIP() << "each item is drawn with the same stand-in, wider than its cell";
    AbstractTracingMenuView* menu = openRecorded(GetParam());
    const std::vector<int> shown = shownItems(menu);
    ASSERT_GT(shown.size(), 1u);
    int pairs = 0;
    for (int item : shown) {
        const std::string name = menu->getLetterAtIndex(item);
        const engine::Rect box = seenBox(menu->buttonAt(item));
        const engine::Vec2 centre(box.getMidX(), box.getMidY());
        EXPECT_EQ(tapped(centre), std::vector<int>{item}) << name << " at its centre";
        EXPECT_EQ(tapped(centre + engine::Vec2(0, 16)), std::vector<int>{item}) << name << " 16 above its centre";
        for (const engine::Vec2& dir : {engine::Vec2(1, 0), engine::Vec2(0, -1)}) {
            const int other = neighbourOf(menu, shown, item, dir);
            if (other < 0) continue;
            ++pairs;
            const engine::Rect o = seenBox(menu->buttonAt(other));
            const std::string between = name + " | " + menu->getLetterAtIndex(other);
            // Along a line across both inks, from this item's centre line into the neighbour's.
            const float line = dir.x != 0 ? (std::max(box.getMinY(), o.getMinY()) + std::min(box.getMaxY(), o.getMaxY())) / 2
                                          : (std::max(box.getMinX(), o.getMinX()) + std::min(box.getMaxX(), o.getMaxX())) / 2;
            const float from = dir.x != 0 ? centre.x : centre.y;
            const float to = dir.x != 0 ? o.getMidX() : o.getMidY();
            const float inkEnd = dir.x != 0 ? box.getMaxX() : box.getMinY();
            const float otherStart = dir.x != 0 ? o.getMinX() : o.getMaxY();
            int switches = 0;
            int last = item;
            for (float t = 0; t <= 1.0f; t += 2.0f / std::fabs(to - from)) {
                const float v = from + t * (to - from);
                const engine::Vec2 at = dir.x != 0 ? engine::Vec2(v, line) : engine::Vec2(line, v);
                const std::vector<int> got = tapped(at);
                ASSERT_EQ(got.size(), 1u) << between << " at " << at.x << ", " << at.y;
                ASSERT_TRUE(got[0] == item || got[0] == other) << between << ": " << got[0];
                if (got[0] == last) continue;
                ++switches;
                last = got[0];
                const float along = (v - inkEnd) * (dir.x != 0 ? 1 : -1);
                const float gap = (otherStart - inkEnd) * (dir.x != 0 ? 1 : -1);
                EXPECT_GE(along, -2.0f) << between << ": the neighbour answers on this item's ink";
                EXPECT_LE(along, gap + 2.0f) << between << ": this item answers on the neighbour's ink";
            }
            EXPECT_EQ(switches, 1) << between;
            EXPECT_EQ(last, other) << between;
        }
    }
    EXPECT_GT(pairs, 0) << "no two neighbours";
}

// Where a button of the top bar is seen, no item answers, even with the
// button itself taking no touch: at its centre and just inside its edges,
// on every page.
TEST_P(EveryMenuTest, NoItemAnswersWhereATopBarButtonIs) {
    AbstractTracingMenuView* menu = openRecorded(GetParam());
    auto* paged = dynamic_cast<PaginationView*>(menu);
    const int pages = paged ? paged->pageCount() : 1;
    int buttons = 0;
    for (int page = 0; page < pages; ++page) {
        for (int tag = AbstractTracingMenuView::kTagBackButton; tag <= AbstractTracingMenuView::kTagListButton; ++tag) {
            auto* button = dynamic_cast<engine::ui::Widget*>(menu->getChildByTag(tag));
            if (!button || !button->isVisible()) continue;
            ++buttons;
            button->setEnabled(false);
            const engine::Rect box = button->getBoundingBox();
            const engine::Vec2 c(box.getMidX(), box.getMidY());
            const float dx = box.size.width / 2 - 2;
            const float dy = box.size.height / 2 - 2;
            for (const engine::Vec2& at : {c, c + engine::Vec2(-dx, 0), c + engine::Vec2(dx, 0), c + engine::Vec2(0, -dy),
                                          c + engine::Vec2(0, dy)}) {
                EXPECT_TRUE(tapped(menu->convertToWorldSpace(at)).empty())
                    << "button " << tag << " on page " << page << " at " << at.x << ", " << at.y;
            }
            button->setEnabled(true);
        }
        if (paged) paged->moveToPage(true);
        advance(PaginationView::kPageSlide + 0.1);
    }
    EXPECT_GT(buttons, 1);
}

INSTANTIATE_TEST_SUITE_P(Menus, EveryMenuTest, ::testing::ValuesIn(menuKinds()));

// The chosen word at the top of the tracing screen answers only on its ink:
// its cell stays with the layout it left.
TEST_F(MenuTouchTest, WhileAnItemIsTracedItsButtonAnswersOnlyOnItsInk) {
    auto* words = openMenu(WordsMenuView::create());
    ButtonMenu* first = words->buttonAt(0);
    ASSERT_NE(first, nullptr);
    tapSeen(first);
    ASSERT_TRUE(words->isInTracing());
    advance(0.8);
    const engine::Rect box = seenBox(first);
    first->setDelegate(&choices);
    EXPECT_EQ(tapped(engine::Vec2(box.getMidX(), box.getMidY())), std::vector<int>{0});
    EXPECT_TRUE(tapped(engine::Vec2(box.getMidX(), box.getMinY() - 6)).empty());
}

// Next, then taps while the pages slide: the leaving page is still seen but
// takes nothing, the coming page takes nothing before it has arrived, and
// Previous tapped 0.15 s after Next turns back without choosing what is under it.
TEST_F(MenuTouchTest, APageSlidingOutOrInTakesNoTapUntilItHasArrived) {
    auto* shapes = static_cast<FormsMenuView*>(openRecorded(menuKinds()[3]));
    ASSERT_GE(shapes->pageCount(), 2);
    const std::vector<int> page0 = shapes->indexesOfPage(0);
    const std::vector<int> page1 = shapes->indexesOfPage(1);
    tapSeen(shapes->getChildByTag(AbstractTracingMenuView::kTagMenuNextButton));
    advance(0.15);
    for (int i : page0) {
        ButtonMenu* button = shapes->buttonAt(i);
        const std::string name = shapes->getLetterAtIndex(i);
        EXPECT_TRUE(button->isVisible()) << name << " is seen leaving";
        const float x = button->getPosition().x;
        const float home = shapes->getHomePositions()[i].x;
        EXPECT_LT(x, home - 1) << name << " has started to leave";
        EXPECT_GT(x, home - device()->sizeWidth() + 1) << name << " has not left yet";
        EXPECT_TRUE(tapped(centreOfSeen(button)).empty()) << name << " leaving";
    }
    for (int i : page1) {
        EXPECT_TRUE(tapped(shapes->getHomePositions()[i]).empty()) << shapes->getLetterAtIndex(i) << " coming";
        EXPECT_TRUE(tapped(centreOfSeen(shapes->buttonAt(i))).empty()) << shapes->getLetterAtIndex(i) << " coming";
    }

    engine::Node* previous = shapes->getChildByTag(AbstractTracingMenuView::kTagPreviousButton);
    ASSERT_TRUE(previous->isVisible());
    EXPECT_TRUE(tapped(centreOfSeen(previous)).empty());
    EXPECT_FALSE(shapes->isInTracing());
    EXPECT_EQ(shapes->getCurrentPage(), 0);
    advance(0.1);
    for (int i : page0) EXPECT_FALSE(shapes->buttonAt(i)->getEnabled()) << "page 0 coming back";
    advance(PaginationView::kPageSlide);
    for (int i : page0) {
        ButtonMenu* button = shapes->buttonAt(i);
        EXPECT_EQ(tapped(centreOfSeen(button)), std::vector<int>{i}) << shapes->getLetterAtIndex(i) << " arrived";
    }
    for (int i : page1) EXPECT_FALSE(shapes->buttonAt(i)->isVisible()) << shapes->getLetterAtIndex(i);
}

}  // namespace


