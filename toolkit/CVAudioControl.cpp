/*
 * Shows record, play and delete-or-revert buttons for one sound or description, and keeps them in
 * step with the files reported by the shared audio helper. A tap on record asks the helper for
 * permission to go on and prepares the button; buttonStartRecordNow then starts the actual
 * recording. The end of a recording arrives as a dispatcher event, which refreshes the buttons,
 * resets the record button and tells the delegate. A hard stop event or a failed start only resets
 * the record button, with an alert added for the failed start.
 */
#include "toolkit/CVAudioControl.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Label.h"
#include "platform/AppMapper.h"
#include "platform/CVAudioRecordHelper.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVSystemContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "toolkit/CVAlertNode.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVTouch.h"

namespace {

constexpr const char* kSystemFont = "Arial";
constexpr int kRecordAudioPermission = 0;

// Enabled and visible change together, so a hidden button is disabled too. Null is accepted
// because button creation may have failed.
void setShown(engine::ui::Widget* widget, bool shown) {
    if (!widget) return;
    widget->setEnabled(shown);
    widget->setVisible(shown);
}

CVAudioRecordHelper* audio() { return CVAudioRecordHelper::shared(); }

}  // namespace

// The listener callbacks capture a raw this, so they must be gone from the dispatcher before the
// control is destroyed.
CVAudioControl::~CVAudioControl() { removeListeners(); }

CVAudioControl* CVAudioControl::create(const std::string& name, int kind, const engine::Size& size) {
    return engine::createWith<CVAudioControl>(
        [&](CVAudioControl* control) { return control->initAudioControl(name, kind, size); });
}

bool CVAudioControl::initAudioControl(const std::string& name, int kind, const engine::Size& size) {
    if (!engine::Node::init()) return false;
    _word = name;
    _kind = kind;
    _size = size;
    // _noDefault is 1 when there is no bundled sound to fall back on. A description never has one;
    // for other kinds the helper's bundle flag decides, read once here. With a bundle file the
    // value is 0 and the third button is titled for reverting, otherwise for deleting.
    if (kind == CV_Audio_File_Type_Description) {
        _noDefault = 1;
        _recordsDescription = true;
    } else {
        _noDefault = audio()->hasBundleFile ? 0 : 1;
        _recordsDescription = false;
    }
    setContentSize(size);
    _playTitle = CVLocalization::getString("Play", "");
    _revertTitle = CVLocalization::getString("Revert to Default", "");
    _deleteTitle = CVLocalization::getString("Delete", "");
    // build reads the titles, size and _noDefault set above, and updateState needs the buttons
    // that build creates, so this order matters.
    build();
    updateState();

    // Drops listeners left from an earlier init, so that one event is not handled twice.
    removeListeners();
    engine::EventDispatcher* events = getEventDispatcher();
    _stopListener = engine::EventListenerCustom::create(CV_NOTIF_RECORD_STOP, [this](engine::EventCustom*) {
        // Holds a reference for the length of the callback, because the delegate told inside it
        // may release the last other one.
        engine::RefPtr<CVAudioControl> keep(this);
        doRecordStopFromListener();
    });
    // Unlike the normal stop, this neither refreshes the file buttons nor tells the delegate that
    // there is a new recording.
    _hardStopListener = engine::EventListenerCustom::create(CV_NOTIF_RECORD_HARD_STOP, [this](engine::EventCustom*) {
        engine::RefPtr<CVAudioControl> keep(this);
        resetRecordButtonState();
    });
    events->addEventListenerWithFixedPriority(_stopListener, 1);
    events->addEventListenerWithFixedPriority(_hardStopListener, 1);
    return true;
}

void CVAudioControl::removeListeners() {
    engine::EventDispatcher* events = getEventDispatcher();
    for (engine::EventListenerCustom** listener : {&_stopListener, &_hardStopListener}) {
        // The pointer is cleared even without a dispatcher, so a repeated call finds nothing left
        // to remove.
        if (*listener && events) events->removeEventListener(*listener);
        *listener = nullptr;
    }
}

void CVAudioControl::addMessage(const std::string& key) {
    engine::Label* label =
        engine::Label::createWithSystemFont(CVLocalization::getString(key, ""), kSystemFont,
                                            CVDevice::shared()->getFontSize());
    if (!label) return;
    label->setTextColor(engine::Color4B(0, 0, 0, 255));
    label->setMaxLineWidth(0.9f * _size.width);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const float p = CVDevice::shared()->getCellPadding();
    // The anchor is the label's centre, so adding half its width puts the left edge at the
    // padding: padding 10 and width 200 give x 110. The text and line width must be set before the
    // size is read.
    label->setPosition(p + label->getContentSize().width / 2, 0.75f * _size.height);
    addChild(label, kMessageZOrder, kMessageTag);
}

void CVAudioControl::build() {
    const float p = CVDevice::shared()->getCellPadding();
    const float w = _size.width;
    const float h = _size.height;
    // Two columns and two rows leave three gaps each way. A 320 by 170 control with padding 10
    // gets buttons of 145 by 70.
    const engine::Size buttonSize((w - 3 * p) / 2, (h - 3 * p) / 2);
    const bool permission = CVSystemContext::shared()->isPermission(kRecordAudioPermission);
    const bool allowed = AppMapper::isOkToRecord();

    // Denied permission takes precedence over a missing microphone, so at most one message is
    // added, and only the first case offers the settings button.
    if (!permission) {
        addMessage("Audio record permission denied");
        CVButton* settings = CVButton::buttonWithTitleAndSize(CVLocalization::getString("Permissions Settings", ""),
                                                              buttonSize, CV_BT_Type_Default);
        if (settings) {
            settings->setPosition(CVHelp::cellDecoratorPositionAtRight(_size, settings->getBoundingBox().size));
            cvOnTouchEnded(settings, this, [] { CVSystemContext::shared()->goToAppSettings(); });
            addChild(settings, kMessageZOrder, kSettingsButtonTag);
        }
    } else if (!allowed) {
        addMessage("No microphone available");
    }

    _recordButton = CVRecordButton::create(buttonSize);
    if (_recordButton) {
        _recordButton->delegate = this;
        cvOnTouchEnded(_recordButton, this, [this] { hitRecordButton(); });
        _recordButton->setPosition(p + _recordButton->getContentSize().width / 2, 0.75f * h);
        _recordButton->setVisible(permission);
        addChild(_recordButton, kButtonZOrder);
    }

    _playButton = CVButton::createWithTitleAndImage(_playTitle, kPlayPicture, buttonSize, CV_BT_Type_DefaultImageLeft);
    if (_playButton) {
        cvOnTouchEnded(_playButton, this, [this] { play(); });
        _playButton->colorImage(CV_PLAY_BT_UI_COLOR);
        _playButton->setVisible(permission);
        _playButton->setPosition(p + _playButton->getContentSize().width / 2, 0.25f * h);
        // With no bundled sound, play starts hidden; updateState shows it if a matching recording
        // exists.
        if (_noDefault == 1) setShown(_playButton, false);
        addChild(_playButton, kButtonZOrder);
    }

    // The title is fixed here from _noDefault. The button starts hidden, and updateState reveals
    // it when there is a file to remove.
    _thirdButton = CVButton::buttonWithTitleAndSize(_noDefault ? _deleteTitle : _revertTitle, buttonSize,
                                                    CV_BT_Type_Default);
    if (_thirdButton) {
        cvOnTouchEnded(_thirdButton, this, [this] { deleteOrRevert(); });
        setShown(_thirdButton, false);
        // Uses the record button's real width so the second column starts one padding after it, or
        // the planned width if that button could not be created.
        const float recordWidth = _recordButton ? _recordButton->getContentSize().width : buttonSize.width;
        _thirdButton->setPosition(2 * p + recordWidth + _thirdButton->getContentSize().width / 2, 0.75f * h);
        addChild(_thirdButton, kButtonZOrder);
    }
}

void CVAudioControl::updateState() {
    // Without a play button nothing is refreshed, the other buttons included.
    if (!_playButton) return;
    CVAudioRecordHelper* context = audio();
    // When recording is not possible, all three buttons are hidden, play too, and the message
    // added by build stays in place.
    if (!AppMapper::isOkToRecord()) {
        for (engine::Node* button : {static_cast<engine::Node*>(_recordButton), static_cast<engine::Node*>(_playButton),
                                     static_cast<engine::Node*>(_thirdButton)}) {
            if (button) button->setVisible(false);
        }
        return;
    }
    if (_recordButton) _recordButton->setVisible(true);
    CVHelp::removeByTag(this, kMessageTag);
    switch (_kind) {
        // Play needs either file, but the third button needs a user file, since the bundled one
        // cannot be removed. With only a bundle file, play shows alone; after a recording both
        // show.
        case CV_Audio_File_Type_Sound:
            setShown(_playButton, context->hasUserFile || context->hasBundleFile);
            setShown(_thirdButton, context->hasUserFile);
            break;
        case CV_Audio_File_Type_Description:
            setShown(_playButton, context->hasDescriptionFile);
            setShown(_thirdButton, context->hasDescriptionFile);
            break;
        // For other kinds, play keeps the state that build gave it.
        default:
            setShown(_thirdButton, false);
            break;
    }
}

void CVAudioControl::hitRecordButton() {
    if (!_recordButton) return;
    // The same button starts and stops. The recording flag is cleared later, in
    // doRecordStopFromListener, when the stop event arrives.
    if (_recordButton->recording) {
        _recordButton->forceNormalButtonState();
        audio()->stopRecord();
        return;
    }
    // Only prepares the button if the helper accepts the request; recording itself begins in
    // buttonStartRecordNow.
    if (audio()->requestRecord(_recordsDescription)) _recordButton->prepareRecord();
}

void CVAudioControl::buttonStartRecordNow() {
    // The flag is set before the start attempt and rolled back by resetRecordButtonState if the
    // helper refuses.
    if (_recordButton) _recordButton->recording = true;
    if (audio()->startRecord()) return;
    resetRecordButtonState();
    showRecordFailure();
}

// The recorder did not start: the parent is told, over the whole screen.
void CVAudioControl::showRecordFailure() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    CVAlertNode* alert = CVAlertNode::create(CVLocalization::getString("Record", ""), CVLocalization::getString("Ok", ""),
                                             CVLocalization::getString(kRecordFailedKey, ""), false);
    if (!scene || !alert) return;
    // Removes an earlier failure alert, so repeated failures leave only one on the scene.
    scene->removeChildByTag(kFailureAlertTag);
    scene->addChild(alert, kFailureAlertZ, kFailureAlertTag);
}

void CVAudioControl::doRecordStopFromListener() {
    updateState();
    if (_recordButton) {
        _recordButton->recording = false;
        _recordButton->forceNormalButtonState();
    }
    // Called last, when the buttons already reflect the new file, and because the delegate may let
    // go of this control.
    if (delegate) delegate->newRecordByAudioControl(this);
}

void CVAudioControl::resetRecordButtonState() {
    if (!_recordButton) return;
    _recordButton->recording = false;
    _recordButton->forceNormalButtonState();
}

void CVAudioControl::play() {
    CVAudioRecordHelper* context = audio();
    // The user's own recording wins over the bundled sound. A sound with neither file, or any
    // other kind, ends in the log line.
    if (_kind == CV_Audio_File_Type_Sound && context->hasUserFile) {
        context->playContextUserFile();
    } else if (_kind == CV_Audio_File_Type_Sound && context->hasBundleFile) {
        context->playContextBundleFile();
    } else if (_kind == CV_Audio_File_Type_Description) {
        context->playContextDescription();
    } else {
        engine::log("\n## CVERROR::CVAudioControl::play case not handled !!");
    }
}

void CVAudioControl::deleteOrRevert() {
    CVAudioRecordHelper* context = audio();
    // The file flag is checked again here, so a tap with nothing to remove does nothing. After a
    // removal, updateState rereads the flags to choose which buttons remain.
    if (_kind == CV_Audio_File_Type_Description && context->hasDescriptionFile) {
        context->removeDescriptionFile();
        updateState();
    } else if (_kind == CV_Audio_File_Type_Sound && context->hasUserFile) {
        context->removeUserBaseFile();
        updateState();
    }
}

void CVAudioControl::onExit() {
    // Leaving the scene must not leave the shared helper running with no control on screen to stop
    // it.
    audio()->forceToStop();
    engine::Node::onExit();
}
