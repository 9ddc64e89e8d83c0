/*
 * Two panels built on the titled panel base. Both lay themselves out during init and leave the
 * rest to onCVEnter. The first waits for the parental gate's answer, records the success and
 * closes; the second places a single message label in the content area, at once without a gate or
 * after the answer with one.
 */
#include "toolkit/CVMessagePanels.h"

#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"

// --- CVAlertParentNode ---------------------------------------------------------------

CVAlertParentNode* CVAlertParentNode::createAlertParent() {
    return engine::createWith<CVAlertParentNode>([](CVAlertParentNode* panel) { return panel->initAlertParent(); });
}

bool CVAlertParentNode::initAlertParent() {
    if (!initWithTitleAndDismissString("", "", true)) return false;
    prepareLayoutWithSize(CVDevice::shared()->getAlertSize());
    return true;
}

// Without a requested gate, entering does nothing, so the panel cannot count as answered just
// because it was laid out.
void CVAlertParentNode::onCVEnter() {
    // An answer typed while the panel slides out after its cross does not count.
    if (!_gateRequested || isHiding()) return;
    // Set before dismiss, so whatever runs during the closing already reads hasSuccess as true.
    _success = true;
    dismiss();
}

void CVAlertParentNode::loadSelf() {
    engine::Scale9Sprite* content = getContentSprite(false);
    // getContentSprite returns either the sprite already under the root or a new one without a
    // parent; the parent check keeps an attached sprite from being added twice.
    if (content && !content->getParent()) getRootNode()->addChild(content, 1, kContentSpriteTag);
}

// --- CVMessageFullView ---------------------------------------------------------------

CVMessageFullView* CVMessageFullView::create(const std::string& message, bool gate) {
    return engine::createWith<CVMessageFullView>(
        [&](CVMessageFullView* view) { return view->initMessageView(message, gate); });
}

bool CVMessageFullView::initMessageView(const std::string& message, bool gate) {
    if (!initWithTitleAndDismissString("", "", gate)) return false;
    prepareLayoutWithSize(CVDevice::shared()->getWinSize());
    _message = message;
    // The message has to be stored first, because loadSelf reads it. With a gate the label waits
    // for onCVEnter, which in turn skips ungated panels so the work is not done twice.
    if (!gate) loadSelf();
    return true;
}

void CVMessageFullView::onCVEnter() {
    if (_gateRequested) loadSelf();
}

void CVMessageFullView::loadSelf() {
    engine::Scale9Sprite* content = findContentSprite();
    if (!content) return;
    // The cross sits in the title bar, not in the content, so it is looked up through the root
    // node.
    if (engine::Node* root = getChildByTag(kRootNodeTag)) {
        CVHelp::removeByTag(root->getChildByTag(kTitleSpriteTag), kDismissCrossTag);
    }
    // Removing the previous label lets loadSelf run again without stacking two messages.
    content->removeChildByTag(kMessageLabelTag, true);
    engine::Label* label =
        engine::Label::createWithSystemFont(_message, "Arial", CVDevice::shared()->getFontSize());
    if (!label) return;
    label->setTextColor(engine::Color4B(0, 0, 0, 255));
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Padding is taken off both sides: a content 600 wide with a padding of 20 wraps the text at
    // 560.
    label->setMaxLineWidth(content->getContentSize().width - 2 * _padding);
    label->setPosition(_panelSize.width / 2, 0.6f * _panelSize.height);
    content->addChild(label, 2, kMessageLabelTag);
}
