/*
 * Checks how ListView fills itself, places its items and reports selections. Items are either
 * clones of a model or widgets handed in, and they stack from the top of an inner container that
 * grows with them. Adding or removing items does not promise new positions at once: the tests call
 * doLayout or forceDoLayout, or let a frame run, before reading any. The fixture's listener
 * records each selection event with the index current at that moment.
 */
#include "UITestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using ListEvent = ListView::EventType;

namespace {

// A 200 x 100 list at (100, 100).
class ListViewTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        list = ListView::create();
        list->setContentSize(Size(200, 100));
        list->setPosition(100, 100);
        scene->addChild(list);
        // The index is read inside the callback, so each entry holds the selection as it stood
        // when the event was raised.
        list->addEventListener([this](Ref*, ListEvent type) {
            selections.push_back({type, list->getCurSelectedIndex()});
        });
    }
    static Layout* row(float width, float height) {
        Layout* item = Layout::create();
        item->setContentSize(Size(width, height));
        return item;
    }
    // The box is in the inner container's coordinates with y pointing up, so getMaxY is an item's
    // top edge.
    static Rect boxOf(const Widget* item) { return item->getBoundingBox(); }

    ListView* list = nullptr;
    std::vector<std::pair<ListEvent, long>> selections;
};

// Each default item must be a copy of its own, with the model's look, touch setting and child
// widgets, while the model itself never joins the list.
TEST_F(ListViewTest, DefaultItemsAreClonesOfTheModel) {
    Layout* model = row(200, 40);
    model->setBackGroundImage("square9.png");
    model->setBackGroundImageScale9Enabled(true);
    model->setBackGroundImageColor(Color3B(255, 0, 0));
    model->setTouchEnabled(true);
    Slider* slider = Slider::create("bar.png", "ball.png", "progress.png");
    // The maximum is raised first so that 3000 is within range when it is set.
    slider->setMaxPercent(10000);
    slider->setPercent(3000);
    slider->setPosition(100, 20);
    // The tag is copied with the child, and is how the clone's slider is found below.
    model->addChild(slider, 3, 9);
    list->setItemModel(model);

    for (int i = 0; i < 3; ++i) ASSERT_TRUE(list->pushBackDefaultItem());
    ASSERT_EQ(list->getItems().size(), 3u);
    Widget* first = list->getItem(0);
    EXPECT_NE(first, model);
    EXPECT_NE(first, list->getItem(1));
    EXPECT_EQ(first->getContentSize(), Size(200, 40));
    EXPECT_TRUE(first->isTouchEnabled());
    auto* layout = dynamic_cast<Layout*>(first);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getBackGroundImageFile(), "square9.png");
    EXPECT_EQ(layout->getBackGroundImageColor(), Color3B(255, 0, 0));
    auto* copiedSlider = dynamic_cast<Slider*>(first->getChildByTag(9));
    ASSERT_NE(copiedSlider, nullptr) << "widget children are cloned";
    EXPECT_NE(copiedSlider, slider);
    EXPECT_EQ(copiedSlider->getMaxPercent(), 10000);
    EXPECT_EQ(copiedSlider->getPercent(), 3000);
    EXPECT_EQ(copiedSlider->getPosition(), Vec2(100, 20));
    EXPECT_EQ(model->getParent(), nullptr) << "the model stays out of the list";
}

TEST_F(ListViewTest, TextItemsAreClonedWithTheirLook) {
    Text* model = Text::create("listview_item", "", 22);
    model->setTextColor(Color4B(1, 2, 3, 255));
    list->setItemModel(model);
    ASSERT_TRUE(list->pushBackDefaultItem());
    auto* item = dynamic_cast<Text*>(list->getItem(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getString(), "listview_item");
    EXPECT_FLOAT_EQ(item->getFontSize(), 22);
    EXPECT_EQ(item->getTextColor(), Color4B(1, 2, 3, 255));
    // The size of a text depends on the font, so it is compared with the model's rather than with
    // fixed numbers.
    EXPECT_EQ(item->getContentSize(), model->getContentSize());
}

// Three rows of 40 and two gaps of 4 make 128. The tops lie at 128, 128 - 44 = 84 and 84 - 44 =
// 40, and the container sits at 100 - 128 = -28 so that its top meets the view's.
TEST_F(ListViewTest, ItemsStackFromTheTopWithTheMargin) {
    for (int i = 0; i < 3; ++i) list->pushBackCustomItem(row(200, 40));
    list->setItemsMargin(4);
    // No frame runs in this test, so the layout has to be asked for.
    list->forceDoLayout();
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 128));
    EXPECT_FLOAT_EQ(boxOf(list->getItem(0)).getMaxY(), 128);
    EXPECT_FLOAT_EQ(boxOf(list->getItem(1)).getMaxY(), 84);
    EXPECT_FLOAT_EQ(boxOf(list->getItem(2)).getMaxY(), 40);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -28) << "the first item at the view's top";

    list->removeItem(0);
    list->doLayout();
    // Two rows and a gap need 84, less than the view's 100, so the container stays at 100 and the
    // first row's top is there.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 100)) << "two rows fit: the view's size";
    EXPECT_FLOAT_EQ(boxOf(list->getItem(0)).getMaxY(), 100);
    list->removeItem(7);  // ignored
    EXPECT_EQ(list->getItems().size(), 2u);
    // An index out of range gives null, and removing one above changes nothing.
    EXPECT_EQ(list->getItem(-1), nullptr);

    Text* label = Text::create("inserted", "", 12);
    list->insertCustomItem(label, 0);
    list->doLayout();
    EXPECT_EQ(list->getIndex(label), 0);
    // The label's height depends on the font, so its top is checked against the container's height
    // instead of a number.
    EXPECT_FLOAT_EQ(boxOf(label).getMaxY(), list->getInnerContainerSize().height);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getChildrenCount(), 0u);
}

// A 100 wide item in a 200 wide list leaves 100 to spare: left puts it at 0, right at 100, centred
// at 50. A vertical gravity has no say across a vertical list and leaves the item at the left.
TEST_F(ListViewTest, GravityPlacesNarrowItemsAcrossTheList) {
    Widget* item = row(100, 40);
    list->pushBackCustomItem(item);
    const std::pair<ListView::Gravity, float> cases[] = {
        {ListView::Gravity::LEFT, 0}, {ListView::Gravity::RIGHT, 100}, {ListView::Gravity::CENTER_HORIZONTAL, 50},
        {ListView::Gravity::CENTER_VERTICAL, 0}};
    for (const auto& [gravity, x] : cases) {
        list->setGravity(gravity);
        // The new gravity is read from the item's place only after a layout.
        list->doLayout();
        EXPECT_FLOAT_EQ(boxOf(item).getMinX(), x);
    }
}

TEST_F(ListViewTest, LayoutRunsBeforeDrawingAndKeepsTheScrollOffset) {
    for (int i = 0; i < 5; ++i) list->pushBackCustomItem(row(200, 40));
    // A single frame is enough to place the rows; doLayout is not called in this test.
    frames(1);
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 200));
    list->jumpToPercentVertical(50);  // 50 past the top
    list->pushBackCustomItem(row(200, 40));
    frames(1);
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 240));
    // The top position is 100 - 200 = -100 for five rows and 100 - 240 = -140 for six. Staying 50
    // below the top therefore moves the container from -50 to -90, although the user sees no
    // movement.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y - (100 - 240), 50);

    // A larger container set after the layout keeps the items at its top.
    list->setInnerContainerSize(Size(200, 1000));
    // Neither a frame nor a layout call comes in between, so setting the size must itself move the
    // items up.
    EXPECT_FLOAT_EQ(boxOf(list->getItem(0)).getMaxY(), 1000);
}

// A tap gives a start and an end event for the item under it. A drag that turns into a scroll has
// already given its start but must not give an end, or scrolling would select items.
TEST_F(ListViewTest, ATapSelectsAnItemADragDoesNot) {
    for (int i = 0; i < 4; ++i) {
        Layout* item = row(200, 40);
        // Items 0 and 2 take touches themselves, while 1 and 3 do not. Tapping items 0 and 1
        // covers both ways a touch can reach the list.
        item->setTouchEnabled(i % 2 == 0);  // touch-enabled items and plain ones
        list->pushBackCustomItem(item);
    }
    list->doLayout();
    // Shown: item 0 at screen y 160..200, item 1 at 116..156.
    tap(Vec2(200, 180));
    tap(Vec2(200, 140));
    EXPECT_EQ(selections, (std::vector<std::pair<ListEvent, long>>{{ListEvent::ON_SELECTED_ITEM_START, 0},
                                                                   {ListEvent::ON_SELECTED_ITEM_END, 0},
                                                                   {ListEvent::ON_SELECTED_ITEM_START, 1},
                                                                   {ListEvent::ON_SELECTED_ITEM_END, 1}}));
    // Cleared so that the checks below see the drag's events alone.
    selections.clear();
    drag(Vec2(200, 110), Vec2(200, 170), 6);
    ASSERT_FALSE(selections.empty());
    EXPECT_EQ(selections.back().first, ListEvent::ON_SELECTED_ITEM_START) << "no end after a scroll";
}

TEST_F(ListViewTest, WithoutAModelNoDefaultItem) {
    LogCapture capture;
    EXPECT_FALSE(list->pushBackDefaultItem());
    // The message names insertDefaultItem, although pushBackDefaultItem was called.
    EXPECT_TRUE(capture.contains("ListView::insertDefaultItem no item model"));
    EXPECT_TRUE(list->getItems().empty());
}

// One tap has to serve both: the button clicks and the list still selects the item.
TEST_F(ListViewTest, ButtonItemsStillClickWhenTapped) {
    Button* button = Button::create("button_normal.png");
    list->pushBackCustomItem(button);
    // centreOf needs the button in its final place, so the layout runs before the tap.
    list->doLayout();
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    tap(centreOf(button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list->getCurSelectedIndex(), 0);
}

}  // namespace
