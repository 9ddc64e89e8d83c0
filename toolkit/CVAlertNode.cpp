/*
 * Builds modal alert panels in layers: each init calls the one beneath it, stores its own text and
 * draws straight away only when no gate was asked for. A gated panel stays undrawn until
 * onCVEnter. Drawing goes through loadSelf, which finds its children in the content sprite by tag
 * and replaces them, so it can run more than once. The two-button panel draws the plain panel
 * first and then rearranges it, and records a yes answer before dismissing.
 */
#include "toolkit/CVAlertNode.h"

#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "platform/CVDevice.h"
#include "platform/CVLocalization.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVTouch.h"

namespace {

constexpr const char* kSystemFont = "Arial";

}  // namespace

// --- CVAlertNode ---------------------------------------------------------------------

CVAlertNode* CVAlertNode::create(const std::string& title, const std::string& dismissString,
                                 const std::string& message, bool gate) {
    return engine::createWith<CVAlertNode>(
        [&](CVAlertNode* alert) { return alert->initAlert(title, dismissString, message, gate); });
}

bool CVAlertNode::initAlert(const std::string& title, const std::string& dismissString, const std::string& message,
                            bool gate) {
    if (!initWithTitleAndDismissString(title, dismissString, gate)) return false;
    prepareLayoutWithSize(CVDevice::shared()->getAlertSize());
    _message = message;
    // The qualified call bypasses the CVYesNoNode override, because during initYesNo the yes text
    // has not been stored yet. _message must be set before this, since loadSelf reads it.
    if (!gate) CVAlertNode::loadSelf();
    return true;
}

engine::Label* CVAlertNode::getMessageLabel() const {
    engine::Scale9Sprite* content = findContentSprite();
    return content ? dynamic_cast<engine::Label*>(content->getChildByTag(kMessageLabelTag)) : nullptr;
}

void CVAlertNode::loadSelf() {
    engine::Scale9Sprite* content = findContentSprite();
    if (!content) return;
    const float p = _padding;
    const float w = _panelSize.width;
    const float h = _panelSize.height;
    doDismissStringButton(content);
    // Centres the button across the panel, a quarter of the way up plus the padding: a 400 by 200
    // panel with padding 10 gives (200, 60).
    if (engine::Node* button = content->getChildByTag(kDismissStringButtonTag)) button->setPosition(w / 2, h / 4 + p);

    // Removing the old label first keeps a redraw from stacking a second message on top of it.
    content->removeChildByTag(kMessageLabelTag, true);
    engine::Label* label = engine::Label::createWithSystemFont(_message, kSystemFont, CVDevice::shared()->getFontSize());
    if (!label) return;
    label->setDimensions(content->getContentSize().width - 2 * p, 0);
    label->setTextColor(engine::Color4B(0, 0, 0, 255));
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(w / 2, 0.6f * h);
    content->addChild(label, 2, kMessageLabelTag);
}

void CVAlertNode::onCVEnter() {
    // Draws only the base part even for a CVYesNoNode, whose own onCVEnter follows with the full
    // loadSelf.
    if (_gateRequested) CVAlertNode::loadSelf();
}

// --- CVYesNoNode ---------------------------------------------------------------------

CVYesNoNode* CVYesNoNode::create(const std::string& title, const std::string& noText, const std::string& yesText,
                                 const std::string& message, bool gate) {
    return engine::createWith<CVYesNoNode>(
        [&](CVYesNoNode* alert) { return alert->initYesNo(title, noText, yesText, message, gate); });
}

bool CVYesNoNode::initYesNo(const std::string& title, const std::string& noText, const std::string& yesText,
                            const std::string& message, bool gate) {
    if (!initAlert(title, noText, message, gate)) return false;
    _yesText = yesText;
    // initAlert has already drawn the message and the dismiss button. This second, virtual pass
    // adds the yes button, so _yesText has to be stored first.
    if (!gate) loadSelf();
    return true;
}

void CVYesNoNode::loadSelf() {
    // The base pass must come first: it sets up the dismiss button that is moved from the centre
    // to the left below.
    CVAlertNode::loadSelf();
    engine::Scale9Sprite* content = findContentSprite();
    if (!content) return;
    const float p = _padding;
    const float c = content->getContentSize().width;
    if (engine::Node* no = content->getChildByTag(kDismissStringButtonTag)) {
        // The buttons sit at one and three quarters of the content width: for 400, no is at x 100
        // and yes at 300.
        no->setPosition(c / 4, no->getContentSize().height / 2 + p);
    }
    content->removeChildByTag(kYesButtonTag, true);
    CVButton* yes =
        CVButton::buttonWithTitleAndSize(_yesText, CVDevice::shared()->getAlertButtonSize(), CV_BT_Type_Default);
    if (!yes) return;
    yes->setPosition(3 * c / 4, yes->getContentSize().height / 2 + p);
    cvOnTouchEnded(yes, this, [this] { hitYes(); });
    content->addChild(yes, 2, kYesButtonTag);
}

void CVYesNoNode::onCVEnter() {
    CVAlertNode::onCVEnter();
    if (_gateRequested) loadSelf();
}

void CVYesNoNode::hitYes() {
    // Closed once: a yes after another dismiss does not change the answer.
    if (isHiding()) return;
    // Set before dismiss so that code run by the dismissal already sees hasSuccess return true.
    _success = true;
    dismiss();
}

// --- CVRateAlert ---------------------------------------------------------------------

CVRateAlert* CVRateAlert::create() { return engine::createDefault<CVRateAlert>(); }

bool CVRateAlert::init() {
    const std::string message = CVLocalization::getString("You like this app?", "") + "\n" +
                                CVLocalization::getString(
                                    "Rate it for other parents and teachers to find out about its benefits!", "");
    // The final true requests the gate, so init draws nothing and the panel is filled in
    // onCVEnter.
    return initYesNo(CVLocalization::getString("Rate the App", ""), CVLocalization::getString("Cancel", ""),
                     CVLocalization::getString("Rate the App", ""), message, true);
}
