/*
 * Builds a toast panel with a message, a link and a confirm button, and opens a web panel on
 * request. initPolicy sets up the base toast, stores the message and calls resetDraw, which lets
 * the base redraw and then adds its own children to the container. A touch on the link leads to
 * doOpenPolicy, while the confirm button reports through clicByCVCpButton.
 */
#include "toolkit/CVPolicyNode.h"

#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVTouch.h"
#include "toolkit/CVVisitNode.h"
#include "toolkit/CVWebView.h"

CVPolicyNode* CVPolicyNode::createWithTitle(float sizeFraction, const std::string& title,
                                            const std::string& message) {
    return engine::createWith<CVPolicyNode>(
        [&](CVPolicyNode* policy) { return policy->initPolicy(sizeFraction, title, message); });
}

bool CVPolicyNode::initPolicy(float sizeFraction, const std::string& title, const std::string& message) {
    if (!initCVToastNode(kContentRatio, sizeFraction, false, false, title, "cvui/cv-vuikit-rounded9top.png",
                         "cvui/cv-vuikit-rounded9bot.png", CV_MAIN_UI_COLOR, engine::Color3B::WHITE,
                         CVBT_HIT_BACK_COLOR)) {
        return false;
    }
    // resetDraw builds the label from _message, so the text is stored first.
    _message = message;
    resetDraw();
    CVDevice* device = CVDevice::shared();
    // Places the toast one screen height below the origin, so it starts out of view.
    setPosition(device->getOrigin().x, device->getOrigin().y - device->sizeHeight());
    return true;
}

void CVPolicyNode::resetDraw() {
    // Stops nested redraws: if a call made below led back here, the children would be added twice.
    // Each way out must clear the flag, or later redraws would be skipped.
    if (_redrawGuard) return;
    _redrawGuard = true;
    CVToastNode::resetDraw();
    CVVisitNode* container = getContainer();
    CVDevice* device = CVDevice::shared();
    engine::Label* message = CVHelp::createSysLabel(
        _message + "\n\n" + CVLocalization::getString("For further information, please visit:", ""));
    if (!container || !message) {
        _redrawGuard = false;
        return;
    }
    const engine::Size panel = _panelSize;
    message->setSystemFontSize(0.86f * device->getFontSize());
    message->setVerticalAlignment(engine::TextVAlignment::CENTER);
    message->setMaxLineWidth(panel.width - 60);
    message->setTextColor(engine::Color4B(CV_GRAY_COLOR, 255));
    message->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    // x = 0 is the middle of the panel. With the top centre as anchor the text hangs down from a
    // fixed height, however many lines it has.
    message->setPosition(0, panel.height * _contentRatio - 20);
    container->addChild(message, 2);

    if (CVButton* link = CVButton::buttonWithTitle(CVLocalization::getString("Privacy policy", ""),
                                                   CV_BT_Type_Default)) {
        const engine::Size size = link->getContentSize();
        // Puts the left edge 30 inside the panel. For a panel 600 wide and a link 200 wide, x is
        // 30 - 300 + 100 = -170, so the link runs from -270 to -70.
        link->setPosition(30 - panel.width / 2 + size.width / 2, size.height / 2 + 60);
        cvOnTouchEnded(link, this, [this] { doOpenPolicy(); });
        container->addChild(link, 2);
    }

    CVComplexButton* ok = CVComplexButton::createButton(engine::Size(200, 90), "cvui/cv-vuikit-rounded18.png", "",
                                                        CV_MAIN_UI_COLOR, engine::Color3B::WHITE, true);
    if (ok) {
        ok->delegate = this;
        const engine::Size size = ok->getContentSize();
        ok->setPosition(panel.width / 2 - size.width / 2 - 60, size.height / 2 + 60);
        // The tag is what clicByCVCpButton compares to recognise this button.
        container->addChild(ok, 3, kOkButtonTag);
        if (engine::Label* label = fontLabel(CVLocalization::getString("OK", ""))) {
            label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
            label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            label->setPosition(size.width / 2, size.height / 2 + 5);
            label->setScale(1.2f);
            label->setName("1.2");
            if (engine::ui::Button* button = ok->getButton()) button->addChild(label, 2, CVComplexButton::kIconTag);
        }
    }
    _redrawGuard = false;
}

void CVPolicyNode::clicByCVCpButton(engine::Node* button) {
    if (!button) return;
    if (button->getTag() == kOkButtonTag || button->getTag() == kCloseButtonTag) onDismissNode();
}

void CVPolicyNode::doOpenPolicy() {
    CVWebView* web = CVWebView::create(CVLocalization::getString("Privacy Policy", ""), "", "",
                                       AppMapper::localPolicyUrl());
    if (!web) return;
    web->delegate = this;
    web->setDummyOrigin(engine::Vec2::ZERO);
    web->prepareLayoutWithSize(CVDevice::shared()->getModalTableSize());
    // Removes the panel of an earlier touch, so at most one is attached. If creating the new one
    // fails, the earlier one stays.
    removeChildByTag(kWebPanelTag, true);
    addChild(web, 200, kWebPanelTag);
}
