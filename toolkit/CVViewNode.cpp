/*
 * Runs the life of a full-screen panel, from set-up through slide-in to removal. Initialising only
 * stores the settings and registers the touch listener; a prepare call then builds the children,
 * parks the node off screen and starts show. Dismissing goes through hide, which slides or fades
 * the panel out, then tells the delegate and finally removes the node. The layout kind has to be
 * set before the prepare call, because the hidden position and the background darkness are derived
 * from it there.
 */
#include "toolkit/CVViewNode.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "platform/CVDevice.h"
#include "platform/CVNodeMaker.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVLayerColor.h"

namespace {

constexpr float kModalBackgroundOpacity = 190.0f;
constexpr float kPopupBackgroundOpacity = 140.0f;
constexpr int kTopSeparatorZOrder = 300;

}  // namespace

bool CVViewNode::init() { return initWithTitleAndDismissString("", "", false); }

bool CVViewNode::initWithTitle(const std::string& title, bool gate) {
    return initWithTitleAndDismissString(title, "", gate);
}

bool CVViewNode::initWithTitleAndDismissString(const std::string& title, const std::string& dismissString,
                                               bool gate) {
    if (!initCVNode(false)) return false;
    _gateRequested = gate;
    _title = title;
    _dismissString = dismissString;
    _padding = CVDevice::shared()->getPadding();
    setContentSize(CVDevice::shared()->getWinSize());

    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void CVViewNode::prepareLayoutWithSize(const engine::Size& size) { prepareTableNodeLayout(size, true); }

// Rebuilds from nothing, so it can be called again for a new size. Passing false for
// withViewLayout leaves title, content, gate and cross to the caller.
void CVViewNode::prepareTableNodeLayout(const engine::Size& size, bool withViewLayout) {
    removeAllChildrenWithCleanup(true);
    _panelSize = size;
    prepareBaseLayout();
    if (withViewLayout) prepareViewLayout();
    show();
}

void CVViewNode::prepareBaseLayout() {
    const engine::Size& own = getContentSize();
    // A right-hand popup waits two widths to the right, other kinds one height below: for a 1000 x
    // 500 node that is (2000, 0) or (0, -500).
    _hiddenPosition = _layoutKind == kLayoutPopupRight ? engine::Vec2(2 * own.width, 0) : engine::Vec2(0, -own.height);
    setPosition(_hiddenPosition);
    const bool popup = _layoutKind == kLayoutPopupBelow || _layoutKind == kLayoutPopupRight;
    _backgroundTargetOpacity = popup ? kPopupBackgroundOpacity : kModalBackgroundOpacity;
    showBackgroundLayer();
    engine::Node* root = getRootNode();
    _panelRect = root->getBoundingBox();
    if (_layoutKind == kLayoutPopupBelow) {
        root->setPosition(0, 0);
        root->setAnchorPoint(engine::Vec2(0, 0));
    }
}

void CVViewNode::showBackgroundLayer() {
    // Removing the old layer first keeps a single one under the tag, which is how
    // fadeBackgroundLayer finds it.
    removeChildByTag(kBackgroundLayerTag, true);
    CVDevice* device = CVDevice::shared();
    CVLayerColor* background = CVLayerColor::create(CV_VIEW_BACK_ROOTNODE_COLOR, device->sizeWidth(),
                                                     device->sizeHeight());
    if (!background) return;
    background->setPosition(_origin);
    addChild(background, 1, kBackgroundLayerTag);
}

void CVViewNode::prepareViewLayout() {
    setTitle("");
    engine::Scale9Sprite* content = getContentSprite(false);
    if (content && !content->getParent()) getRootNode()->addChild(content, 1, kContentSpriteTag);
    doDismissCrossButton();
    if (_gateRequested) {
        // With a gate requested, the title and onCVEnter are not run here.
        doParentalControl();
    } else {
        resetTitle();
        onCVEnter();
    }
    // Looked up again because the calls above, onCVEnter in particular, may have changed the
    // content sprite.
    content = findContentSprite();
    if (!content) return;
    content->removeChildByTag(kTopSeparatorTag, true);
    if (CVLayerColor* line = CVNodeMaker::tinyBorderWithSize(content->getContentSize())) {
        content->addChild(line, kTopSeparatorZOrder, kTopSeparatorTag);
    }
}

void CVViewNode::show() {
    stopAllActions();
    const float duration = getAnimateDuration();
    // The background is a child and travels with the panel, so it is faded to its target only once
    // the slide has ended.
    runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveTo::create(duration, _shownPosition), duration),
        engine::CallFunc::create([this] { fadeBackgroundLayer(_backgroundTargetOpacity); })));
}

void CVViewNode::dismiss() {
    CVNode::dismiss();
    hide();
}

void CVViewNode::hide() {
    if (_hiding) return;
    // _hiding must still be false here, or hideWithoutMovement would return at once and the panel
    // would stay.
    if (!_slides) {
        hideWithoutMovement();
        return;
    }
    _hiding = true;
    const float duration = getAnimateDuration();
    // The background fade starts first, the slide takes half the duration, and the delegate is
    // told before the node is removed. With a duration of 0.4 s, afterHide runs at 0.2 s and
    // deleteAfterHide at 0.4 s.
    runAction(engine::Sequence::create(
        engine::CallFunc::create([this] { fadeBackgroundLayer(0); }),
        engine::EaseOut::create(engine::MoveTo::create(duration / 2, _hiddenPosition), duration),
        engine::CallFunc::create([this] { afterHide(); }), engine::DelayTime::create(duration / 2),
        engine::CallFunc::create([this] { deleteAfterHide(); })));
}

void CVViewNode::hideWithoutMovement() {
    if (_hiding) return;
    _hiding = true;
    stopAllActions();
    const float duration = getAnimateDuration();
    runAction(engine::Sequence::create(engine::FadeTo::create(duration / 2, 0),
                                       engine::CallFunc::create([this] { afterHide(); }),
                                       engine::DelayTime::create(duration / 2),
                                       engine::CallFunc::create([this] { deleteAfterHide(); })));
}

void CVViewNode::showWithoutMovement() {
    // Also makes a later hide fade out in place instead of sliding.
    _slides = false;
    // prepareBaseLayout left the node at its hidden position, so it is moved into view before
    // fading in.
    setPosition(_shownPosition);
    setOpacity(0);
    runAction(engine::Sequence::create(engine::FadeTo::create(getAnimateDuration(), 255),
                                       engine::CallFunc::create([this] { afterShow(); })));
}

void CVViewNode::afterShow() { fadeBackgroundLayer(_backgroundTargetOpacity); }

void CVViewNode::afterHide() {
    fadeBackgroundLayer(0);
    if (!delegate) return;
    // The delegate may drop its references to the panel, so this one keeps it alive until the call
    // returns.
    engine::RefPtr<CVViewNode> keep(this);
    delegate->dismissByViewNode(this);
}

void CVViewNode::deleteAfterHide() { removeFromParentAndCleanup(true); }

void CVViewNode::fadeBackgroundLayer(float opacity) {
    if (auto* background = dynamic_cast<CVLayerColor*>(getChildByTag(kBackgroundLayerTag))) {
        background->fadeToOpacityWithDuration(opacity, getAnimateDuration() / 10);
    }
}

// Returning true in every case claims the touch, and the swallowing listener then keeps it from
// what lies below. With outside dismissal on, a touch closes the panel only if it is inside this
// node but outside _panelRect: for a panel spanning x 300 to 700 and y 100 to 400, a touch at
// (200, 250) dismisses and one at (500, 250) does not.
bool CVViewNode::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (_dismissOnOutsideTouch && touch) {
        const engine::Vec2 point = convertTouchToNodeSpace(touch);
        const engine::Rect own(engine::Vec2::ZERO, getContentSize());
        if (own.containsPoint(point) && !_panelRect.containsPoint(point)) dismiss();
    }
    return true;
}
