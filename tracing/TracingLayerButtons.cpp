// The layer's own buttons (Reset, Options, Next; Reset only in five-step
// mode), their places in the top right corner, the tracing-options popup on
// the menu, the spoken letter and the end-of-letter sound choice.
#include "engine/base/Log.h"
#include "menus/AbstractTracingMenuView.h"
#include "menus/PanelFactory.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVPopupNode.h"
#include "toolkit/CVScrollController.h"
#include "toolkit/CVScrollNode.h"
#include "tracing/TracingLayer.h"
#include "tracing/TracingObject.h"

namespace {

// Each button is a child node found by its tag, so the code looks it up again on every use and
// does nothing when it is absent. updateButtons rebuilds the set hidden and disabled, and
// placeButton later reveals one and gives it its place. positionToShowButton works each place out
// afresh from the neighbour's computed place, so a neighbour has to exist but need not have been
// positioned yet. A finished touch leads to doReset, doOptionsPopup or doNext, and the last two
// pass control on to the menu view.
float buttonScale() { return CVDevice::shared()->basicButtonScaledHeight(true) * 1.25f; }

}  // namespace

// The tag is both the lookup key and the choice of action: anything that is neither Reset nor
// Options is treated as Next. If the image gives no button, nothing is added and null is returned.
engine::Node* TracingLayer::makeLayoutButton(int tag, const std::string& image) {
    CVButton* button = CVButton::createWithImageAlone(image, engine::Size::ZERO);
    if (!button) return nullptr;
    // positionToShowButton multiplies content sizes by this same factor, so the two must change
    // together or the gaps will be wrong.
    button->setScaleRef(buttonScale());
    button->addTouchEventListener([this, tag](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // Acting on ENDED alone makes one tap run the action once, not on press and move as well.
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        if (tag == kTagResetButton) {
            doReset();
        } else if (tag == kTagOptionsButton) {
            doOptionsPopup();
        } else {
            doNext();
        }
    });
    addChild(button, 1000, tag);
    return button;
}

void TracingLayer::updateButtons() {
    // Old buttons go first, otherwise a second call would leave two children under one tag and a
    // lookup would find just one of them.
    for (int tag : {kTagOptionsButton, kTagResetButton, kTagNextButton}) removeChildByTag(tag);
    if (!_stepByStepMode) {
        makeLayoutButton(kTagNextButton, "ui/tracing-next-button.png");
        makeLayoutButton(kTagOptionsButton, "ui/tracing-options-button.png");
    }
    makeLayoutButton(kTagResetButton, "ui/tracing-reset-button.png");
    // Hiding sets no position, so the new buttons have none until they are shown.
    for (int tag : {kTagNextButton, kTagOptionsButton, kTagResetButton}) placeButton(tag, false);
}

void TracingLayer::placeButton(int tag, bool show) {
    auto* button = dynamic_cast<engine::ui::Widget*>(getChildByTag(tag));
    if (!button) return;
    button->setVisible(show);
    button->setEnabled(show);
    if (show) button->setPosition(positionToShowButton(tag));
}

void TracingLayer::showResetButton(bool show) { placeButton(kTagResetButton, show); }
void TracingLayer::showOptionButton(bool show) { placeButton(kTagOptionsButton, show); }
void TracingLayer::showNextButton(bool show) { placeButton(kTagNextButton, show); }

// Refreshes places only; visibility and the enabled state stay as they were.
void TracingLayer::showAllButton() {
    for (int tag : {kTagNextButton, kTagOptionsButton, kTagResetButton}) {
        if (engine::Node* button = getChildByTag(tag)) button->setPosition(positionToShowButton(tag));
    }
}

void TracingLayer::enableAllLayoutButtons(bool enable) {
    for (int tag : _layoutButtonTags) {
        if (auto* button = dynamic_cast<engine::ui::Widget*>(getChildByTag(tag))) button->setEnabled(enable);
    }
}

void TracingLayer::restoreButtonsAfterAShortWhile() {
    // The buttons come back 0.05 s later instead of inside the call that dismissed the view.
    scheduleOnce([this](float) { enableAllLayoutButtons(true); }, 0.05f, kKeyRestoreButtons);
}

// Returns the button's centre, or zero if the button is absent. With scale 1, padding 20, a window
// 1000 wide from x = 0 and buttons 80 wide, Next is centred at 950 and covers 910 to 990. Options
// is then centred at 860 and covers 820 to 900, a gap of half the padding.
engine::Vec2 TracingLayer::positionToShowButton(int tag) {
    CVDevice* device = CVDevice::shared();
    const engine::Vec2 o = device->getOrigin();
    const engine::Size win = device->getWinSize();
    const float g = buttonScale();
    const float p = device->getPadding();
    engine::Node* button = getChildByTag(tag);
    if (!button) return engine::Vec2::ZERO;
    const engine::Size size = button->getContentSize();
    // Recursive: Reset asks for the place of Options, which asks for that of Next. The neighbour
    // is used unchecked here, so callers must test that it exists first.
    const auto leftOf = [&](int neighbourTag) {
        engine::Node* neighbour = getChildByTag(neighbourTag);
        const engine::Vec2 at = positionToShowButton(neighbourTag);
        return engine::Vec2(at.x - p / 2 - g * size.width / 2 - g * neighbour->getContentSize().width / 2, at.y);
    };
    switch (tag) {
        case kTagNextButton:
            return {o.x + win.width - g * size.width / 2 - p / 2, o.y + win.height - g * size.height / 2 - g * p / 2};
        case kTagOptionsButton:
            // Without Next, Options takes the corner itself.
            if (getChildByTag(kTagNextButton)) return leftOf(kTagNextButton);
            return {o.x + win.width - g * size.width / 2 - p / 2, o.y + win.height - g * size.height / 2 - p / 2};
        case kTagResetButton:
            // In this mode there is no Options or Next to lean on, so Reset goes to the right of
            // the menu's back button, at its height.
            if (_stepByStepMode && _menuView) {
                engine::Node* back = _menuView->getChildByTag(kMenuBackButton);
                if (!back) return o;
                const engine::Vec2 at = _menuView->positionToShowButton(kMenuBackButton);
                return {at.x + p / 2 + g * size.width / 2 + g * back->getContentSize().width / 2, at.y};
            }
            if (getChildByTag(kTagOptionsButton)) return leftOf(kTagOptionsButton);
            return o;
        default:
            return o;
    }
}

// The popup is a child of the menu view, not of this layer. Without a menu the answer is false.
bool TracingLayer::menuHasPopup() const { return _menuView && _menuView->getChildByTag(kTagOptionsPopup); }

void TracingLayer::doOptionsPopup() {
    if (!_menuView || menuHasPopup()) return;
    CVDevice* device = CVDevice::shared();
    const bool locked = TracingModel::shared()->getBoolInternalTracingSetting("LockTracingSettings");
    PanelArgs args;
    args.size = device->getModePopupSize();
    args.gate = locked;
    args.delegate = this;
    engine::Node* page = PanelFactory::make(PanelKind::TracingOptions, args);
    auto* table = dynamic_cast<CVScrollNode*>(page);
    // This is checked before the popup is created, so a page of the wrong type leaves no empty
    // popup on the menu.
    if (!table) return;
    const float p = device->getPadding();
    CVPopupNode* popup = CVPopupNode::createPopupNode(args.size, engine::Vec2(-p, p), true, 1, "");
    if (!popup) return;
    popup->delegate = this;
    _menuView->addChild(popup, 6000, kTagOptionsPopup);
    table->setPosition(engine::Vec2(device->getModalTableSize().width, 0.0f));
    if (CVScrollController* controller = popup->getScrollController()) controller->addMainViewAndSubHide(table, false);
}

// Removes this layer's child that shares the tag of the given node, unless it is that very node. A
// null node still brings the buttons back.
void TracingLayer::dismissByViewNode(engine::Node* viewNode) {
    if (viewNode) {
        if (engine::Node* own = getChildByTag(viewNode->getTag()); own && own != viewNode) removeChild(own);
    }
    restoreButtonsAfterAShortWhile();
}

void TracingLayer::doNext() {
    // The pending success action is cancelled before moving on, so it cannot fire after the
    // change.
    stopAllActionsByTag(kActionPendingSuccess);
    if (_menuView) _menuView->stopNextButtonAnimation();
    removeAllModelDots();
    if (_menuView) _menuView->nextCallback();
}

void TracingLayer::sayLetter() {
    if (_menuView && !menuHasPopup()) _menuView->sayLetterWithCurrentLetterMode(getCurrentLetter());
}

bool TracingLayer::shouldPlayEndOfLetterSound() {
    if (!_tracingObject) return false;
    // With three tracing objects, ending the last stroke of the second gives false; only the third
    // qualifies. The empty test must stay ahead of back(), which is undefined on an empty vector.
    return isLastPath(_currentPath) && TracingModel::shared()->getLayerStopOnEndPoints() && !_tracingObjects.empty() &&
           _tracingObjects.back() == _tracingObject;
}
