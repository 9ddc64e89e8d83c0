/*
 * Runs toasts, help and message bubbles and gate panels under a clock the tests move by hand, and
 * checks what is drawn, where it sits and who hears about the closing. A toast usually goes
 * through show(), which sets the delegate, adds it to the scene, starts selfShow() and lets half a
 * second pass. The test then taps or calls a method directly and advances the clock again before
 * reading the result. Children are found by tag, so what a test sees depends on the last drawing
 * and on how much time has passed.
 */
#include "PanelFixture.h"
#include "engine/base/LogCapture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/Button.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVHelpNode.h"
#include "toolkit/CVMessageNode.h"
#include "toolkit/CVMessagePanels.h"
#include "toolkit/CVParentNode.h"
#include "toolkit/CVPolicyNode.h"
#include "toolkit/CVToastNode.h"
#include "toolkit/CVVisitNode.h"

namespace {

using engine::Size;
using engine::Vec2;

// A plain toast with fixed settings. The 0.5 comes back as the content ratio once the gate is
// gone, and the 0.7 as the size fraction on a tablet, so the numbers expected below trace back to
// this init call.
class TestToast : public CVToastNode {
public:
    static TestToast* create(bool gate, bool internet) {
        return engine::createWith<TestToast>([&](TestToast* t) {
            if (!t->initCVToastNode(0.5f, 0.7f, gate, internet, "Title", "cvui/cv-vuikit-rounded9top.png",
                                    "cvui/cv-vuikit-rounded9bot.png", CV_MAIN_UI_COLOR, engine::Color3B::WHITE,
                                    CVBT_HIT_BACK_COLOR)) {
                return false;
            }
            // Drawing here lets a test read ratios and children without adding the toast to a
            // scene. Frame size and online state therefore have to be set before create() is
            // called.
            t->resetDraw();
            return true;
        });
    }
    // Counts calls instead of drawing content, so a test can tell that content was asked for once
    // and not before the gate had gone.
    void onCVEnter() override { ++entered; }
    int entered = 0;
};

class ToastTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // Held as a member so the capture spans the whole test body; TearDown drops it before the
        // base fixture is taken down.
        quiet = std::make_unique<engine::LogCapture>();  // no bitmap font here: labels fall back
    }
    void TearDown() override {
        quiet.reset();
        PanelTest::TearDown();
    }
    // Returns the type it was given, so callers keep access to members of TestToast or
    // CVPolicyNode. The delegate is set before selfShow(), and the half second brings the toast to
    // its resting place at position zero.
    template <class T>
    T* show(T* toast) {
        toast->delegate = &listener;
        scene->addChild(toast, 6000);
        toast->selfShow();
        advance(0.5);
        return toast;
    }
    static std::string titleOf(CVToastNode* toast) {
        auto* label = dynamic_cast<engine::Label*>(toast->getContainer()->getChildByTag(CVToastNode::kTitleLabelTag));
        return label ? label->getString() : "<none>";
    }
    // Null when there is no child with the gate tag, since dynamic_cast passes a null pointer
    // through.
    static CVParentNode* gateOf(CVToastNode* toast) {
        return dynamic_cast<CVParentNode*>(toast->getContainer()->getChildByTag(CVToastNode::kGateTag));
    }
    // The close button hangs on the front layer, not in the container. The inner button is
    // returned because that is the node to tap.
    static engine::Node* closeButton(CVToastNode* toast) {
        auto* close = dynamic_cast<CVComplexButton*>(toast->getFrontLayer()->getChildByTag(CVToastNode::kCloseButtonTag));
        return close ? close->getButton() : nullptr;
    }
    RecordingViewDelegate listener;
    std::unique_ptr<engine::LogCapture> quiet;
};

// The toast asks for both a gate and internet. Offline, the notice wins: its title is shown and no
// gate is built.
TEST_F(ToastTest, OfflineNoticeReplacesGateAndContentAndItsCloseButtonCloses) {
    setOnline(false);
    TestToast* toast = show(TestToast::create(true, true));
    EXPECT_EQ(titleOf(toast), "Internet required");
    EXPECT_EQ(gateOf(toast), nullptr);
    CVButton* close = nullptr;
    // The notice's button is looked up by type rather than by tag; with several buttons the last
    // one in the list would be taken.
    for (engine::Node* node : toast->getContainer()->getChildren()) {
        if (auto* button = dynamic_cast<CVButton*>(node)) close = button;
    }
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getLabel()->getString(), "Close");
    tapCentre(close);
    // The delegate hears of the closing at the tap itself, while the toast leaves the scene only
    // after the clock has moved on.
    EXPECT_EQ(listener.dismissed.size(), 1u);
    advance(0.5);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// A frame of 1280 x 720 has a ratio of about 1.78 and gives the gate 0.8 of the height; 1280 x
// 1024 has 1.25 and gives 0.7.
TEST_F(ToastTest, GateRatioDependsOnTheScreenShapeAndContentComesAfterTheGate) {
    setFrame(1280, 720);  // visible 1024 x 576
    TestToast* wide = show(TestToast::create(true, false));
    EXPECT_FLOAT_EQ(wide->getContentRatio(), 0.8f);
    CVParentNode* gate = gateOf(wide);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(titleOf(wide), "Parents Only");
    EXPECT_EQ(gate->getContentSize(), Size(wide->getInnerSize().width, wide->getInnerSize().height * 0.8f));
    // Types the answer one digit at a time from the left: 42 would become didAddFigure(4), then
    // didAddFigure(2).
    for (char c : std::to_string(gate->getAnswer())) gate->didAddFigure(c - '0');
    EXPECT_EQ(wide->entered, 0);  // the gate fades first
    advance(0.4);
    EXPECT_EQ(wide->entered, 1);
    EXPECT_EQ(gateOf(wide), nullptr);
    EXPECT_FLOAT_EQ(wide->getContentRatio(), 0.8f);  // until the next drawing
    // Drawing again after a right answer brings no second gate, so the toast remembers the
    // success, and the ratio falls back to the 0.5 given at init.
    wide->resetDraw();
    EXPECT_FLOAT_EQ(wide->getContentRatio(), 0.5f);
    EXPECT_EQ(gateOf(wide), nullptr);

    setFrame(1280, 1024);  // 5:4, below the 1.3 ratio
    // Never added to the scene: the ratio is already settled by the drawing inside create().
    TestToast* square = TestToast::create(true, false);
    EXPECT_FLOAT_EQ(square->getContentRatio(), 0.7f);
}

TEST_F(ToastTest, PhonesUseAtLeastEightySixPercentOfTheWindow) {
    TestToast* phone = TestToast::create(false, false);
    EXPECT_FLOAT_EQ(phone->getEffectiveSizeFraction(), 0.86f);
    // The 0.7 asked for is raised to 0.86, leaving 0.14 of the shorter side: 768 * 0.14 = 107.52.
    // The same margin comes off both dimensions, giving 916.48 x 660.48, so the border is equally
    // wide all round rather than proportional.
    const float margin = 768 * 0.14f;
    EXPECT_NEAR(phone->getInnerSize().width, 1024 - margin, 0.01);
    EXPECT_NEAR(phone->getInnerSize().height, 768 - margin, 0.01);
    engine::Node* close = phone->getFrontLayer()->getChildByTag(CVToastNode::kCloseButtonTag);
    EXPECT_FLOAT_EQ(close->getScale(), 0.8f);
    // The close button is centred on the middle of the panel's top edge.
    EXPECT_VEC_NEAR(close->getPosition(), Vec2(phone->getInnerSize().width / 2, phone->getInnerSize().height));

    // The third argument makes the device a tablet: the requested 0.7 is kept as it is and the
    // close button has full scale.
    setFrame(1024, 768, true);
    TestToast* tablet = TestToast::create(false, false);
    EXPECT_FLOAT_EQ(tablet->getEffectiveSizeFraction(), 0.7f);
    EXPECT_FLOAT_EQ(tablet->getFrontLayer()->getChildByTag(CVToastNode::kCloseButtonTag)->getScale(), 1.0f);
}

TEST_F(ToastTest, ResetTitleWithTheShownTextDoesNothing) {
    TestToast* toast = show(TestToast::create(false, false));
    engine::Node* label = toast->getContainer()->getChildByTag(CVToastNode::kTitleLabelTag);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(titleOf(toast), "Title");
    toast->resetTitle("Title");
    advance(0.5);
    // The node pointer is compared because the text alone could not tell an untouched label from a
    // redrawn one.
    EXPECT_EQ(toast->getContainer()->getChildByTag(CVToastNode::kTitleLabelTag), label);
    toast->resetTitle("");  // faded out and drawn again with the same text
    advance(0.8);
    engine::Node* again = toast->getContainer()->getChildByTag(CVToastNode::kTitleLabelTag);
    EXPECT_NE(again, label);
    EXPECT_EQ(titleOf(toast), "Title");
    // Full opacity shows that the new label's fade-in is over after the 0.8 seconds.
    EXPECT_EQ(again->getOpacity(), 255);
}

// The screen node at z-order 0 lies under the toast at 6000, so its listener would count any touch
// the toast let through.
TEST_F(ToastTest, SwallowsTouchesAndLeavesOnceWithOrWithoutDelegate) {
    int below = 0;
    auto* listenerBelow = engine::EventListenerTouchOneByOne::create();
    // The increment makes the result true, so the listener would also claim the touch it counted.
    listenerBelow->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++below > 0; };
    engine::Node* screen = engine::Node::create();
    scene->addChild(screen, 0);
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listenerBelow, screen);

    TestToast* toast = show(TestToast::create(false, false));
    toast->retain();  // kept to look at once it has left
    EXPECT_VEC_NEAR(toast->getPosition(), Vec2::ZERO);
    // A point near the window's corner, to show that the toast takes touches there too and not
    // just on its buttons.
    tap(Vec2(10, 10));
    EXPECT_EQ(below, 0);
    tapCentre(closeButton(toast));
    // A second dismissal while the first is still running must not reach the delegate again, hence
    // the count of one.
    toast->onDismissNode();
    EXPECT_EQ(listener.dismissed.size(), 1u);
    advance(0.5);
    EXPECT_EQ(toast->getParent(), nullptr);
    // Balances the retain() above, which kept the node valid after the scene had dropped it.
    toast->release();

    TestToast* alone = TestToast::create(false, false);
    scene->addChild(alone);
    alone->onDismissNode();  // nobody listens: it leaves anyway
    advance(0.5);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only the screen
}

TEST_F(ToastTest, PolicyToastOkGrowsWhilePressedAndCloses) {
    CVPolicyNode* policy = show(CVPolicyNode::createWithTitle(0.8f, "Privacy", "We keep nothing."));
    auto* ok = dynamic_cast<CVComplexButton*>(policy->getContainer()->getChildByTag(CVPolicyNode::kOkButtonTag));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getContentSize(), Size(200, 90));
    engine::Node* label = ok->getButton()->getChildByTag(CVComplexButton::kIconTag);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getScale(), 1.2f);
    // The button's local origin, converted to world space, serves as the touch point. Begin and
    // end are sent separately so the label can be read while pressed.
    const Vec2 centre = ok->convertToWorldSpace(Vec2::ZERO);
    auto* events = director()->getEventDispatcher();
    events->handleTouchesBegin({1}, {centre.x}, {centre.y});
    EXPECT_FLOAT_EQ(label->getScale(), 1.3f);
    events->handleTouchesEnd({1}, {centre.x}, {centre.y});
    EXPECT_FLOAT_EQ(label->getScale(), 1.2f);
    EXPECT_EQ(listener.dismissed.size(), 1u);
    // Closing has begun although the clock has not moved since the release.
    EXPECT_TRUE(policy->isClosing());
}

// The web panel is a child of the policy toast. Dismissing it removes that child alone, so the
// reader returns to the toast.
TEST_F(ToastTest, PolicyLinkOpensThePrivacyPage) {
    CVPolicyNode* policy = show(CVPolicyNode::createWithTitle(0.8f, "Privacy", "We keep nothing."));
    policy->doOpenPolicy();
    auto* web = dynamic_cast<CVViewNode*>(policy->getChildByTag(CVPolicyNode::kWebPanelTag));
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->getOrigin(), Vec2::ZERO);
    EXPECT_EQ(web->getPanelSize(), device()->getModalTableSize());
    web->dismiss();
    advance(0.5);
    EXPECT_EQ(policy->getChildByTag(CVPolicyNode::kWebPanelTag), nullptr);
    EXPECT_FALSE(policy->isClosing());  // the toast stays
}

TEST_F(ToastTest, HelpBubblesPointAtTheirSpot) {
    struct Case {
        Vec2 position, spot;
        int direction;
        bool dot, line;
    };
    // The direction names the side of the bubble on which the spot lies: with the bubble at x 500,
    // a spot at x 100 gives kLeft. A spot at (0, 0) stands for no spot, without dot or line; a
    // spot equal to the position gets a dot but no line.
    const Case cases[] = {
        {{500, 400}, {0, 0}, CVHelpNode::kNone, false, false},
        {{500, 400}, {500, 400}, CVHelpNode::kNone, true, false},
        {{500, 400}, {100, 400}, CVHelpNode::kLeft, true, true},
        {{500, 400}, {900, 400}, CVHelpNode::kRight, true, true},
        {{500, 400}, {500, 700}, CVHelpNode::kAbove, true, true},
        {{500, 400}, {500, 100}, CVHelpNode::kBelow, true, true},
    };
    for (const Case& c : cases) {
        CVHelpNode* help = CVHelpNode::createWithArrow("Tap here", c.position, c.spot);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->getDirection(), c.direction);
        // A bubble stays hidden until showWithDelay() is called.
        EXPECT_FALSE(help->isVisible());
        EXPECT_EQ(help->getChildByTag(CVHelpNode::kDotTag) != nullptr, c.dot) << c.direction;
        EXPECT_EQ(help->getChildByTag(CVHelpNode::kLineTag) != nullptr, c.line) << c.direction;
    }
    // Left of the bubble: the line runs from the spot to the plate's left edge.
    CVHelpNode* left = CVHelpNode::createWithArrow("Tap here", Vec2(500, 400), Vec2(100, 400));
    scene->addChild(left);
    engine::Node* plate = left->getChildByTag(CVHelpNode::kPlateTag);
    engine::Node* line = left->getChildByTag(CVHelpNode::kLineTag);
    // The line is placed by its centre, so half its width is added for the right end, which must
    // meet the plate, and subtracted for the left end, which must sit on the spot at x 100.
    EXPECT_NEAR(line->getPositionX() + line->getContentSize().width / 2,
                plate->getPositionX() - plate->getContentSize().width / 2, 0.01);
    EXPECT_NEAR(line->getPositionX() - line->getContentSize().width / 2, 100, 0.01);

    CVHelpNode* still = CVHelpNode::createWithArrow("Here", Vec2(500, 400), Vec2(500, 400));
    scene->addChild(still);
    still->showWithDelay(0.5);
    EXPECT_TRUE(still->isVisible());
    advance(1.0);
    // One second in, with a delay of 0.5, the text is still fading; at 1.6 seconds it must be
    // opaque.
    EXPECT_LT(still->getChildByTag(CVHelpNode::kTextTag)->getOpacity(), 255);
    advance(0.6);
    EXPECT_EQ(still->getChildByTag(CVHelpNode::kTextTag)->getOpacity(), 255);

    left->showWithDelay(0.2f);
    // The bubble starts two thirds of the window width to the left, about -682.67, and reaches
    // zero within 0.8 seconds, delay included.
    EXPECT_NEAR(left->getPositionX(), -2.0f / 3.0f * 1024, 0.01);
    advance(0.8);
    EXPECT_VEC_NEAR(left->getPosition(), Vec2::ZERO);
}

TEST_F(ToastTest, MessageBubbleSlidesUpToItsPlace) {
    CVMessageNode* message = CVMessageNode::create("Well done", Vec2(512, 300), 30);
    ASSERT_NE(message, nullptr);
    EXPECT_NEAR(message->getChildByTag(CVMessageNode::kPlateTag)->getContentSize().width, 0.8f * 1024, 0.01);
    scene->addChild(message);
    message->showWithDelay(0.1f);
    // The start lies half the window height below: 768 / 2 = 384.
    EXPECT_VEC_NEAR(message->getPosition(), Vec2(0, -384));
    advance(0.8);
    EXPECT_VEC_NEAR(message->getPosition(), Vec2::ZERO);
    message->setString("Again");
    // Moving the label takes the plate along, so text and background stay together.
    message->setPositionLabel(Vec2(10, 20));
    EXPECT_EQ(static_cast<engine::Label*>(message->getChildByTag(CVMessageNode::kTextTag))->getString(), "Again");
    EXPECT_EQ(message->getChildByTag(CVMessageNode::kPlateTag)->getPosition(), Vec2(10, 20));
}

TEST_F(ToastTest, GateOnlyPanelReportsWhetherTheGateWasAnswered) {
    // Reads hasSuccess() at the moment of dismissal and stores it, so the results stand in closing
    // order. The cast holds because only CVAlertParentNode panels are given this delegate.
    struct Outcome : CVViewNodeDelegate {
        void dismissByViewNode(engine::Node* node) override {
            results.push_back(static_cast<CVAlertParentNode*>(node)->hasSuccess());
        }
        std::vector<bool> results;
    } outcome;
    CVAlertParentNode* answered = CVAlertParentNode::createAlertParent();
    answered->delegate = &outcome;
    scene->addChild(answered);
    auto* gate = dynamic_cast<CVParentNode*>(answered->findContentSprite()->getChildByTag(CVNode::kParentalGateTag));
    ASSERT_NE(gate, nullptr);
    for (char c : std::to_string(gate->getAnswer())) gate->didAddFigure(c - '0');
    advance(0.3);

    CVAlertParentNode* crossed = CVAlertParentNode::createAlertParent();
    crossed->delegate = &outcome;
    scene->addChild(crossed);
    advance(0.3);
    tapCentre(crossed->getDismissCrossButton());
    advance(0.3);

    // Answered while it slides out after the cross: still closed without success.
    CVAlertParentNode* late = CVAlertParentNode::createAlertParent();
    late->delegate = &outcome;
    scene->addChild(late);
    advance(0.3);
    auto* lateGate = dynamic_cast<CVParentNode*>(late->findContentSprite()->getChildByTag(CVNode::kParentalGateTag));
    ASSERT_NE(lateGate, nullptr);
    // No time passes between the cross and the digits, so the right answer arrives while the panel
    // is already closing.
    tapCentre(late->getDismissCrossButton());
    for (char c : std::to_string(lateGate->getAnswer())) lateGate->didAddFigure(c - '0');
    advance(0.3);
    // Exactly three entries also proves that the late panel reported once, not once for the cross
    // and again for the answer.
    EXPECT_EQ(outcome.results, (std::vector<bool>{true, false, false}));
}

TEST_F(ToastTest, FullViewShowsItsMessageWithoutCross) {
    CVMessageFullView* view = CVMessageFullView::create("Please wait", false);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getDismissCrossButton(), nullptr);
    auto* label =
        dynamic_cast<engine::Label*>(view->findContentSprite()->getChildByTag(CVMessageFullView::kMessageLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Please wait");

    CVMessageFullView* gated = CVMessageFullView::create("Secret", true);
    EXPECT_EQ(gated->findContentSprite()->getChildByTag(CVMessageFullView::kMessageLabelTag), nullptr);
    // Reports the success directly, without typing digits; the message has to be drawn at once,
    // since the clock is not advanced.
    gated->didParentControlSuccess();
    EXPECT_NE(gated->findContentSprite()->getChildByTag(CVMessageFullView::kMessageLabelTag), nullptr);
}

}  // namespace
