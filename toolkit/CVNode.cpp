/*
 * Creates the parts of a titled panel on demand and finds them again by tag, so the node tree
 * itself holds most of the state. The root node carries the title bar and the content area, and
 * buttons, label and gate hang below those. Panel size and origin must be set before the root is
 * first asked for. With a gate, doParentalControl covers the content, and didParentControlSuccess
 * clears it and leads to onCVEnter, where subclasses add their content.
 */
#include "toolkit/CVNode.h"

#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVNodeMaker.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVTouch.h"

namespace {

constexpr const char* kClosePicture = "cvui/cv-table-close.png";
constexpr const char* kBackPicture = "cvui/cv-table-header-back.png";
constexpr const char* kBackPressedPicture = "cvui/cv-table-header-back-over.png";

}  // namespace

CVNode::CVNode() : _origin(CVDevice::shared()->getOrigin()) {}

bool CVNode::initCVNode(bool tableMode) {
    if (!engine::Node::init()) return false;
    _tableMode = tableMode;
    return true;
}

// Creates the root on the first call and returns the same node afterwards. Its size and position
// are fixed at that moment; later changes to _panelSize or _origin do not move it.
engine::Node* CVNode::getRootNode() {
    if (engine::Node* root = getChildByTag(kRootNodeTag)) return root;
    engine::Node* root = engine::Node::create();
    root->setContentSize(_panelSize);
    // Centres the panel within this node: with a node 1000 wide, a panel 600 wide and an origin of
    // 0, x is 200. In table mode the root keeps its default position.
    if (!_tableMode) {
        const engine::Size& own = getContentSize();
        root->setPosition(own.width / 2 + _origin.x - _panelSize.width / 2,
                          own.height / 2 + _origin.y - _panelSize.height / 2);
    }
    addChild(root, 1, kRootNodeTag);
    return root;
}

engine::Scale9Sprite* CVNode::getTitleSprite() {
    engine::Node* root = getRootNode();
    if (auto* title = dynamic_cast<engine::Scale9Sprite*>(root->getChildByTag(kTitleSpriteTag))) return title;
    const float height = CVDevice::shared()->getTitleHeight();
    engine::Scale9Sprite* title =
        CVNodeMaker::titleWithImageAndSize(kPanelPicture, engine::Size(_panelSize.width, height));
    if (!title) return nullptr;
    // Half a bar below the top edge: for a panel 800 high and a bar of 80, y is 760.
    title->setPosition(_panelSize.width / 2, _panelSize.height - height / 2);
    root->addChild(title, 1, kTitleSpriteTag);
    return title;
}

// Creates nothing, not even the root, so it can be asked before the layout and then gives null.
engine::Scale9Sprite* CVNode::findContentSprite() const {
    engine::Node* root = getChildByTag(kRootNodeTag);
    return root ? dynamic_cast<engine::Scale9Sprite*>(root->getChildByTag(kContentSpriteTag)) : nullptr;
}

// A sprite already under the root is returned as it is, and fullHeight is then ignored. A new one
// comes back without a parent, so callers check getParent before adding it under
// kContentSpriteTag; until that is done, another call makes another sprite.
engine::Scale9Sprite* CVNode::getContentSprite(bool fullHeight) {
    if (engine::Scale9Sprite* content = findContentSprite()) return content;
    const float height = fullHeight ? _panelSize.height : _panelSize.height - CVDevice::shared()->getTitleHeight();
    engine::Scale9Sprite* content =
        CVNodeMaker::contentWithImageAndSize(kPanelPicture, engine::Size(_panelSize.width, height));
    if (content) content->setPosition(_panelSize.width / 2, 0);
    return content;
}

engine::Label* CVNode::getTitleLabel(const std::string& text) {
    engine::Scale9Sprite* title = getTitleSprite();
    if (!title) return nullptr;
    // An existing label is returned with its old text, which is why setTitle still calls
    // setString.
    if (auto* label = dynamic_cast<engine::Label*>(title->getChildByTag(kTitleLabelTag))) return label;
    engine::Label* label = CVNodeMaker::titleWithString(text);
    if (!label) return nullptr;
    const engine::Size& size = title->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    title->addChild(label, 1, kTitleLabelTag);
    return label;
}

void CVNode::setTitle(const std::string& text) {
    engine::Label* label = getTitleLabel(text);
    if (!label) return;
    label->setString(text);
    // Exactly 30 letters keep the normal size; 31 shrink it.
    if (CVHelp::numberOfLetter(text) > kLongTitleLetters) {
        label->setSystemFontSize(0.8f * CVDevice::shared()->getFontSize());
    }
}

void CVNode::doDismissCrossButton() {
    engine::Scale9Sprite* title = getTitleSprite();
    if (!title) return;
    // Dropping the earlier cross first means repeated calls leave one button, not a pile with
    // several handlers.
    CVHelp::removeByTag(title, kDismissCrossTag);
    engine::ui::Button* cross = engine::ui::Button::create(kClosePicture);
    if (!cross) return;
    cross->setColor(CV_CLOSE_UIBT_COLOR);
    const engine::Size& size = title->getContentSize();
    // Half its own width in from the right edge: a cross 40 wide on a bar of 600 is placed at 580.
    cross->setPosition(size.width - cross->getContentSize().width / 2, size.height / 2);
    // dismiss is virtual and empty in this class, so the subclass decides what closing means.
    cvOnTouchEnded(cross, this, [this] { dismiss(); });
    title->addChild(cross, 2, kDismissCrossTag);
}

// Walks down from the root without creating anything, giving null when the bar or the cross is
// absent.
engine::ui::Button* CVNode::getDismissCrossButton() {
    engine::Node* root = getChildByTag(kRootNodeTag);
    engine::Node* title = root ? root->getChildByTag(kTitleSpriteTag) : nullptr;
    return title ? dynamic_cast<engine::ui::Button*>(title->getChildByTag(kDismissCrossTag)) : nullptr;
}

void CVNode::doBackButton() {
    engine::Scale9Sprite* title = getTitleSprite();
    if (!title) return;
    CVHelp::removeByTag(title, kBackButtonTag);
    engine::ui::Button* back = engine::ui::Button::create(kBackPicture, kBackPressedPicture, kBackPicture);
    if (!back) return;
    back->setColor(CV_MAIN_UI_COLOR);
    back->setPosition(back->getContentSize().width / 2, title->getContentSize().height / 2);
    // The local button named back hides the method, hence this->back; the bool argument picks the
    // back(bool) overload.
    cvOnTouchEnded(back, this, [this] { this->back(false); });
    title->addChild(back, 2, kBackButtonTag);
}

// The caller chooses the parent, and the button gets no position here, so placing it is up to the
// caller.
void CVNode::doDismissStringButton(engine::Node* parent) {
    if (!parent) return;
    CVHelp::removeByTag(parent, kDismissStringButtonTag);
    CVButton* button = CVButton::buttonWithTitleAndSize(_dismissString, CVDevice::shared()->getAlertButtonSize(),
                                                        CV_BT_Type_Default);
    if (!button) return;
    cvOnTouchEnded(button, this, [this] { dismiss(); });
    parent->addChild(button, 2, kDismissStringButtonTag);
}

// Once the gate has been passed, a later call goes straight to onCVEnter and does not ask again.
// Otherwise the gate's title replaces the panel's own, while _title keeps the original for
// resetTitle.
void CVNode::doParentalControl() {
    if (_gatePassed) {
        onCVEnter();
        return;
    }
    setTitle(CVLocalization::getString(kGateTitleKey, ""));
    engine::Scale9Sprite* content = getContentSprite(false);
    if (!content) return;
    if (!content->getParent()) getRootNode()->addChild(content, 1, kContentSpriteTag);
    CVHelp::removeByTag(content, kParentalGateTag);
    // This node is passed as the delegate; a right answer comes back through
    // didParentControlSuccess.
    CVParentNode* gate =
        CVParentNode::create(this, content->getContentSize(), CV_MAIN_UI_COLOR, CVBT_HIT_BACK_COLOR, false);
    if (gate) content->addChild(gate, kGateZOrder, kParentalGateTag);
}

// The order matters: the flag is set first so that isInParentCheckin is already false, and the
// gate and its title are gone before onCVEnter lets the subclass fill the content.
void CVNode::didParentControlSuccess() {
    _gatePassed = true;
    CVHelp::removeByTag(findContentSprite(), kParentalGateTag);
    resetTitle();
    onCVEnter();
}

// Drops the sender and the touch type, so overriding back(bool) covers both forms.
void CVNode::back(engine::Ref*, engine::ui::Widget::TouchEventType) { back(false); }

void CVNode::back(bool) {}
