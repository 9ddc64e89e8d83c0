// The layer's buttons: made hidden, shown and placed at activation in one
// row at the top right (Reset alone beside Back in five-step mode), the
// options popup through the panel seam, and the spoken letter.
#include "LayerTestSupport.h"
#include "engine/base/LogCapture.h"
#include "engine/ui/Widget.h"
#include "menus/ButtonMenu.h"
#include "platform/CVAudioRecordHelper.h"
#include "toolkit/CVButton.h"
#include "toolkit/PanelFactory.h"

class ButtonsTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        openMenu(PX_ViewType_Lower);
        loadLetter("l");
    }
    engine::ui::Widget* button(int tag) const { return dynamic_cast<engine::ui::Widget*>(layer->getChildByTag(tag)); }
    float g() const { return CVDevice::shared()->basicButtonScaledHeight(true) * 1.25f; }
    float p() const { return CVDevice::shared()->getPadding(); }
};

TEST_F(ButtonsTest, UpdateButtonsMakesThemHiddenAndDisabled) {
    layer->updateButtons();
    for (int tag : {TracingLayer::kTagResetButton, TracingLayer::kTagOptionsButton, TracingLayer::kTagNextButton}) {
        ASSERT_NE(button(tag), nullptr) << tag;
        EXPECT_FALSE(button(tag)->isVisible()) << tag;
        EXPECT_FALSE(button(tag)->isEnabled()) << tag;
    }
}

TEST_F(ButtonsTest, ActivationPlacesTheThreeInARowAtTheTopRight) {
    layer->updateButtons();
    layer->willbeActivated();
    const engine::Vec2 o = CVDevice::shared()->getOrigin();
    const engine::Size win = CVDevice::shared()->getWinSize();
    const engine::Size size = button(TracingLayer::kTagNextButton)->getContentSize();
    const engine::Vec2 next(o.x + win.width - g() * size.width / 2 - p() / 2,
                            o.y + win.height - g() * size.height / 2 - g() * p() / 2);
    const float step = p() / 2 + g() * size.width;  // all three pictures have one size
    const std::pair<int, float> row[] = {
        {TracingLayer::kTagNextButton, 0.0f}, {TracingLayer::kTagOptionsButton, step}, {TracingLayer::kTagResetButton, 2 * step}};
    for (const auto& [tag, left] : row) {
        ASSERT_TRUE(button(tag)->isVisible()) << tag;
        EXPECT_TRUE(button(tag)->isEnabled()) << tag;
        EXPECT_NEAR(button(tag)->getPosition().x, next.x - left, 0.01f) << tag;
        EXPECT_NEAR(button(tag)->getPosition().y, next.y, 0.01f) << tag;
    }
}

TEST_F(ButtonsTest, FiveStepModeHasResetAloneBesideBackOrAtTheOrigin) {
    menu->removeChildByTag(TracingLayer::kMenuBackButton);  // the menu's own Back
    model->setTraStepByStepMode(true);
    EXPECT_EQ(button(TracingLayer::kTagNextButton), nullptr);
    EXPECT_EQ(button(TracingLayer::kTagOptionsButton), nullptr);
    ASSERT_NE(button(TracingLayer::kTagResetButton), nullptr);
    EXPECT_EQ(layer->positionToShowButton(TracingLayer::kTagResetButton), CVDevice::shared()->getOrigin());

    engine::Node* back = engine::Node::create();
    back->setContentSize(engine::Size(60, 60));
    menu->addChild(back, 1, TracingLayer::kMenuBackButton);
    menu->backPosition = engine::Vec2(40, 700);
    const float w = button(TracingLayer::kTagResetButton)->getContentSize().width;
    const engine::Vec2 at = layer->positionToShowButton(TracingLayer::kTagResetButton);
    EXPECT_NEAR(at.x, 40 + p() / 2 + g() * w / 2 + g() * 60 / 2, 0.01f);
    EXPECT_NEAR(at.y, 700, 0.01f);
}

// Until the parents' area registers the popup, nothing opens and one line is logged.
TEST_F(ButtonsTest, TheOptionsPopupOpensOnlyThroughThePanelSeam) {
    PanelFactory::setMaker(PanelKind::TracingOptions, {});
    engine::LogCapture log;
    layer->doOptionsPopup();
    EXPECT_EQ(menu->getChildByTag(TracingLayer::kTagOptionsPopup), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ButtonsTest, ButtonsComeBackAShortWhileAfterThePopupCloses) {
    layer->updateButtons();
    layer->willbeActivated();
    layer->enableAllLayoutButtons(false);
    layer->dismissByViewNode(nullptr);
    director()->step(0.04);
    EXPECT_FALSE(button(TracingLayer::kTagNextButton)->isEnabled());
    director()->step(0.02);
    for (int tag : {TracingLayer::kTagResetButton, TracingLayer::kTagOptionsButton, TracingLayer::kTagNextButton}) {
        EXPECT_TRUE(button(tag)->isEnabled()) << tag;
    }
}

TEST_F(ButtonsTest, TheLetterIsNotSaidWhileThePopupIsOpen) {
    layer->sayLetter();
    ASSERT_EQ(menu->said, std::vector<std::string>{"l"});
    menu->addChild(engine::Node::create(), 6000, TracingLayer::kTagOptionsPopup);
    layer->sayLetter();
    EXPECT_EQ(menu->said.size(), 1u);
}

TEST_F(ButtonsTest, TheWordIsSpokenAsTheWordsMenuSpeaksItButNotUnderThePopup) {
    openMenu(PX_ViewType_Words);
    startWord("gfa");
    CVAudioRecordHelper::shared()->updateContext("", "");
    menu->addChild(engine::Node::create(), 6000, TracingLayer::kTagOptionsPopup);
    layer->sayLetter();
    EXPECT_EQ(CVAudioRecordHelper::shared()->getWord(), "");
    menu->removeChildByTag(TracingLayer::kTagOptionsPopup);
    layer->sayLetter();
    EXPECT_EQ(CVAudioRecordHelper::shared()->getWord(), "gfa");
    EXPECT_TRUE(menu->said.empty());
}

TEST_F(ButtonsTest, NextStopsThePendingSuccessAndMovesOn) {
    layer->doNext();
    EXPECT_EQ(menu->nexts, 1);
    EXPECT_EQ(menu->pulseStops, 1);
}

TEST_F(ButtonsTest, ASingleLetterNeverChoosesTheEndOfLetterSound) {
    startLetter("l");
    model->setLayerStopOnEndPoints(true);
    EXPECT_FALSE(layer->shouldPlayEndOfLetterSound());
}

// A finger put down on the current stroke's start traces, even under a button;
// elsewhere the button still takes its touch.
TEST_F(ButtonsTest, AButtonOverTheStrokeStartLetsTheFingerTrace) {
    activate();
    engine::ui::Widget* next = button(TracingLayer::kTagNextButton);
    ASSERT_TRUE(next->isEnabled());
    const engine::Vec2 place = next->getPosition();
    const engine::Vec2 start = layer->getCurrentPath()->userTracingPoints().front();
    next->setPosition(start);
    down(start);
    EXPECT_TRUE(layer->isTracing());
    up(start);
    EXPECT_EQ(menu->nexts, 0);
    EXPECT_TRUE(next->isEnabled());

    next->setPosition(place);
    down(place);
    up(place);
    EXPECT_EQ(menu->nexts, 1);
}

// A stroke that starts and ends under a button of the layer or of the menu
// ("o" ends where it starts): tracing it presses none of them.
TEST_F(ButtonsTest, ATracingTouchPressesNoButtonOfTheLayerOrOfTheMenu) {
    for (int tag : {TracingLayer::kTagResetButton, TracingLayer::kTagOptionsButton, TracingLayer::kTagNextButton,
                    AbstractTracingMenuView::kTagBackButton}) {
        startLetter("o");
        engine::Node* owner = tag == AbstractTracingMenuView::kTagBackButton ? static_cast<engine::Node*>(menu)
                                                                             : static_cast<engine::Node*>(layer);
        auto* widget = dynamic_cast<engine::ui::Widget*>(owner->getChildByTag(tag));
        ASSERT_NE(widget, nullptr) << tag;
        ASSERT_TRUE(widget->isEnabled()) << tag;
        int presses = 0;
        widget->addTouchEventListener([&](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) ++presses;
        });
        const std::vector<engine::Vec2> points = layer->getCurrentPath()->userTracingPoints();
        widget->setPosition(widget->getParent()->convertToNodeSpace(points.front()));
        const std::vector<engine::Vec2> finger = childFinger(points);
        down(finger.front());
        EXPECT_TRUE(layer->isTracing()) << tag;
        for (const engine::Vec2& f : finger) move(f);
        up(finger.back());
        EXPECT_EQ(presses, 0) << tag;
        EXPECT_TRUE(layer->isSuccessState()) << tag;
        EXPECT_TRUE(widget->isEnabled()) << tag;
        layer->willBeInactivated();
    }
}

// A touch that begins on the stroke's start holds every button of the layer
// and of the menu, its item buttons included, until it ends: neither it nor a
// second finger tapping the button over the start presses one. Once the touch
// has ended the button answers a tap again (away from the start, where a
// touch traces).
TEST_F(ButtonsTest, ATracingTouchHoldsEveryButtonUntilItEnds) {
    struct NotingChoice : ButtonMenuDelegate {
        void buttonChoiceDone(int, int) override { ++choices; }
        int choices = 0;
    };
    enum class Kind { LayerButton, MenuItem, MenuButton };
    // The menu's Back last: its tap leaves the menu.
    for (Kind kind : {Kind::LayerButton, Kind::MenuItem, Kind::MenuButton}) {
        openMenu(PX_ViewType_Lower);
        if (kind == Kind::MenuItem) {
            menu->buildItems({"a", "b"});
            run(2.0);  // the built menu prepares the layer again
        }
        startLetter("o");
        const std::vector<engine::Vec2> points = layer->getCurrentPath()->userTracingPoints();
        engine::Node* button = nullptr;
        int presses = 0;
        NotingChoice choice;
        std::function<bool()> enabled;
        if (kind == Kind::MenuItem) {
            const std::vector<ButtonMenu*>& items = menu->getButtons();
            const auto built = std::find_if(items.begin(), items.end(), [](ButtonMenu* b) { return b; });
            ASSERT_NE(built, items.end()) << "the menu has no item button";
            ButtonMenu* item = *built;
            item->setVisible(true);
            item->setEnabled(true);
            item->setDelegate(&choice);
            button = item;
            enabled = [item] { return item->getEnabled(); };
        } else {
            engine::Node* owner = kind == Kind::MenuButton ? static_cast<engine::Node*>(menu) : layer;
            auto* widget = dynamic_cast<engine::ui::Widget*>(owner->getChildByTag(
                kind == Kind::MenuButton ? AbstractTracingMenuView::kTagBackButton : TracingLayer::kTagNextButton));
            ASSERT_NE(widget, nullptr);
            widget->addTouchEventListener([&presses](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                if (type == engine::ui::Widget::TouchEventType::ENDED) ++presses;
            });
            button = widget;
            enabled = [widget] { return widget->isEnabled(); };
        }
        ASSERT_TRUE(enabled());
        const engine::Vec2 start = points.front();
        button->setPosition(button->getParent()->convertToNodeSpace(start));
        const auto pressed = [&] { return presses + choice.choices; };
        // Two thirds of the way round, then lifted.
        const std::vector<engine::Vec2> finger =
            childFinger({points.begin(), points.begin() + static_cast<long>(points.size() * 2 / 3)});
        down(finger.front());
        ASSERT_TRUE(layer->isTracing());
        EXPECT_FALSE(enabled()) << "held";
        for (size_t i = 0; i < finger.size(); ++i) {
            move(finger[i]);
            if (i == finger.size() / 2) {
                // A second finger taps the button.
                dispatcher()->handleTouchesBegin({2}, {start.x}, {start.y});
                dispatcher()->handleTouchesEnd({2}, {start.x}, {start.y});
                EXPECT_FALSE(enabled()) << "held while the first finger traces";
            }
        }
        EXPECT_TRUE(layer->isTracing());
        up(finger.back());
        EXPECT_EQ(pressed(), 0);
        EXPECT_TRUE(enabled()) << "given back";
        const engine::Vec2 away(start.x + 300, 100);
        button->setPosition(button->getParent()->convertToNodeSpace(away));
        down(away);
        up(away);
        EXPECT_EQ(pressed(), 1) << "the button answers again";
        if (kind == Kind::MenuItem) static_cast<ButtonMenu*>(button)->setDelegate(menu);
        if (kind != Kind::MenuButton) layer->willBeInactivated();
    }
}

// With stops, after a lift in the middle the stroke's own start restarts it:
// a touch there traces too, and holds the button over it.
TEST_F(ButtonsTest, ARestartOnTheStrokesStartHoldsTheButtonOverIt) {
    model->setLayerUserTracingMode(1);
    startLetter("l");
    const std::vector<engine::Vec2> points = layer->getCurrentPath()->userTracingPoints();
    const std::vector<engine::Vec2> half =
        childFinger({points.begin(), points.begin() + static_cast<long>(points.size() / 2)});
    down(half.front());
    for (const engine::Vec2& f : half) move(f);
    up(half.back());
    ASSERT_GT(layer->getCurrentPath()->getCurrentIndex(), 10);
    ASSERT_TRUE(layer->getCurrentPath()->isOnRestartPoint(points.front()));
    engine::ui::Widget* next = button(TracingLayer::kTagNextButton);
    ASSERT_TRUE(next->isEnabled());
    next->setPosition(points.front());
    down(points.front());
    EXPECT_TRUE(layer->isTracing());
    EXPECT_FALSE(next->isEnabled()) << "held";
    up(points.front());
    EXPECT_EQ(menu->nexts, 0);
    EXPECT_TRUE(next->isEnabled());
}

// The options popup lies over the layer and takes its touches: a tap on one
// of its buttons presses it, also where the stroke's start lies under it.
TEST_F(ButtonsTest, APopupButtonOverTheStrokeStartAnswersItsTap) {
    startLetter("l");
    const engine::Vec2 start = layer->getCurrentPath()->userTracingPoints().front();
    engine::Node* popup = engine::Node::create();
    menu->addChild(popup, 6000, TracingLayer::kTagOptionsPopup);
    CVButton* row = CVButton::createWithImageAlone("ui/tracing-next-button.png", engine::Size::ZERO);
    ASSERT_NE(row, nullptr);
    popup->addChild(row);
    row->setPosition(start);
    int presses = 0;
    row->addTouchEventListener([&presses](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) ++presses;
    });
    down(start);
    EXPECT_TRUE(row->isEnabled());
    up(start);
    EXPECT_EQ(presses, 1);
}

// The layer hides and disables its buttons when it is inactivated; a finger
// still down from a tracing touch does not bring them back when it lifts.
TEST_F(ButtonsTest, ButtonsTheLayerDisablesWhileHeldStayDisabled) {
    startLetter("l");
    const engine::Vec2 start = layer->getCurrentPath()->userTracingPoints().front();
    down(start);
    ASSERT_TRUE(layer->isTracing());
    ASSERT_FALSE(button(TracingLayer::kTagNextButton)->isEnabled()) << "held";
    layer->willBeInactivated();
    up(start);
    for (int tag : {TracingLayer::kTagResetButton, TracingLayer::kTagOptionsButton, TracingLayer::kTagNextButton}) {
        EXPECT_FALSE(button(tag)->isEnabled()) << tag;
    }
}
