/*
 * Follows view panels through their life: building, the parental gate, sliding in, darkening,
 * touches and leaving. showPanel sets the delegate, adds the panel to the scene and then lays it
 * out, which also starts the slide, so tests on timing count from there. Time moves only through
 * advance, which makes the order of the steps checkable to within a frame or so. The gate delays
 * the building of the content until the right answer is entered, and dismissing tells the delegate
 * first and removes the panel later.
 */
#include "PanelFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Scale9Sprite.h"
#include "platform/CVHelp.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVParentNode.h"

namespace {

using engine::Size;
using engine::Vec2;

// A view panel that counts how often its content is built.
class CountingPanel : public CVViewNode {
public:
    static CountingPanel* create(bool gate) {
        return engine::createWith<CountingPanel>([&](CountingPanel* p) { return p->initWithTitle("Users", gate); });
    }
    // Called when the content is to be built, so the count shows both whether and how often that
    // happened.
    void onCVEnter() override { ++entered; }
    int entered = 0;
};

class PanelLifeTest : public PanelTest {
protected:
    // The delegate is in place before the panel enters the scene, and the layout comes last
    // because it places the panel for its slide.
    CountingPanel* showPanel(bool gate, const Size& size = Size(600, 400)) {
        CountingPanel* panel = CountingPanel::create(gate);
        panel->delegate = &listener;
        scene->addChild(panel, 200);
        panel->prepareLayoutWithSize(size);
        return panel;
    }
    // The gate is a child of the content background, so this gives null both without a gate and
    // before there is any content.
    static CVParentNode* gateOf(CVNode* panel) {
        engine::Node* content = panel->findContentSprite();
        return content ? dynamic_cast<CVParentNode*>(content->getChildByTag(CVNode::kParentalGateTag)) : nullptr;
    }
    // Types the answer digit by digit from the left, so 42 goes in as 4, then 2. The digits are
    // copied before the first one is entered, since the last one removes the gate.
    static void answer(CVParentNode* gate) {
        for (char c : std::to_string(gate->getAnswer())) gate->didAddFigure(c - '0');
    }
    static std::string titleText(CVNode* panel) { return panel->getTitleLabel("")->getString(); }

    RecordingViewDelegate listener;
};

TEST_F(PanelLifeTest, ContentIsBuiltAtOnceWithoutGateAndOnlyAfterTheRightAnswerWithIt) {
    CountingPanel* open = showPanel(false);
    EXPECT_EQ(open->entered, 1);
    EXPECT_EQ(gateOf(open), nullptr);
    EXPECT_EQ(titleText(open), "Users");

    CountingPanel* locked = showPanel(true);
    EXPECT_EQ(locked->entered, 0);
    EXPECT_TRUE(locked->isInParentCheckin());
    CVParentNode* gate = gateOf(locked);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->getLocalZOrder(), CVNode::kGateZOrder);
    // The gate covers the whole content area.
    EXPECT_EQ(gate->getContentSize(), locked->findContentSprite()->getContentSize());
    EXPECT_EQ(titleText(locked), "Parents Only");  // the gate's title; the stored one stays
    EXPECT_EQ(locked->getTitle(), "Users");

    answer(gate);
    EXPECT_EQ(locked->entered, 1);
    EXPECT_FALSE(locked->isInParentCheckin());
    // Looked up anew, because the gate is gone after the right answer and the old pointer must not
    // be followed.
    EXPECT_EQ(gateOf(locked), nullptr);
    EXPECT_EQ(titleText(locked), "Users");
}

TEST_F(PanelLifeTest, SlidesInThenDarkensAndSlidesOutTellingTheDelegateBeforeLeaving) {
    CountingPanel* panel = showPanel(false);
    EXPECT_EQ(panel->getPosition(), Vec2(0, -768));  // hidden below the window
    advance(0.2);
    EXPECT_EQ(panel->getPosition(), Vec2::ZERO);
    // At the end of the slide the background is not yet fully dark; it reaches 190 only within the
    // next 0.05 s.
    EXPECT_LT(backgroundOpacity(panel), 190);
    advance(0.05);
    EXPECT_EQ(backgroundOpacity(panel), 190);

    const double dismissedAt = engine::Clock::now();
    panel->dismiss();
    panel->dismiss();  // a second dismiss changes nothing
    advance(3.0 / 60);  // the 0.02 s fade, a frame late
    EXPECT_EQ(backgroundOpacity(panel), 0);
    advance(2.0 / 60);
    // Five frames, about 0.083 s, have passed since the dismissal, and the delegate has heard
    // nothing yet although the darkening is gone.
    EXPECT_TRUE(listener.dismissed.empty());
    advance(0.07);
    ASSERT_EQ(listener.dismissed.size(), 1u);
    EXPECT_EQ(listener.dismissed[0], panel);
    // The report comes about 0.1 s after the first dismiss; a timer started again by the second
    // call would show up here or in the count.
    EXPECT_NEAR(listener.times[0] - dismissedAt, 0.1, 0.02);
    EXPECT_EQ(panel->getParent(), scene);  // the panel stays 0.1 s more
    // Brings the time since the dismissal to about 0.27 s, past the 0.2 s at which the panel goes.
    advance(0.12);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Runs on long after the panel has left, to catch a late second report.
    advance(0.5);
    EXPECT_EQ(listener.dismissed.size(), 1u);
}

TEST_F(PanelLifeTest, PopupsDarkenLessAndSlideFromTheRightForLayoutKindTwo) {
    CountingPanel* panel = CountingPanel::create(false);
    // Chosen before the layout, which reads it to pick the starting side.
    panel->setLayoutKind(CVViewNode::kLayoutPopupRight);
    scene->addChild(panel);
    panel->prepareLayoutWithSize(Size(300, 300));
    // The panel starts two window widths to the right, 2 * 1024, and at its final height.
    EXPECT_EQ(panel->getPosition(), Vec2(2048, 0));
    advance(0.3);
    EXPECT_EQ(backgroundOpacity(panel), 140);
}

TEST_F(PanelLifeTest, APanelWithoutDelegateStillLeaves) {
    CountingPanel* panel = showPanel(false);
    // Cleared after the panel is shown, so leaving has to cope with having nobody to tell.
    panel->delegate = nullptr;
    advance(0.3);
    panel->forceDismiss();
    advance(0.4);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(PanelLifeTest, EveryTouchIsSwallowedAndOnlyPopupsCloseOnOutsideTouches) {
    int below = 0;
    auto* listenerBelow = engine::EventListenerTouchOneByOne::create();
    // Counts each touch that gets through and also claims it, since the raised count is above 0.
    listenerBelow->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++below > 0; };
    engine::Node* screen = engine::Node::create();
    screen->setContentSize(Size(1024, 768));
    // Lies at order 0, below the panels at 200 and 300, so it hears a touch only if they let it
    // through.
    scene->addChild(screen, 0);
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listenerBelow, screen);

    CountingPanel* modal = showPanel(false);
    advance(0.3);
    tap(Vec2(5, 5));  // outside the modal's panel
    tap(Vec2(512, 384));
    EXPECT_EQ(below, 0);
    EXPECT_FALSE(modal->isHiding());

    CountingPanel* popup = CountingPanel::create(false);
    popup->setDismissOnOutsideTouch(true);
    scene->addChild(popup, 300);
    // Centred in the window, the popup covers x 312 to 712 and y 234 to 534, so (512, 384) is
    // inside and (5, 5) outside.
    popup->prepareLayoutWithSize(Size(400, 300));
    advance(0.3);
    tap(Vec2(512, 384));  // inside
    EXPECT_FALSE(popup->isHiding());
    tap(Vec2(5, 5));
    EXPECT_TRUE(popup->isHiding());
    // The touch that closes the popup is swallowed as well and does not act on what lies beneath.
    EXPECT_EQ(below, 0);
}

TEST_F(PanelLifeTest, LayoutPlacesRootTitleContentCrossAndSeparator) {
    CountingPanel* panel = showPanel(false);
    engine::Node* root = panel->getRootNode();
    EXPECT_EQ(root->getTag(), CVNode::kRootNodeTag);
    // (1024 - 600) / 2 = 212 and (768 - 400) / 2 = 184.
    EXPECT_EQ(root->getPosition(), Vec2(212, 184));  // centred in the window
    engine::Scale9Sprite* title = panel->getTitleSprite();
    EXPECT_EQ(title->getContentSize(), Size(600, 60));
    // The title bar is placed by its centre, 30 below the top edge of 400; the content takes the
    // remaining 340 and stands on the lower edge.
    EXPECT_EQ(title->getPosition(), Vec2(300, 370));
    engine::Scale9Sprite* content = panel->findContentSprite();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getContentSize(), Size(600, 340));
    EXPECT_EQ(content->getPosition(), Vec2(300, 0));
    ASSERT_NE(panel->getDismissCrossButton(), nullptr);
    EXPECT_EQ(panel->getDismissCrossButton()->getPosition(), Vec2(600 - 22, 30));
    EXPECT_NE(content->getChildByTag(CVViewNode::kTopSeparatorTag), nullptr);
    EXPECT_EQ(panel->getPanelRect(), engine::Rect(212, 184, 600, 400));

    // The slide has ended by then, so the cross is tapped at its final place.
    advance(0.3);
    tapCentre(panel->getDismissCrossButton());
    EXPECT_TRUE(panel->isHiding());
}

TEST_F(PanelLifeTest, LongTitlesUseTheSmallerFont) {
    CountingPanel* panel = showPanel(false);
    engine::Label* label = panel->getTitleLabel("");
    panel->setTitle(std::string(30, 'a'));
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 28.0f);
    // The limit of 30 counts letters and not bytes, so an accented letter stored in two bytes does
    // not make the title too long.
    panel->setTitle("\xC3\xA9" + std::string(29, 'a'));  // 30 letters, 31 bytes
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 28.0f);
    panel->setTitle(std::string(31, 'a'));
    // One letter more switches to 0.8 of the normal size, here 22.4, on the same label object.
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 0.8f * 28.0f);
}

TEST_F(PanelLifeTest, DismissStringButtonAndBackDefaults) {
    CountingPanel* panel = showPanel(false);
    const size_t before = scene->getChildrenCount();
    panel->doDismissStringButton(nullptr);
    EXPECT_EQ(scene->getChildrenCount(), before);

    engine::Node* holder = engine::Node::create();
    // The button goes into the node passed in and not into the panel; with null nothing is added.
    panel->doDismissStringButton(holder);
    panel->doDismissStringButton(holder);  // replaced, not doubled
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    auto* button = dynamic_cast<CVButton*>(holder->getChildByTag(CVNode::kDismissStringButtonTag));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(160, 40));

    // The default back leaves the panel open, so a panel that should react to it has to override
    // it.
    panel->back(nullptr, engine::ui::Widget::TouchEventType::ENDED);
    EXPECT_FALSE(panel->isHiding());
}

}  // namespace
