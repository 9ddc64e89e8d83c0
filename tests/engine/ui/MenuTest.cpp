/*
 * Checks how a Menu lines up its items and which one a touch activates. Each item's callback
 * appends its index to a shared list, so the tests can read both which items fired and in what
 * order. The item under the finger when it lifts counts, not the one where the touch began.
 */
#include "UITestSupport.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

using namespace engine;
using namespace engine::ui;

namespace {

class MenuTest : public UITest {
protected:
    // Three 40 x 20 items, 10 apart, around (500, 300).
    Menu* addMenu() {
        Vector<MenuItem*> items;
        for (int i = 0; i < 3; ++i) {
            // The index is captured by value, so each item reports its own number; by reference
            // all would share the loop variable.
            MenuItemImage* item = MenuItemImage::create("button_normal.png", "button_pressed.png",
                                                        [this, i](Ref*) { activated.push_back(i); });
            // Tags 10, 11 and 12 let the tests find the items from left to right.
            item->setTag(10 + i);
            items.pushBack(item);
        }
        Menu* menu = Menu::createWithArray(items);
        // Width 40 plus padding 10 puts the centres 50 apart: -50, 0 and 50 in the menu, 450, 500
        // and 550 on screen.
        menu->alignItemsHorizontallyWithPadding(10);
        menu->setPosition(500, 300);
        scene->addChild(menu);
        return menu;
    }
    std::vector<int> activated;
};

TEST_F(MenuTest, ItemsAlignSideBySideAroundTheOrigin) {
    Menu* menu = addMenu();
    EXPECT_EQ(menu->getChildByTag(10)->getPosition(), Vec2(-50, 0));
    EXPECT_EQ(menu->getChildByTag(11)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(menu->getChildByTag(12)->getPosition(), Vec2(50, 0));
}

TEST_F(MenuTest, TheItemUnderTheLiftedFingerIsActivated) {
    Menu* menu = addMenu();
    auto* middle = static_cast<MenuItemImage*>(menu->getChildByTag(11));
    down(500, 300);
    EXPECT_TRUE(middle->getSelectedImage()->isVisible());
    EXPECT_FALSE(middle->getNormalImage()->isVisible());
    move(550, 300);  // onto the right item
    // The highlight leaves the middle item during the move, before the finger lifts.
    EXPECT_FALSE(middle->isSelected());
    up(550, 300);
    EXPECT_EQ(activated, (std::vector<int>{2}));

    down(500, 300);
    move(500, 400);  // off every item
    up(500, 400);
    // The size stays at 1 because lifting away from the items activates none, not even the one
    // pressed first.
    EXPECT_EQ(activated.size(), 1u);

    middle->setEnabled(false);
    tap(Vec2(500, 300));
    EXPECT_EQ(activated.size(), 1u);
    // The left item still answers, so disabling one item leaves its neighbours working.
    tap(Vec2(450, 300));
    EXPECT_EQ(activated, (std::vector<int>{2, 0}));
}

// Creation gives null when the normal picture can't be loaded, so callers must check before using
// the item.
TEST_F(MenuTest, MissingPictureGivesNoItem) {
    LogCapture capture;
    EXPECT_EQ(MenuItemImage::create("missing.png", "button_pressed.png"), nullptr);
    EXPECT_TRUE(capture.contains("MenuItemImage::initWithImages cannot load missing.png"));
}

}  // namespace
