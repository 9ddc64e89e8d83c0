// The panels of the menu's top bar, the recording permission before the
// lists, the relayout after a change of the window size and the developer
// menu of styles and languages.
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "letters/CVSvgHelp.h"
#include "menus/AbstractTracingMenuView.h"
#include "menus/PanelHost.h"
#include "menus/ScreenParts.h"
#include "model/CVSettingsHelper.h"
#include "model/TracingModel.h"
#include "platform/AppMapper.h"
#include "platform/CVAppHelper.h"
#include "platform/CVDevice.h"
#include "platform/CVDrawTextureNode.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVSound.h"
#include "platform/CVSystemContext.h"
#include "platform/LocalizationHelper.h"
#include "toolkit/CVAlertNode.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVPopupNode.h"
#include "toolkit/CVScrollController.h"
#include "toolkit/CVScrollNode.h"
#include "toolkit/CVTooStretchedMessage.h"
#include "tracing/WordTracingLayer.h"

namespace {

// Values of _pendingList while a list waits for the recording permission; -1 there stands for no
// list waiting.
constexpr int kListSounds = 0;
constexpr int kListWords = 1;

}  // namespace

// Replaces a popup or arrow that is still there, so calling it twice leaves one popup. The panel
// comes from the factory and goes into the popup's scroll controller, while this menu becomes the
// delegate of both.
void AbstractTracingMenuView::doPopupMode() {
    removeChildByTag(kTagPlayModePopup);
    removeChildByTag(kTagListArrow);
    CVDevice* device = CVDevice::shared();
    const engine::Size size = device->getModePopupSize();
    const float p = device->getPadding();
    PanelArgs args;
    args.size = size;
    args.gate = TracingModel::shared()->getBoolInternalTracingSetting("LockMainSettings");
    args.delegate = this;
    auto* view = dynamic_cast<CVScrollNode*>(PanelFactory::make(PanelKind::PlayMode, args));
    CVPopupNode* popup = view ? CVPopupNode::createPopupNode(size, engine::Vec2(-p, p), true, 1, "") : nullptr;
    // A failed panel or popup ends here, before the layout buttons are switched off, so the menu
    // stays usable.
    if (!popup) return;
    popup->delegate = this;
    addChild(popup, 6000, kTagPlayModePopup);
    view->setPosition(device->getModalTableSize().width, 0);
    popup->getScrollController()->addMainViewAndSubHide(view, false);
    enableAllLayoutButtons(false, false, true);
}

// The arrow and its setting go together, so the hint is not asked for again once the lists were
// visited. The music stops here and is only paused for the sounds; dismissByViewNode starts it
// again in both cases.
void AbstractTracingMenuView::doWordLists() {
    TracingModel::shared()->setTracingSettingBool("ShowWordListSectionArrow", false);
    removeChildByTag(kTagListArrow);
    CVSound::shared()->stopBackground();
    requestList(kListWords);
}

void AbstractTracingMenuView::doAudioList() {
    CVSound::shared()->pauseBackgroundMusic();
    requestList(kListSounds);
}

// Notes which list is wanted before testing the permission, because without it the list opens
// later, from openWordLetterListWithDelay. For example, doWordLists leaves 1 in _pendingList while
// the recording hint is up.
void AbstractTracingMenuView::requestList(int list) {
    enableAllLayoutButtons(false, false, true);
    _pendingList = list;
    if (!AppMapper::isOkToRecord()) {
        educateUserAudio();
    } else if (list == kListWords) {
        openWordList();
    } else {
        openAudioList();
    }
}

void AbstractTracingMenuView::openWordList() {
    // The request is used up here, so a delayed call that comes later finds -1 and does not open
    // the list a second time.
    _pendingList = -1;
    PanelArgs args;
    args.title = CVLocalization::getString("Choose Word List", "");
    args.gate = TracingModel::shared()->getBoolInternalTracingSetting("LockWordLists");
    args.mode = 3;
    // Without a modal there is no panel whose dismissal could switch the buttons back on, so the
    // failure path undoes what requestList disabled. The same holds for openAudioList.
    if (!PanelHost::openModal(this, PanelKind::WordLists, args, kTagWordListModal, 6000, this)) {
        restoreButtonsAfterAShortWhile();
    }
}

void AbstractTracingMenuView::openAudioList() {
    _pendingList = -1;
    PanelArgs args;
    args.title = CVLocalization::getString("Letter Sounds", "");
    if (!PanelHost::openModal(this, PanelKind::LetterSounds, args, kTagLetterSoundModal, 6000, this)) {
        restoreButtonsAfterAShortWhile();
    }
}

void AbstractTracingMenuView::educateUserAudio() { ScreenParts::educateUserAudio(this, kTagRecordHint, this); }

void AbstractTracingMenuView::openWordLetterListWithDelay(float) {
    // Only a list asked for opens; the answer is consumed.
    const int pending = _pendingList;
    // Cleared before either list opens, and tested through the local copy. With -1 neither test
    // matches and nothing happens; with 0 only the sounds open.
    _pendingList = -1;
    if (pending == kListSounds) openAudioList();
    if (pending == kListWords) openWordList();
}

// Undoes what opening a panel changed, according to the tag of what closed: a list brings the
// music back, the recording hint leads on to the permission request. A null node counts as tag 0,
// and the listener and the buttons are restored for it too.
void AbstractTracingMenuView::dismissByViewNode(engine::Node* node) {
    const int tag = node ? node->getTag() : 0;
    if (tag == kTagWordListModal || tag == kTagLetterSoundModal) startBackgroundMusic();
    if (tag == kTagRecordHint) CVAppHelper::askPermissionAudio();
    CVNotification::shared()->setNotificationListener(this, "AbstractTracingMenuView");
    restoreButtonsAfterAShortWhile();
}

// --- relayout ---------------------------------------------------------------------------------------

void AbstractTracingMenuView::resetDraw() {
    // An earlier message is dropped before the window is measured, so it vanishes as soon as the
    // window has a usable shape again.
    removeChildByTag(kTagTooSmall);
    if (CVDevice::shared()->isTooStretched(false)) {
        if (CVTooStretchedMessage* message = CVTooStretchedMessage::create()) {
            message->delegate = this;
            addChild(message, 7000, kTagTooSmall);
        }
        return;
    }
    // Restarting the timer merges a burst of size changes into one relayout. Calls at 0 and 0.1
    // seconds give a single run at about 0.3 seconds.
    unschedule(&AbstractTracingMenuView::resetDrawWithDelay);
    scheduleOnce(&AbstractTracingMenuView::resetDrawWithDelay, 0.2f);
}

// Rebuilds the menu for the new window size. The size, the picture cache and the letters come
// first because the buttons made in createMenu are measured from them; the drawing order is
// restored at the end, once the new children exist.
void AbstractTracingMenuView::resetDrawWithDelay(float) {
    unschedule(&AbstractTracingMenuView::resetDrawWithDelay);
    removeChildByTag(kTagMenuNextButton);
    removeChildByTag(kTagPreviousButton);
    if (auto* flight = dynamic_cast<CVDrawTextureNode*>(getChildByTag(kTagFlight))) {
        flight->stopAllActions();
        flight->clear();
        removeChildByTag(kTagFlight);
    }
    // These actions run on the menu itself under the flight's tag, so removing the flying picture
    // does not end them.
    stopAllActionsByTag(kTagFlight);
    setContentSize(CVDevice::shared()->getWinSize());
    CVSvgHelp::shared()->resetCache("");
    initLetters();
    doLayerColor();
    for (int tag : _uiTags) {
        if (engine::Node* button = getChildByTag(tag)) {
            reorderChild(button, 1000);
            button->setPosition(positionToShowButton(tag));
        }
    }
    // During tracing the tracing screen redraws itself and open panels stay. Otherwise the panels
    // laid out for the old size are closed, and the mode and page buttons are made anew.
    if (_inTracing) {
        removeAllStars();
        TracingModel::shared()->traResetDraw();
    } else {
        for (int tag : {kTagPlayModePopup, kTagWordListModal, kTagLetterSoundModal, kTagLoading}) removeChildByTag(tag);
        updateModeButton();
        addNextPreviousButton();
    }
    // The flight was removed above, so its flag must not outlive it.
    _selectionFlying = false;
    dropButtons();
    createMenu();
    if (!_inTracing) updateButtonsVisibility();
    forEachButton([this](int, ButtonMenu* button) { reorderChild(button, 1000); });
    if (engine::Node* layer = TracingModel::shared()->getUniqueTracingLayer()) {
        // The tracing layer may hang under another parent, and reorderChild is meant for a node's
        // own children. At 1002 it lies above the buttons at 1000.
        if (layer->getParent() == this) reorderChild(layer, 1002);
    }
    reorderPanels();
}

// --- developer menu of styles and languages -----------------------------------------------------

void AbstractTracingMenuView::addFontTestMenu() {
    CVHelp::removeByTag(this, kTagFontTestMenu);
    engine::Node* menu = engine::Node::create();
    if (!menu) return;
    menu->setPosition(CVDevice::shared()->getOrigin());
    addChild(menu, 1000, kTagFontTestMenu);
    TracingModel* model = TracingModel::shared();
    auto addRow = [menu](const std::vector<int>& codes, const std::function<std::string(int)>& title,
                         const engine::Color3B& tint, float raise, const std::string& key) {
        // x is the left edge of the next button. With a scaled width of 40 the first is placed at
        // 30 + 20 = 50, the next edge is 30 + 45 = 75 and the second button is placed at 95.
        float x = 30.0f;
        for (int code : codes) {
            CVButton* button =
                CVButton::createWithTitleAndImage(title(code), "cvui/cv-vuikit-square9.png", engine::Size::ZERO, 6);
            if (!button) continue;
            button->setTag(code);
            button->colorImage(tint);
            const float height = button->getContentSize().height * button->getScale();
            button->setScaleRef(0.7f);
            const float width = button->getContentSize().width * 0.7f;
            button->setPosition(x + width / 2, height / 2 + raise);
            x += width + 5;
            // The code and the key are captured by value, since the handler runs long after addRow
            // and its arguments are gone.
            button->addTouchEventListener([code, key](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                if (type != engine::ui::Widget::TouchEventType::ENDED) return;
                engine::ValueMap values = CVSettingsHelper::currentPlistValues();
                // Only a key that the settings already hold is changed; a missing one is not
                // added.
                if (values.count(key)) values[key] = engine::Value(code);
                engine::FileUtils* files = engine::FileUtils::getInstance();
                // The second file is written only when the first succeeded. The model is told of
                // the update either way.
                const bool written =
                    files->writeToFile(values, CVFileHelper::userPathForFile("CVSettingsCurrent.plist")) &&
                    files->writeToFile(values, CVSettingsHelper::currentUserCVSettingsFilePath());
                if (!written) engine::log("AbstractTracingMenuView error: can't write to file !!");
                TracingModel::shared()->cvSettingsHasBeenUpdated();
                if (key == "FontStyle") TracingModel::shared()->setFontStyle(static_cast<PX_FontStyle>(code));
            });
            menu->addChild(button);
        }
    };
    addRow(
        model->getAvailableFontCodes(),
        [model](int code) { return model->fontDebugString(static_cast<PX_FontStyle>(code)); },
        engine::Color3B(222, 149, 0), 5.0f, "FontStyle");
    addRow(
        model->getAvailableLangCodes(),
        [](int code) {
            return LocalizationHelper::getLanguageSuffixForTracingSpecified(static_cast<PX_Language>(code));
        },
        engine::Color3B(222, 0, 49), 35.0f, "Language");
}
