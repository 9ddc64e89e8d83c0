/*
 * Shows the start picture, starts the model, preloads the sounds and then opens the home screen,
 * with a font choice on the first launch if language and country settle none. onEnter sets this
 * going; the sound notification or a crash marker from an earlier start leads to scheduleLeave.
 * After the minimum display time the path runs through scheduleAfterSplash and loadFontChooser to
 * afterFontSelected, which changes the scene. _leaveScheduled and _leaving keep the countdown and
 * the departure from happening twice.
 */
#include "menus/SplashLayer.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "menus/HomeLayer.h"
#include "menus/ScreenParts.h"
#include "model/TracingModel.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVNodeMaker.h"
#include "platform/CVSound.h"
#include "platform/CVSystemContext.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVLayerColor.h"
#include "toolkit/CVModalNode.h"
#include "toolkit/CVScrollNode.h"
#include "toolkit/PanelFactory.h"

engine::Scene* SplashLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    SplashLayer* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0, kLayerTag);
    return scene;
}

SplashLayer* SplashLayer::create() { return engine::createDefault<SplashLayer>(); }

// A first value only: startLayer sets the time again once the picture is up.
SplashLayer::SplashLayer() : _startTime(engine::Clock::now()) {}

const std::vector<std::string>& SplashLayer::preloadedEffects() {
    // Static, so the list is built once and the returned reference stays valid.
    static const std::vector<std::string> effects = {
        "collectedcoin", "fail",           "fireworks",         "intro-sound-bulle", "move-1",
        "move-2",        "move-3",         "pierrefx-1",        "pierrefx-2",        "pierrefx-3",
        "pierrefx-4",    "recordbeeplong", "recordbeeplongend", "sliding",           "take-cube",
        "wood-impact",
    };
    return effects;
}

// Language is tested before country, so French gives CursiveFRNoLoop even in "ch", where other
// languages give CursiveSwiss. -1 means that nothing is settled and chooseFont has to ask the
// user.
int SplashLayer::styleForLanguageAndCountry(bool french, const std::string& country) {
    if (french) return PX_FontStyle_CursiveFRNoLoop;
    if (country == "ch") return PX_FontStyle_CursiveSwiss;
    return -1;
}

std::string SplashLayer::crashFilePath() { return CVFileHelper::pathForFileAndInUserDir(kCrashFile, true); }

void SplashLayer::onEnter() {
    CVLayer::onEnter();
    startLayer();

    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyReleased(code, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    startAppModel();
    // Must come before loadSoundIfNoCrash, whose notification is what makes this layer schedule
    // its departure.
    CVNotification::shared()->setNotificationListener(this, "SplashLayer");
    AppMapper::appResume(true);
    loadSoundIfNoCrash();
}

void SplashLayer::startAppModel() {
    TracingModel* model = TracingModel::shared();
    // Entering again with a model that is already started must not initialise it a second time.
    if (model->isFirstPartDone()) return;
    model->initFirstPart();
    model->initSecondPart();
}

void SplashLayer::startLayer() {
    resetDraw();
    // A missing picture does not hold up the start: scheduleAfterSplash then skips the fade.
    if (engine::Sprite* picture = engine::Sprite::create(AppMapper::getSplashBase())) {
        picture->setScale(CVDevice::shared()->basicScaledHeight(false));
        picture->setPosition(CVHelp::centerOfScreen());
        addChild(picture, 1, kPictureTag);
    } else {
        engine::log("\n## CVERROR::SplashLayer::startLayer %s not found", AppMapper::getSplashBase().c_str());
    }
    // The minimum display time counts from the picture, before the model starts.
    _startTime = engine::Clock::now();
}

void SplashLayer::resetDraw() {
    removeChildByTag(kBackgroundTag);
    // Also called on a resize, when the picture may be showing; z 0 keeps the new background
    // beneath the picture at z 1.
    if (engine::Node* background = ScreenParts::mainBackground()) addChild(background, 0, kBackgroundTag);
}

void SplashLayer::loadSoundIfNoCrash() {
    const std::string path = crashFilePath();
    if (CVHelp::hasKeyInFile(kCrashKey, path)) {
        // The last start did not survive its preload: no preload this time.
        scheduleLeave();
        return;
    }
    // Written before any sound is asked for, so that a preload that crashes
    // the app is not tried again at the next start; cleared once this start
    // has survived (afterFontSelected).
    saveCrashStartFile(path);
    CVSound::shared()->preloadEffects(preloadedEffects());
    // Comes back through newNotification, so with or without a preload the path continues in
    // scheduleLeave.
    CVNotification::shared()->notify(CV_NOTIFICATION_ALL_SOUNDS_LOAD);
}

void SplashLayer::saveCrashStartFile(const std::string& path) {
    // A failed write is only logged, and the start goes on.
    if (!CVHelp::saveKeyInFile(kCrashKey, path)) {
        engine::log("\n## CVERROR::SplashLayer::saveCrashStartFile cannot write %s", path.c_str());
    }
}

void SplashLayer::scheduleLeave() {
    // The sound notification can arrive more than once; only the first may start the countdown.
    if (!_leaveScheduled) soundLoadingFinished();
    _leaveScheduled = true;
}

void SplashLayer::soundLoadingFinished() {
    const double elapsed = engine::Clock::now() - _startTime;
    // Were the minimum 2 s, a start that took 0.5 s would wait another 1.5 s, and one that took 3
    // s would wait 0 instead of a negative time.
    const float delay = std::max(0.0f, _minimumDisplayTime - static_cast<float>(elapsed));
    scheduleOnce(&SplashLayer::scheduleAfterSplash, delay);
}

void SplashLayer::newNotification(const std::string& name) {
    if (name == CV_NOTIFICATION_ALL_SOUNDS_LOAD) {
        scheduleLeave();
    } else if (name == CV_NOTIFICATION_FRAMESIZE) {
        resetDraw();
        // Each size change restarts the wait, so a quick series of them rebuilds the chooser once,
        // after the last.
        unschedule(&SplashLayer::scheduleAfterResize);
        scheduleOnce(&SplashLayer::scheduleAfterResize, kResizeDelay);
    }
}

void SplashLayer::scheduleAfterResize(float) {
    unschedule(&SplashLayer::scheduleAfterResize);
    // A resize is not a choice: the chooser is rebuilt at the new size and still waits.
    if (_chooserOpen) doFontChooser();
}

void SplashLayer::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event*) {
    if (keyCode == engine::EventKeyboard::KeyCode::KEY_BACK) quitApp();
}

void SplashLayer::scheduleAfterSplash(float) {
    unschedule(&SplashLayer::scheduleAfterSplash);
    engine::Node* picture = getChildByTag(kPictureTag);
    if (!picture) {
        loadFontChooser();
        return;
    }
    // The layer runs the end of the fade: the picture's own actions stop when it is removed.
    picture->runAction(engine::FadeTo::create(kFadeDuration, 0));
    // The delay equals the fade time, so the picture is removed when it has become transparent,
    // and the chooser or the home screen follows only then.
    runAction(engine::Sequence::create(engine::DelayTime::create(kFadeDuration), engine::CallFunc::create([this] {
                                           removeChildByTag(kPictureTag);
                                           loadFontChooser();
                                       }),
                                       nullptr));
}

void SplashLayer::loadFontChooser() {
    // The key is stored in afterFontSelected, so a first launch that is closed before a choice was
    // made asks again next time.
    if (engine::UserDefault::getInstance()->getBoolForKey(kLaunchedKey, false)) {
        afterFontSelected();
    } else {
        chooseFont();
    }
}

void SplashLayer::chooseFont() {
    TracingModel* model = TracingModel::shared();
    const bool french = model->getLanguage() == PX_Language_French;
    const int style = styleForLanguageAndCountry(french, CVSystemContext::shared()->getUserCountry());
    if (style < 0) {
        // Set before the call, because doFontChooser clears it again when it cannot make a
        // chooser.
        _chooserOpen = true;
        doFontChooser();
        return;
    }
    model->setFontStyle(static_cast<PX_FontStyle>(style));
    afterFontSelected();
}

void SplashLayer::doFontChooser() {
    // After a resize the chooser of the old size is still there and has to go before the new one
    // takes its tag.
    removeChildByTag(kChooserTag);
    const engine::Size size = CVDevice::shared()->getModalTableSize();
    PanelArgs args;
    args.size = size;
    args.scrollViewType = CV_Scroll_View_Type_Title;
    args.delegate = this;
    auto* chooser = dynamic_cast<CVScrollNode*>(PanelFactory::make(PanelKind::FontChooser, args));
    CVModalNode* modal = chooser ? CVModalNode::createModalNode(size, "", false) : nullptr;
    if (!modal) {
        // Without a chooser the first launch goes on with the default style.
        engine::log("\n## CVERROR::SplashLayer::doFontChooser no chooser");
        _chooserOpen = false;
        TracingModel::shared()->setFontStyle(PX_FontStyle_CursiveZB);
        afterFontSelected();
        return;
    }
    modal->delegate = this;
    addChild(modal, kChooserZOrder, kChooserTag);
    chooser->setPosition(size.width, 0);
    modal->getScrollController()->addMainViewAndSubHide(chooser, false);
}

void SplashLayer::dismissByViewNode(engine::Node* node) {
    engine::log("SplashLayer::dismissByViewNode");
    // Only the chooser counts here, and only while a choice is awaited; any other node that
    // reports its closing is ignored.
    if (!node || node->getTag() != kChooserTag || !_chooserOpen) return;
    TracingModel* model = TracingModel::shared();
    // Closing the chooser without a choice settles on the default style. The flag itself is set in
    // afterFontSelected, for a default as for a real choice.
    if (!model->fontStyleChosen) model->setFontStyle(PX_FontStyle_CursiveZB);
    afterFontSelected();
}

void SplashLayer::afterFontSelected() {
    // Several paths end here: an earlier launch, a style settled by country or language, the
    // closed chooser and the failed one. A second arrival would replace the scene again.
    if (_leaving) return;
    _leaving = true;
    _chooserOpen = false;
    TracingModel* model = TracingModel::shared();
    model->fontStyleChosen = true;
    model->updateFontStyleInSettings();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kLaunchedKey, true);
    // Writes the launch mark out before the scene changes, so it does not depend on a later save.
    store->flush();
    // This start survived its preload: the next one preloads again.
    const std::string crashPath = crashFilePath();
    // After a start whose marker could not be written there is no file to remove, and that must
    // not be logged as a failed removal.
    if (engine::FileUtils::getInstance()->isFileExist(crashPath) &&
        !engine::FileUtils::getInstance()->removeFile(crashPath)) {
        engine::log("\n## CVERROR::SplashLayer::afterFontSelected cannot remove %s", crashPath.c_str());
    }
    loadNext();
}

void SplashLayer::loadNext() {
    if (engine::Scene* home = HomeLayer::createScene()) {
        // With a duration of 0 the home screen takes over at once, without a visible zoom.
        engine::Director::getInstance()->replaceScene(engine::TransitionRotoZoom::create(0.0f, home));
    }
}
