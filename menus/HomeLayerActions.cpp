// What the home screen's buttons open, its panels and how they close, the
// recording hint, the worksheet request, and its answers to notifications,
// model events and the back key.
#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "letters/CVSvgHelp.h"
#include "menus/FormMenus.h"
#include "menus/HomeLayer.h"
#include "menus/LetterMenus.h"
#include "menus/MainLayer.h"
#include "menus/PanelHost.h"
#include "menus/ScreenParts.h"
#include "menus/WordsMenuView.h"
#include "model/TracingModel.h"
#include "platform/AppMapper.h"
#include "platform/CVAppHelper.h"
#include "platform/CVDevice.h"
#include "platform/CVLocalization.h"
#include "platform/CVSound.h"
#include "platform/CVSystemContext.h"
#include "toolkit/CVAlertNode.h"
#include "toolkit/CVModalNode.h"
#include "toolkit/CVScrollAlert.h"
#include "toolkit/CVScrollController.h"

// --- Item menus -----------------------------------------------------------------------------

template <class Menu>
void HomeLayer::openMenu() {
    Menu* view = Menu::create();
    // A failed create leaves the home screen as it is, because nothing is detached or stopped
    // before newSceneForView.
    if (!view) return;
    if (engine::Scene* scene = newSceneForView(view)) showActivityAndWithScene(view, scene);
}

void HomeLayer::doUppercase() { openMenu<UppercaseMenuView>(); }
void HomeLayer::doLowercase() { openMenu<LowercaseMenuView>(); }
void HomeLayer::doNumbers() { openMenu<NumbersMenuView>(); }
void HomeLayer::doWords() { openMenu<WordsMenuView>(); }
void HomeLayer::doForms() { openMenu<FormsMenuView>(); }
void HomeLayer::doAndroidRobot() { openMenu<AndroidMenuView>(); }

engine::Scene* HomeLayer::newSceneForView(TracingAbstractView* view) {
    CVNotification::shared()->setNotificationListener(nullptr, "HomeLayer remove");
    engine::Scene* scene = MainLayer::createScene();
    if (!scene) return nullptr;
    // createScene has added its layer under kLayerTag by the time it returns a scene, so the
    // lookup finds it. kMenuTag matters too: MainLayer searches for that tag to pass the back key
    // to the view.
    scene->getChildByTag(MainLayer::kLayerTag)->addChild(view, 0, MainLayer::kMenuTag);
    return scene;
}

// Leaves the home screen for a view that newSceneForView has already placed in the scene. The home
// layer is quietened first (actions, background sound, touch listener), and the scene is replaced
// last, in a slide of 0.6 seconds.
void HomeLayer::showActivityAndWithScene(TracingAbstractView* view, engine::Scene* scene) {
    stopAllActions();
    CVSound::shared()->stopBackground();
    CVSvgHelp::shared()->resetCache("");
    _leaving = true;
    view->activatedSoon();
    if (_touchListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
        // Cleared with the removal, so a second call skips the block instead of removing the same
        // listener twice.
        _touchListener = nullptr;
    }
    engine::Director::getInstance()->replaceScene(engine::TransitionSlideInR::create(0.6f, scene));
}

// --- Panels -----------------------------------------------------------------------------------

PanelArgs HomeLayer::tableArgs(const std::string& titleKey, bool gate) const {
    // Common arguments for the modal panels: only title and gate vary, and a caller can still
    // change the copy it gets, as openWorksheet does with mode.
    PanelArgs args;
    args.size = CVDevice::shared()->getModalTableSize();
    args.scrollViewType = 0;
    args.title = CVLocalization::getString(titleKey, "");
    args.gate = gate;
    return args;
}

// Takes the panels listed by getTagsForUI off the layer at once. Unlike closeOpenPanels it neither
// dismisses them nor calls dismissByViewNode itself, so it does not resume the music; the callers
// here pause it for the panel they open.
void HomeLayer::removeAllViewNode() {
    for (int tag : getTagsForUI()) removeChildByTag(tag);
}

void HomeLayer::doSettings() {
    removeAllViewNode();
    removeSafelyArrowParentTag();
    removeChildByTag(kSettingsPanelTag);
    CVSound::shared()->pauseBackgroundMusic();
    PanelArgs args;
    args.size = CVDevice::shared()->getModalTableSize();
    args.delegate = this;
    PanelHost::openPanel(this, PanelKind::Settings, args, kSettingsPanelTag, 2000);
}

void HomeLayer::doProfiles() {
    removeAllViewNode();
    removeSafelyArrowParentTag();
    CVSound::shared()->pauseBackgroundMusic();
    const bool lock = TracingModel::shared()->getBoolInternalTracingSetting("LockProfiles");
    PanelHost::openModal(this, PanelKind::ProfilesMenu, tableArgs("Users & Quiz Reports", lock), kProfilesPanelTag, 200,
                         this);
}

void HomeLayer::doParents() {
    removeAllViewNode();
    removeSafelyArrowParentTag();
    TracingModel::shared()->setTracingSettingBool("ShowParentsSectionArrow", false);
    CVSound::shared()->pauseBackgroundMusic();
    PanelHost::openModal(this, PanelKind::ParentsMenu, tableArgs("For Parents", true), kParentsPanelTag, 200, this);
}

void HomeLayer::doMarketing() {
    removeAllViewNode();
    CVHomeLayer::doMarketing();
    removeSafelyArrowParentTag();
    CVSound::shared()->pauseBackgroundMusic();
    PanelHost::openModal(this, PanelKind::Marketing, tableArgs("More Apps from Corvelle", true), kMarketingPanelTag,
                         200, this);
}

void HomeLayer::doWorksheet() {
    if (AppMapper::isOkToRecord()) {
        openWorksheet();
        return;
    }
    // The request is only remembered here. Closing the hint makes dismissByViewNode ask for the
    // recording permission, the answer reaches newNotification, and that schedules
    // openWorksheetWithDelay, which opens the panel.
    _worksheetPending = true;
    educateUserAudio();
}

void HomeLayer::openWorksheet() {
    CVSound::shared()->pauseBackgroundMusic();
    // Cleared on each opening, so a delayed call that is still scheduled finds false and does not
    // open the panel a second time.
    _worksheetPending = false;
    const bool lock = TracingModel::shared()->getBoolInternalTracingSetting("worksheetChildLock");
    PanelArgs args = tableArgs("Choose Word List", lock);
    args.mode = 4;
    PanelHost::openModal(this, PanelKind::WorksheetWordLists, args, kWorksheetPanelTag, 6000, this);
}

void HomeLayer::openWorksheetWithDelay(float) {
    if (_worksheetPending) openWorksheet();
}

void HomeLayer::doRateAppView() {
    CVSound::shared()->pauseBackgroundMusic();
    removeChildByTag(kRateAlertTag);
    if (CVRateAlert* alert = CVRateAlert::create()) {
        alert->delegate = this;
        addChild(alert, 6000, kRateAlertTag);
    }
}

void HomeLayer::doNewFeatureAlert() {
    removeChildByTag(kNewFeaturesTag);
    CVSound::shared()->pauseBackgroundMusic();
    const engine::Size size = CVDevice::shared()->getModalTableSize();
    const bool french = TracingModel::shared()->getLanguage() == PX_Language_French;
    CVScrollAlert* alert =
        CVScrollAlert::create(size, CVLocalization::getString("New Features", ""), CV_Scroll_View_Type_Title,
                              french ? "newfeature/newFeature-FR.txt" : "newfeature/newFeature.txt");
    CVModalNode* modal = alert ? CVModalNode::createModalNode(size, "", false) : nullptr;
    if (!modal) return;
    modal->delegate = this;
    addChild(modal, 6000, kNewFeaturesTag);
    alert->setPosition(size.width, 0);
    modal->getScrollController()->addMainViewAndSubHide(alert, false);
}

void HomeLayer::educateUserAudio() {
    if (ScreenParts::educateUserAudio(this, kRecordHintTag, this)) CVSound::shared()->pauseBackgroundMusic();
}

void HomeLayer::addImportAlert(bool success) { ScreenParts::addImportAlert(this, kImportAlertTag, success, this); }

// Resumes the background music when the closed node is one of the home panels. The import alert is
// tested by itself, just as closeOpenPanels adds its tag by hand; other tags leave the music as it
// is.
void HomeLayer::resumeMusicIfConcerned(int tag) {
    const std::vector<int>& panels = getTagsForUI();
    if (tag == kImportAlertTag || std::find(panels.begin(), panels.end(), tag) != panels.end()) {
        CVSound::shared()->resumeBackgroundMusic();
    }
}

// --- Answers ------------------------------------------------------------------------------------

void HomeLayer::newNotification(const std::string& name) {
    if (name == CV_NOTIFICATION_FRAMESIZE) {
        scheduleRedraw();
    } else if (name == CV_NOTIFICATION_PERM_RECORD_AUDIO_GRANTED || name == CV_NOTIFICATION_PERM_RECORD_AUDIO_REFUSED) {
        // Granted and refused are treated alike: a waiting worksheet opens after either answer.
        // The flag is needed because the permission is also asked for after the rate alert, when
        // there may be no worksheet waiting.
        if (_worksheetPending) {
            // Dropping the earlier timer restarts the 0.6 seconds, so two answers in quick
            // succession lead to one opening.
            unschedule(&HomeLayer::openWorksheetWithDelay);
            scheduleOnce(&HomeLayer::openWorksheetWithDelay, 0.6f);
        }
    }
}

void HomeLayer::modelChanged(int event) {
    switch (event) {
        case ModelEvent_SettingsReloaded:
        case ModelEvent_FontStyle:
            if (_postIntro) {
                // Several events within 0.2 seconds end in one call of showAllWithDelay, as each
                // cancels the timer before it. Until _postIntro is set, nothing is scheduled here.
                unschedule(&HomeLayer::showAllWithDelay);
                scheduleOnce(&HomeLayer::showAllWithDelay, 0.2f);
            }
            if (event == ModelEvent_FontStyle) {
                // A font style change can start both timers: showAllWithDelay at 0.2 seconds and
                // the SVG reset at 0.3, so the reset comes second. Reloaded settings use only the
                // first.
                unschedule(&HomeLayer::resetSvgWithDelay);
                scheduleOnce(&HomeLayer::resetSvgWithDelay, 0.3f);
            }
            break;
        case ModelEvent_ImportSucceeded:
            addImportAlert(true);
            break;
        case ModelEvent_ImportFailed:
            addImportAlert(false);
            break;
        default:
            break;
    }
}

// Common exit of the home panels and alerts, also called directly by closeOpenPanels. The branches
// on the tag do what one particular node needs; the last three calls run for each node, a null one
// included, which counts as tag 0.
void HomeLayer::dismissByViewNode(engine::Node* node) {
    const int tag = node ? node->getTag() : 0;
    if (tag == kRecordHintTag) {
        CVAppHelper::askPermissionAudio();
    } else if (tag == kRateAlertTag) {
        auto* alert = dynamic_cast<CVYesNoNode*>(node);
        // Rating needs both a node of the yes/no type and a positive result; the steps after it
        // run whatever the answer was.
        if (alert && alert->hasSuccess()) CVAppHelper::rateApp(AppMapper::bundleAppId());
        removeChildByTag(kRateStarTag);
        TracingModel::shared()->setTracingSettingBool("gotRateAlertOneTime", false);
        CVAppHelper::askPermissionAudio();
    } else if (tag == kProfilesPanelTag) {
        updateProfileUserName();
        if (engine::Node* name = getChildByTag(kUserNameTag)) {
            name->setPosition(positionToShowButton(kUserNameTag));
            name->setVisible(true);
        }
    }
    resumeMusicIfConcerned(tag);
    CVNotification::shared()->setNotificationListener(this, "HomeLayer");
    scheduleRedraw();
}

// Returns true if a panel was found, even one already on its way out, so a second press of the
// back key does not quit the app while that panel is still hiding.
bool HomeLayer::closeOpenPanels() {
    std::vector<int> tags = getTagsForUI();
    tags.push_back(kImportAlertTag);
    bool closed = false;
    for (int tag : tags) {
        engine::Node* panel = getChildByTag(tag);
        if (!panel) continue;
        closed = true;
        // The same way out as the panel's own close: its hiding ends in dismissByViewNode.
        if (auto* view = dynamic_cast<CVViewNode*>(panel)) {
            if (!view->isHiding()) view->dismiss();
        } else {
            // removeChildByTag may drop the last reference, and dismissByViewNode still reads the
            // node's tag afterwards, so the pointer is held until the block ends.
            engine::RefPtr<engine::Node> keep(panel);
            removeChildByTag(tag);
            dismissByViewNode(panel);
        }
    }
    return closed;
}

void HomeLayer::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event*) {
    if (keyCode != engine::EventKeyboard::KeyCode::KEY_BACK) return;
    if (!closeOpenPanels()) quitApp();
}
