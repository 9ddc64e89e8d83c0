/*
 * Draws a modal panel over a dimmed full-window background and carries it from the first drawing
 * to its removal. initCVToastNode only stores settings and registers for touches; resetDraw builds
 * the nodes from them and can run again, since it first removes by tag what it built before. It
 * then picks one of three states: offline notice, parental gate or normal content. A passed gate
 * leads through didParentControlSuccess and afterParentalControl to onCVEnter. Closing goes
 * through onDismissNode, which tells the delegate, and selfRemove, after which resetDraw does
 * nothing.
 */
#include "toolkit/CVToastNode.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVNodeMaker.h"
#include "platform/CVSystemContext.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVNode.h"
#include "toolkit/CVTouch.h"
#include "toolkit/CVViewNode.h"
#include "toolkit/CVVisitNode.h"

namespace {

constexpr const char* kSquarePicture = "cvui/cv-vuikit-square9.png";
constexpr const char* kCloseCirclePicture = "cvui/cv-table-close-circle.png";
constexpr const char* kCloseIconPicture = "cvui/cv-table-close.png";
constexpr float kPhoneMinimumFraction = 0.86f;
constexpr float kTitleFade = 0.3f;

engine::Scale9Sprite* tintedSlice(const std::string& picture, const engine::Size& size,
                                  const engine::Color3B& color) {
    engine::Scale9Sprite* slice = engine::Scale9Sprite::create(picture);
    if (!slice) return nullptr;
    slice->setScale9Enabled(true);
    slice->setContentSize(size);
    slice->setColor(color);
    // The anchor at the bottom centre suits the container, whose origin is the middle of the
    // panel's bottom edge: a slice as wide as the panel placed at x 0 covers its full width.
    slice->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    return slice;
}

}  // namespace

bool CVToastNode::initCVToastNode(float ratio, float sizeFraction, bool withGate, bool needsInternet,
                                  const std::string& title, const std::string& titlePicture,
                                  const std::string& contentPicture, const engine::Color3B& titleColor,
                                  const engine::Color3B& contentColor, const engine::Color3B& accentColor) {
    if (!engine::Node::init()) return false;
    CVDevice* device = CVDevice::shared();
    _closing = false;
    _contentRatio = ratio;
    _baseRatio = ratio;
    const float w = device->sizeWidth();
    const float h = device->sizeHeight();
    // The content's share of the panel height while the gate is up. Long windows get more: 1024 by
    // 768 exceeds the limit of 998.4 and takes 0.8, while 1000 by 800 stays below 1040 and takes
    // 0.7.
    _gateRatio = (w > 1.3f * h || h > 1.3f * w) ? 0.8f : 0.7f;
    _sizeFraction = sizeFraction;
    _effectiveSizeFraction = sizeFraction;
    // Only a first value; resetDraw works out the panel size again with equal margins.
    _panelSize = engine::Size(w * sizeFraction, h * sizeFraction);
    _withGate = withGate;
    _needsInternet = needsInternet;
    _title = title;
    _titlePicture = titlePicture;
    _contentPicture = contentPicture;
    _titleColor = titleColor;
    _contentColor = contentColor;
    _accentColor = accentColor;

    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// Looked up by tag each time, so callers get the container of the latest resetDraw; before the
// first one the result is null.
CVVisitNode* CVToastNode::getContainer() const { return dynamic_cast<CVVisitNode*>(getChildByTag(kContainerTag)); }

// True means that nothing stands in the way: the toast needs no connection, or there is one.
bool CVToastNode::isInternetCheckin() const { return !_needsInternet || CVSystemContext::shared()->isOnline(); }

void CVToastNode::resetDraw() {
    // A redraw while the toast is leaving would put it back at the origin in the middle of its
    // slide.
    if (_closing) return;
    CVDevice* device = CVDevice::shared();
    _contentRatio = isInParentCheckin() ? _gateRatio : _baseRatio;
    _effectiveSizeFraction = device->isTablet() ? _sizeFraction : std::max(_sizeFraction, kPhoneMinimumFraction);
    const engine::Size window = device->getWinSize();
    // The smaller margin is used for both directions: a window of 1000 by 600 at 0.8 gives 200 and
    // 120, so the panel becomes 880 by 480.
    const float margin = std::min(window.width * (1 - _effectiveSizeFraction),
                                  window.height * (1 - _effectiveSizeFraction));
    _panelSize = engine::Size(window.width - margin, window.height - margin);
    setContentSize(window);
    setPosition(device->getOrigin());

    for (int tag : {kBackgroundTag, kContainerTag, kFrontLayerTag, kExtraGraphicsTag}) removeChildByTag(tag, true);
    if (engine::Scale9Sprite* background = CVNodeMaker::contentWithImageAndSize(kSquarePicture, window)) {
        background->setColor(engine::Color3B::BLACK);
        background->setOpacity(200);
        background->setPosition(window.width / 2, 0);
        addChild(background, 0, kBackgroundTag);
    }
    const engine::Vec2 panelOrigin(window.width / 2, window.height / 2 - _panelSize.height / 2);
    CVVisitNode* container = CVVisitNode::createWithSize(_panelSize);
    container->setPosition(panelOrigin);
    addChild(container, 2, kContainerTag);
    engine::Node* front = engine::Node::create();
    front->setContentSize(_panelSize);
    front->setPosition(panelOrigin);
    addChild(front, 2, kFrontLayerTag);
    engine::Node* extra = engine::Node::create();
    extra->setContentSize(_panelSize);
    extra->setPosition(panelOrigin);
    extra->setVisible(false);
    addChild(extra, 1, kExtraGraphicsTag);

    // Cut to a whole number, for example 345.6 to 345. The title strip is placed at this same
    // value, so the two areas meet without a gap.
    const float contentHeight = static_cast<float>(static_cast<int>(_panelSize.height * _contentRatio));
    if (engine::Scale9Sprite* area =
            tintedSlice(_contentPicture, engine::Size(_panelSize.width, contentHeight), _contentColor)) {
        area->setPosition(0, 0);
        container->addChild(area, 2, kContentAreaTag);
    }
    if (engine::Scale9Sprite* strip = tintedSlice(
            _titlePicture, engine::Size(_panelSize.width, _panelSize.height * (1 - _contentRatio)), _titleColor)) {
        strip->setPosition(0, contentHeight);
        container->addChild(strip, 3, kTitleStripTag);
    }
    CVComplexButton* close = CVComplexButton::createButton(engine::Size::ZERO, kCloseCirclePicture, kCloseIconPicture,
                                                           _contentColor, _titleColor, false);
    if (close) {
        const engine::Size size = close->getContentSize();
        close->setScale(CVDevice::autoScaling(device->isTablet() ? 1.0f : 0.65f, size,
                                              engine::Size(0.8f * size.width, 0.8f * size.height),
                                              engine::Size(1.2f * size.width, 1.2f * size.height)));
        close->delegate = this;
        // The front layer starts at the middle of the panel's bottom edge, so half a width to the
        // right and a full height up is the top right corner.
        close->setPosition(_panelSize.width / 2, _panelSize.height);
        front->addChild(close, 5, kCloseButtonTag);
    }

    // The order matters: a missing connection hides the gate, and an open gate hides the normal
    // content.
    if (_needsInternet && !CVSystemContext::shared()->isOnline()) {
        drawOfflineNotice(container);
    } else if (isInParentCheckin()) {
        doParentalControl();
    } else {
        resetTitle(_title);
        showMoreGraphics();
    }
}

void CVToastNode::drawOfflineNotice(CVVisitNode* container) {
    resetTitle(CVLocalization::getString("Internet required", ""));
    engine::Label* message = fontLabel(CVLocalization::getString("Please check your Internet connection.", ""));
    if (!message) return;
    message->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    message->setScale(0.8f);
    message->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    message->setColor(CV_GRAY_COLOR);
    CVHelp::nodeAutoResize(message, engine::Size(_panelSize.width * 0.65f, _panelSize.height * _contentRatio * 0.5f));
    // Three quarters up the content area, with the button below by the message's height plus 20:
    // an area of 336 puts the message at 252, and a message 30 high puts the button at 202.
    const float y = 0.75f * _panelSize.height * _contentRatio;
    message->setPosition(0, y);
    container->addChild(message, 20, kTitleLabelTag);

    CVButton* close = CVButton::buttonWithTitleSizeAndColors(CVLocalization::getString("Close", ""),
                                                             engine::Size::ZERO, _titleColor, _accentColor,
                                                             _titleColor, _accentColor, _titleColor);
    if (!close) return;
    close->setScaleType(CV_BT_ScaleType_Big);
    close->setPosition(0, y - CVHelp::realNodeHeight(message) - 20);
    cvOnTouchEnded(close, this, [this] { onDismissNode(); });
    container->addChild(close, 3);
}

void CVToastNode::doParentalControl() {
    if (_needsInternet && !CVSystemContext::shared()->isOnline()) return;
    // Once the gate has been passed, a later call goes straight on without asking again.
    if (_gatePassed) {
        onCVEnter();
        return;
    }
    CVVisitNode* container = getContainer();
    if (!container) {
        engine::log("error doParentalControl: no content found!");
        return;
    }
    resetTitle(CVLocalization::getString(CVNode::kGateTitleKey, ""));
    // A gate from an earlier call goes first, so the later lookup by tag finds the current one.
    container->removeChildByTag(kGateTag, true);
    CVParentNode* gate = CVParentNode::create(this, engine::Size(_panelSize.width, _panelSize.height * _contentRatio),
                                              _titleColor, _accentColor, true);
    if (!gate) return;
    // Moved left by half the panel, because x 0 is the panel's middle here.
    gate->setPosition(-_panelSize.width / 2, 0);
    container->addChild(gate, CVNode::kGateZOrder, kGateTag);
}

void CVToastNode::didParentControlSuccess() {
    // Set before the lookups, so the right answer still counts when one of them fails.
    _gatePassed = true;
    CVVisitNode* container = getContainer();
    if (!container) {
        engine::log("error didParentControlSuccess: no content found!");
        return;
    }
    auto* gate = dynamic_cast<CVParentNode*>(container->getChildByTag(kGateTag));
    if (!gate) {
        engine::log("error didParentControlSuccess: no parent found!");
        return;
    }
    gate->hideAll(kTitleFade);
    // afterParentalControl has to wait for the fade, because it removes the gate that is fading.
    gate->runAction(engine::Sequence::create(engine::FadeTo::create(kTitleFade, 0),
                                             engine::CallFunc::create([this] { afterParentalControl(); })));
}

void CVToastNode::afterParentalControl() {
    // Keeps the toast alive to the end of this method, even if removing the gate or onCVEnter
    // gives up the last other reference to it.
    engine::RefPtr<CVToastNode> keep(this);
    if (CVVisitNode* container = getContainer()) container->removeChildByTag(kGateTag, true);
    resetTitle(_title);
    onCVEnter();
}

void CVToastNode::resetTitle(const std::string& text) {
    CVVisitNode* container = getContainer();
    if (!container) {
        engine::log("error resetTitle: no content found!");
        return;
    }
    engine::Node* label = container->getChildByTag(kTitleLabelTag);
    if (label && text == _shownTitle) return;
    // An empty text does not clear the title: the last one stays stored and is drawn again.
    if (!text.empty()) _shownTitle = text;
    if (label) {
        // The new text is read from _shownTitle when the fade ends, so of two quick changes the
        // later one appears.
        label->runAction(engine::Sequence::create(engine::FadeTo::create(kTitleFade, 0),
                                                  engine::CallFunc::create([this] { afterhideOldTitle(); })));
    } else {
        afterhideOldTitle();
    }
}

void CVToastNode::afterhideOldTitle() {
    CVVisitNode* container = getContainer();
    if (!container) return;
    container->removeChildByTag(kTitleLabelTag, true);
    engine::Label* label = fontLabel(_shownTitle);
    if (!label) return;
    const float p = CVDevice::shared()->getPadding();
    label->setScale(1);
    label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    label->setOpacity(0);
    label->setAnchorPoint(engine::Vec2(0, 0));
    CVHelp::nodeAutoResize(label, engine::Size(_panelSize.width * 0.8f, _panelSize.height * (1 - _contentRatio)));
    // With a panel of 880 by 480, a ratio of 0.7 and a padding of 10, the label starts at x -430,
    // one padding from the left edge, and at y 340, just above the content area of 336.
    label->setPosition(p - _panelSize.width / 2, 0.4f * p + _panelSize.height * _contentRatio);
    container->addChild(label, 20, kTitleLabelTag);
    label->runAction(engine::FadeTo::create(_extraTime + kTitleFade, 255));
}

engine::Label* CVToastNode::fontLabel(const std::string& text) {
    // When the bitmap font gives no label, the system font takes over, so callers still check for
    // null only once.
    if (engine::Label* label = engine::Label::createWithBMFont(kFont, text)) return label;
    return engine::Label::createWithSystemFont(text, "Arial", CVDevice::shared()->getFontSize());
}

void CVToastNode::showMoreGraphics() {
    if (engine::Node* extra = getChildByTag(kExtraGraphicsTag)) extra->setVisible(true);
}

void CVToastNode::fadeBackground(float opacity, float duration) {
    if (engine::Node* background = getChildByTag(kBackgroundTag)) {
        // The cast does no range check, so callers must pass an opacity from 0 to 255.
        background->runAction(engine::FadeTo::create(duration, static_cast<uint8_t>(opacity)));
    }
}

void CVToastNode::selfShow() {
    runAction(engine::Sequence::create(engine::MoveTo::create(_extraTime + 0.2f, CVDevice::shared()->getOrigin()),
                                       engine::CallFunc::create([this] { afterShow(); })));
}

void CVToastNode::afterShow() { fadeBackground(200, _extraTime + 0.2f); }

void CVToastNode::beforeRemove() { fadeBackground(0, _extraTime + 0.1f); }

void CVToastNode::selfRemove() {
    if (_removing) return;
    // _removing makes a second call return at once, so the slide and the removal are queued only
    // once; _closing turns off resetDraw.
    _removing = true;
    _closing = true;
    beforeRemove();
    CVDevice* device = CVDevice::shared();
    const engine::Vec2 below(device->getOrigin().x, device->getOrigin().y - device->sizeHeight());
    // The delay is as long as the fade started by beforeRemove, so the dimming is gone before the
    // panel moves. With no extra time that is 0.1 seconds of fading and 0.2 of sliding one screen
    // height down.
    runAction(engine::Sequence::create(engine::DelayTime::create(_extraTime + 0.1f),
                                       engine::MoveTo::create(_extraTime + 0.2f, below),
                                       engine::RemoveSelf::create(true)));
}

void CVToastNode::clicByCVCpButton(engine::Node* button) {
    if (!button || button->getTag() != kCloseButtonTag) return;
    // Set before the delegate is told, so a resetDraw called from there changes nothing.
    _closing = true;
    onDismissNode();
}

void CVToastNode::onDismissNode() {
    if (_removing) return;
    // The delegate may let go of the toast while it is being told, yet selfRemove still needs the
    // object. If the delegate calls selfRemove itself, the call below returns at once.
    engine::RefPtr<CVToastNode> keep(this);
    if (delegate) delegate->dismissByViewNode(this);
    // The toast leaves even when nobody listens.
    selfRemove();
}

// Claiming every touch that arrives here, together with the swallowing listener, keeps touches
// from reaching what lies beneath the toast.
bool CVToastNode::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
