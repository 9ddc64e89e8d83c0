/*
 * Drives buttons with simulated touches and checks the events, pictures, sizes and hit areas that
 * result. Each interactive test puts buttons into the fixture's scene, registers listeners that
 * add to local logs or counters, and then presses, moves or lifts the finger. The normal picture
 * is 40 x 20 and is centred on the button's position. A button at (100, 100) therefore covers x 80
 * to 120 and y 90 to 110, which explains most of the touch points.
 */
#include "UITestSupport.h"

#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

using namespace engine;
using namespace engine::ui;
using Type = Widget::TouchEventType;

namespace {

class ButtonTest : public UITest {
protected:
    // The parent is a parameter so that a test can hang the button under a holder node instead of
    // the scene itself.
    Button* addButton(Node* parent, const Vec2& at, const std::string& pressed = "button_pressed.png") {
        Button* button = Button::create("button_normal.png", pressed, "button_disabled.png");
        button->setPosition(at);
        parent->addChild(button);
        return button;
    }
};

TEST_F(ButtonTest, TapReportsBeganEndedAndClick) {
    Button* button = addButton(scene, Vec2(100, 100));
    EXPECT_EQ(button->getContentSize(), Size(40, 20)) << "the normal picture gives the size";
    TouchLog log;
    recordTouches(button, &log);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    tap(Vec2(110, 105));
    EXPECT_EQ(log, (TouchLog{Type::BEGAN, Type::ENDED}));
    EXPECT_EQ(clicks, 1);

    log.clear();
    tap(Vec2(125, 100));  // just outside the 40 x 20 box centred at (100, 100)
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, PressShowsThePressedPictureOrZooms) {
    Button* withPicture = addButton(scene, Vec2(100, 100));
    down(100, 100);
    EXPECT_TRUE(withPicture->isHighlighted());
    EXPECT_FALSE(withPicture->getRendererNormal()->isVisible());
    EXPECT_TRUE(withPicture->getRendererClicked()->isVisible());
    EXPECT_FLOAT_EQ(withPicture->getRendererClicked()->getScale(), 1.0f) << "no zoom without the pressed action";
    up(100, 100);
    EXPECT_TRUE(withPicture->getRendererNormal()->isVisible());
    EXPECT_FALSE(withPicture->getRendererClicked()->isVisible());

    // With the pressed action on, the picture swap and the zoom work together: the pressed picture
    // is shown at 1 plus the zoom scale.
    withPicture->setPressedActionEnabled(true);
    down(100, 100);
    EXPECT_FLOAT_EQ(withPicture->getRendererClicked()->getScale(), 1.0f + Button::kDefaultZoomScale);
    up(100, 100);

    Button* plain = addButton(scene, Vec2(300, 100), "");
    plain->setZoomScale(0.2f);
    plain->setTitleText("Go");
    down(300, 100);
    EXPECT_TRUE(plain->getRendererNormal()->isVisible()) << "without a pressed picture the normal one stays";
    // The scale during a press is 1 plus the zoom scale, here 1 + 0.2, for the picture and the
    // title alike. Lifting the finger brings it back to 1.
    EXPECT_FLOAT_EQ(plain->getRendererNormal()->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(plain->getTitleRenderer()->getScale(), 1.2f);
    up(300, 100);
    EXPECT_FLOAT_EQ(plain->getRendererNormal()->getScale(), 1.0f);
}

TEST_F(ButtonTest, LeavingTheButtonCancelsTheClick) {
    Button* button = addButton(scene, Vec2(100, 100));
    TouchLog log;
    recordTouches(button, &log);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    down(100, 100);
    move(200, 200);
    EXPECT_FALSE(button->isHighlighted());
    up(200, 200);
    EXPECT_EQ(log, (TouchLog{Type::BEGAN, Type::MOVED, Type::CANCELED}));
    EXPECT_EQ(clicks, 0);

    // Leaving the button is not final. The place where the finger lifts decides: outside gives
    // CANCELED, while coming back first gives ENDED.
    log.clear();
    down(100, 100);
    move(200, 200);
    move(105, 100);  // back on it
    up(105, 100);
    EXPECT_EQ(log.back(), Type::ENDED);
}

// A touch on a button that does not take it goes to what lies below.
TEST_F(ButtonTest, DisabledOrHiddenButtonsLetTouchesThrough) {
    // The lambdas below capture nothing, so they convert to plain function pointers; the button
    // and its holder have to come in as arguments.
    struct Case {
        const char* name;
        void (*setUp)(Button* button, Node* holder);
    };
    const Case cases[] = {
        {"disabled", [](Button* b, Node*) { b->setEnabled(false); }},
        {"invisible", [](Button* b, Node*) { b->setVisible(false); }},
        {"invisible ancestor", [](Button*, Node* holder) { holder->setVisible(false); }},
        {"touch disabled", [](Button* b, Node*) { b->setTouchEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button* below = addButton(scene, Vec2(100, 100));
        Node* holder = Node::create();
        // Order 1 puts the holder above the lower button, so the upper button would take the tap
        // if it were able to.
        scene->addChild(holder, 1);
        Button* top = addButton(holder, Vec2(100, 100));
        c.setUp(top, holder);
        int belowClicks = 0, topClicks = 0;
        below->addClickEventListener([&](Ref*) { ++belowClicks; });
        top->addClickEventListener([&](Ref*) { ++topClicks; });
        tap(Vec2(100, 100));
        EXPECT_EQ(topClicks, 0);
        // The click below shows that the touch was passed on, not merely ignored by the upper
        // button.
        EXPECT_EQ(belowClicks, 1);
        // Removes both buttons before the next case, whose tap hits the same point. The listeners
        // also refer to counters that end with this pass of the loop.
        scene->removeAllChildren();
    }
}

TEST_F(ButtonTest, DisabledButtonShowsItsDisabledPictureAndAPressEndsWithoutClick) {
    Button* button = addButton(scene, Vec2(100, 100));
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    down(100, 100);
    // The press began while the button was enabled. Disabling it must swap the picture at once and
    // keep the later lift from counting as a click.
    button->setEnabled(false);
    EXPECT_TRUE(button->getRendererDisabled()->isVisible());
    EXPECT_FALSE(button->getRendererNormal()->isVisible());
    up(100, 100);
    EXPECT_EQ(clicks, 0) << "disabled during the press";
    button->setEnabled(true);
    EXPECT_TRUE(button->getRendererNormal()->isVisible());
    EXPECT_FALSE(button->getRendererDisabled()->isVisible());
}

TEST_F(ButtonTest, ACallbackMayRemoveItsOwnButton) {
    Button* button = addButton(scene, Vec2(100, 100));
    TouchLog log;
    // The listener removes the button while its own touch is still being handled. The button must
    // survive until that is done, because the click of the same tap still has to be counted.
    button->addTouchEventListener([&](Ref* sender, Type type) {
        log.push_back(type);
        if (type == Type::ENDED) static_cast<Node*>(sender)->removeFromParent();
    });
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    tap(Vec2(100, 100));
    EXPECT_EQ(log, (TouchLog{Type::BEGAN, Type::ENDED}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Running frames before the second tap gives any work left over from the removal a chance to
    // show up.
    frames(2);
    tap(Vec2(100, 100));  // nothing left to answer
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NineSliceKeepsTheGivenSizeOtherwiseThePictureDecides) {
    Button* button = addButton(scene, Vec2(200, 200));
    button->setContentSize(Size(100, 50));
    EXPECT_EQ(button->getContentSize(), Size(40, 20)) << "a plain button follows its picture";

    button->setScale9Enabled(true);
    // On the 40 x 20 picture these insets leave a border of 4 on each side: 4 + 32 = 36 across and
    // 4 + 12 = 16 up.
    button->setCapInsets(Rect(4, 4, 32, 12));
    button->setContentSize(Size(100, 50));
    EXPECT_EQ(button->getContentSize(), Size(100, 50));
    EXPECT_EQ(button->getRendererNormal()->getContentSize(), Size(100, 50));
    // The picture sits in the middle of the button, at half of 100 and half of 50.
    EXPECT_EQ(button->getRendererNormal()->getPosition(), Vec2(50, 25));
    EXPECT_TRUE(button->getRendererNormal()->isScale9Enabled());
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    tap(Vec2(245, 220));  // inside the 100 x 50 box, outside the picture's 40 x 20
    EXPECT_EQ(clicks, 1);

    Button* stretched = addButton(scene, Vec2(400, 200));
    // Switching off the adaptation to the picture lets a button without nine-slice take a given
    // size too; its picture is stretched to match.
    stretched->ignoreContentAdaptWithSize(false);
    stretched->setContentSize(Size(80, 30));
    EXPECT_EQ(stretched->getContentSize(), Size(80, 30));
    EXPECT_EQ(stretched->getRendererNormal()->getContentSize(), Size(80, 30));
}

TEST_F(ButtonTest, TitleIsCentredAndCloneKeepsLookAndCallbacks) {
    Button* button = addButton(scene, Vec2(100, 100));
    button->setScale9Enabled(true);
    button->setContentSize(Size(120, 40));
    button->setTitleText("Play");
    button->setTitleFontSize(20);
    button->setTitleColor(Color3B(1, 2, 3));
    button->getRendererNormal()->setColor(Color3B(0, 183, 211));
    // The title sits at the centre of the 120 x 40 button.
    EXPECT_EQ(button->getTitleRenderer()->getPosition(), Vec2(60, 20));
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });

    // The cast checks that clone() made a real Button and not just some base widget.
    auto* copy = dynamic_cast<Button*>(button->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getContentSize(), Size(120, 40));
    EXPECT_TRUE(copy->isScale9Enabled());
    EXPECT_EQ(copy->getTitleText(), "Play");
    EXPECT_FLOAT_EQ(copy->getTitleFontSize(), 20);
    EXPECT_EQ(copy->getTitleColor(), Color3B(1, 2, 3));
    EXPECT_EQ(copy->getRendererNormal()->getColor(), Color3B(0, 183, 211));
    EXPECT_EQ(copy->getPressedFile(), "button_pressed.png");
    copy->setPosition(400, 400);
    scene->addChild(copy);
    tap(Vec2(400, 400));
    // The copy carries the original's listener, which counts in the same variable. The tap at
    // (400, 400) is far from the original, so the one click comes from the copy.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HitTestFollowsScaleAndRotation) {
    Button* button = addButton(scene, Vec2(100, 100));
    // Turned by 90 degrees, the button reaches 10 to each side and 20 up and down. So y 118 is
    // inside the limit of 120, while x 115 is beyond 110.
    button->setRotation(90);  // 20 wide and 40 tall on screen
    EXPECT_TRUE(button->hitTest(Vec2(100, 118)));
    EXPECT_FALSE(button->hitTest(Vec2(115, 100)));
    button->setRotation(0);
    button->setScale(2);
    // At double scale the box is 80 x 40 and ends at (140, 120), so this point lies just inside
    // the corner.
    EXPECT_TRUE(button->hitTest(Vec2(138, 118)));
}

TEST_F(ButtonTest, MissingPictureIsLoggedAndTheButtonStaysUsable) {
    // Must exist before the button is created, since the message is logged during create().
    LogCapture capture;
    Button* button = Button::create("no-such-picture.png");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(capture.contains("Button::loadTextureNormal cannot load no-such-picture.png"));
    EXPECT_EQ(button->getContentSize(), Size::ZERO);
    button->setTitleText("Text only");
    EXPECT_GT(button->getContentSize().width, 0) << "the title gives the size";
}

}  // namespace
