/*
 * Drives the alert panels through taps and simulated time and checks their layout, their texts and
 * the outcome they report. AlertTest shows an alert with a recording delegate attached, lets time
 * pass, and then finds the alert's parts by tag in its content sprite. StretchedTest adds a market
 * list and an icon picture to the resources, which the message for very stretched screens needs.
 * Time moves only through advance, so a closing alert is checked after a further advance.
 */
#include "PanelFixture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "toolkit/CVAlertNode.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVParentNode.h"
#include "toolkit/CVTooStretchedMessage.h"

namespace {

using engine::Size;
using engine::Vec2;

// Reads the outcome while the alert is still there, as the app's screens do.
struct OutcomeDelegate : CVViewNodeDelegate {
    // Counts every dismissal, but writes success only for a CVYesNoNode; after any other panel it
    // keeps its former value.
    void dismissByViewNode(engine::Node* node) override {
        ++calls;
        if (auto* alert = dynamic_cast<CVYesNoNode*>(node)) success = alert->hasSuccess();
    }
    int calls = 0;
    bool success = false;
};

class AlertTest : public PanelTest {
protected:
    template <class T>
    T* show(T* alert) {
        alert->delegate = &outcome;
        scene->addChild(alert, 200);
        // Lets the alert's entry run before a test taps on it.
        advance(0.3);
        return alert;
    }
    static engine::Node* child(CVNode* alert, int tag) { return alert->findContentSprite()->getChildByTag(tag); }
    // Passes the parental gate as a parent would, entering the answer digit by digit: 42 is given
    // as 4, then 2. The ASSERT leaves only this helper, not the calling test, so callers check the
    // result themselves.
    static void answerGate(CVNode* panel) {
        auto* gate = dynamic_cast<CVParentNode*>(child(panel, CVNode::kParentalGateTag));
        ASSERT_NE(gate, nullptr);
        for (char c : std::to_string(gate->getAnswer())) gate->didAddFigure(c - '0');
    }
    OutcomeDelegate outcome;
};

TEST_F(AlertTest, TabletAlertPlacesItsButtonAndMessage) {
    setFrame(1024, 768, true);
    CVAlertNode* alert = show(CVAlertNode::create("Title", "OK", "Something happened", false));
    EXPECT_EQ(alert->getPanelSize(), Size(600, 400));
    engine::Node* button = child(alert, CVNode::kDismissStringButtonTag);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPosition(), Vec2(300, 100 + 24));
    engine::Label* message = alert->getMessageLabel();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), "Something happened");
    EXPECT_VEC_NEAR(message->getPosition(), Vec2(300, 240));
    EXPECT_EQ(message->getTextColor(), engine::Color4B(0, 0, 0, 255));

    alert->loadSelf();  // redrawn without duplicates
    size_t labels = 0, buttons = 0;
    for (engine::Node* node : alert->findContentSprite()->getChildren()) {
        // Each comparison adds 1 when the tag matches and 0 otherwise, so a part left over from
        // the first drawing would make the count 2.
        labels += node->getTag() == CVAlertNode::kMessageLabelTag;
        buttons += node->getTag() == CVNode::kDismissStringButtonTag;
    }
    EXPECT_EQ(labels, 1u);
    EXPECT_EQ(buttons, 1u);

    // Looked up again, because the pointer taken before loadSelf may belong to the button that was
    // replaced.
    tapCentre(child(alert, CVNode::kDismissStringButtonTag));  // the redrawn button
    advance(0.3);
    EXPECT_EQ(outcome.calls, 1);
}

TEST_F(AlertTest, YesNoReportsWhichButtonClosedIt) {
    CVYesNoNode* yesNo = show(CVYesNoNode::create("Delete?", "No", "Yes", "Sure?", false));
    auto* yes = dynamic_cast<CVButton*>(child(yesNo, CVYesNoNode::kYesButtonTag));
    ASSERT_NE(yes, nullptr);
    // The buttons sit at a quarter and three quarters of the content's width: a width of 600 puts
    // no at 150 and yes at 450.
    const float c = yesNo->findContentSprite()->getContentSize().width;
    EXPECT_FLOAT_EQ(yes->getPositionX(), 3 * c / 4);
    EXPECT_FLOAT_EQ(child(yesNo, CVNode::kDismissStringButtonTag)->getPositionX(), c / 4);
    tapCentre(yes);
    advance(0.3);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.success);

    // Starts the count and the answer afresh, so that the next checks speak of the next alert
    // alone. Without it the earlier yes would still be in success.
    outcome = {};
    CVYesNoNode* crossed = show(CVYesNoNode::create("Delete?", "No", "Yes", "Sure?", false));
    tapCentre(crossed->getDismissCrossButton());
    advance(0.3);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.success);

    // The first way out counts: a yes while the alert slides out after a no changes nothing.
    outcome = {};
    CVYesNoNode* late = show(CVYesNoNode::create("Delete?", "No", "Yes", "Sure?", false));
    tapCentre(child(late, CVNode::kDismissStringButtonTag));
    // Called directly, with no time passing after the tap on no, so it arrives while the alert is
    // still closing.
    late->hitYes();
    advance(0.3);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.success);
}

TEST_F(AlertTest, RateAlertShowsItsQuestionOnlyAfterTheGate) {
    CVRateAlert* rate = show(CVRateAlert::create());
    // Until the gate is answered, the panel has its own title and neither the question nor the yes
    // button exists.
    EXPECT_TRUE(rate->isInParentCheckin());
    EXPECT_EQ(rate->getMessageLabel(), nullptr);
    EXPECT_EQ(child(rate, CVYesNoNode::kYesButtonTag), nullptr);
    EXPECT_EQ(rate->getTitleLabel("")->getString(), "Parents Only");

    answerGate(rate);
    // The same panel object goes on after the gate, so its parts are fetched anew rather than kept
    // from before.
    ASSERT_NE(rate->getMessageLabel(), nullptr);
    EXPECT_EQ(rate->getMessageLabel()->getString(),
              "You like this app?\nRate it for other parents and teachers to find out about its benefits!");
    EXPECT_NE(child(rate, CVYesNoNode::kYesButtonTag), nullptr);
    EXPECT_EQ(rate->getTitleLabel("")->getString(), "Rate the App");

    CVRateAlert* closedAtGate = show(CVRateAlert::create());
    closedAtGate->dismiss();
    advance(0.3);
    EXPECT_FALSE(outcome.success);
}

class StretchedTest : public AlertTest {
protected:
    void SetUp() override {
        AlertTest::SetUp();
        // The other app comes first in the list, so a lookup that simply took the first entry
        // would not find this app's icon.
        writeResource("base/market/market.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>Applications</key><array>
<dict><key>Bundle</key><string>org.vexa.other</string><key>Short</key><string>otherapp</string></dict>
<dict><key>Bundle</key><string>org.vexa.cursivefree</string><key>Short</key><string>cursive</string></dict>
</array></dict></plist>)");
        writePicture("base/market/cursive.png", 300, 600);
    }
};

TEST_F(StretchedTest, TheIconIsThisAppsAndScaledToTwoInchesInPortrait) {
    EXPECT_EQ(CVTooStretchedMessage::iconPicture(), "market/cursive.png");
    setFrame(400, 1600, true);  // visible 192 x 768, 48 units an inch
    CVTooStretchedMessage* message = CVTooStretchedMessage::create();
    scene->addChild(message);
    EXPECT_EQ(message->getRootNode()->getChildByTag(CVNode::kTitleSpriteTag), nullptr);
    engine::Node* content = message->findContentSprite();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getContentSize(), device()->getWinSize());
    auto* icon = dynamic_cast<engine::Sprite*>(content->getChildByTag(CVTooStretchedMessage::kIconTag));
    ASSERT_NE(icon, nullptr);
    // The picture is 600 high and two inches are 96 units, so the scale is 0.16 and the icon is 48
    // wide.
    EXPECT_NEAR(icon->getScale() * 600, 96, 0.01);
    EXPECT_NEAR(icon->getPositionX(), 96, 0.01);  // centred
    // The icon's centre lies half its height, 48, below its top edge, which is 72 below the top of
    // the screen: 768 - 72 - 48 = 648.
    EXPECT_NEAR(icon->getPositionY(), 768 - 72 - 48, 0.01);
    EXPECT_NE(content->getChildByTag(CVTooStretchedMessage::kMessageLabelTag), nullptr);
}

TEST_F(StretchedTest, AVeryNarrowPortraitStripShowsTheIconOnly) {
    setFrame(100, 1600, true);  // visible 48 x 768
    CVTooStretchedMessage* message = CVTooStretchedMessage::create();
    // The content is there right after create; the message need not be in the scene for this.
    engine::Node* content = message->findContentSprite();
    EXPECT_NE(content->getChildByTag(CVTooStretchedMessage::kIconTag), nullptr);
    EXPECT_EQ(content->getChildByTag(CVTooStretchedMessage::kMessageLabelTag), nullptr);
    // With no cross to tap, this message offers no way to close it.
    EXPECT_EQ(message->getDismissCrossButton(), nullptr);
}

}  // namespace
