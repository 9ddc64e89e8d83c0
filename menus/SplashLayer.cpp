#include "menus/SplashLayer.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "model/TracingModel.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVNodeMaker.h"
#include "platform/CVSound.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVLayerColor.h"

engine::Scene* SplashLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    SplashLayer* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0, kLayerTag);
    return scene;
}

SplashLayer* SplashLayer::create() { return engine::createDefault<SplashLayer>(); }

SplashLayer::SplashLayer() : _startTime(engine::Clock::now()) {}

const std::vector<std::string>& SplashLayer::preloadedEffects() {
    static const std::vector<std::string> effects = {
        "collectedcoin", "fail",       "fireworks",  "intro-sound-bulle", "move-1",            "move-2",
        "move-3",        "pierrefx-1", "pierrefx-2", "pierrefx-3",        "pierrefx-4",        "recordbeeplong",
        "recordbeeplongend", "sliding", "take-cube", "wood-impact",
    };
    return effects;
}

void SplashLayer::onEnter() {
    CVLayer::onEnter();
    startLayer();

    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyReleased(code, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    TracingModel* model = TracingModel::shared();
    if (!model->isFirstPartDone()) {
        model->initFirstPart();
        model->initSecondPart();
    }
    CVNotification::shared()->setNotificationListener(this, "SplashLayer");
    AppMapper::appResume(true);
    loadSoundIfNoCrash();
}

void SplashLayer::startLayer() {
    resetDraw();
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
    engine::Node* background = CVNodeMaker::doBackground(AppMapper::getBackgroundBase());
    if (!background) {
        const engine::Size size = CVDevice::shared()->getWinSize();
        const engine::Color4B color(CV_MAIN_UI_COLOR.r, CV_MAIN_UI_COLOR.g, CV_MAIN_UI_COLOR.b, 255);
        background = CVLayerColor::create(color, size.width, size.height);
    }
    if (background) addChild(background, 0, kBackgroundTag);
}

void SplashLayer::loadSoundIfNoCrash() {
    const std::string path = CVFileHelper::pathForFileAndInUserDir(kCrashFile, true);
    if (CVHelp::hasKeyInFile(kCrashKey, path)) {
        scheduleOnce(&SplashLayer::scheduleAfterSplash, kMinimumDisplayTime);
        return;
    }
    // Written before any sound is asked for, so that a preload that crashes
    // the app is not tried again at the next start.
    saveCrashStartFile(path);
    CVSound::shared()->preloadEffects(preloadedEffects());
    CVNotification::shared()->notify(CV_NOTIFICATION_ALL_SOUNDS_LOAD);
}

void SplashLayer::saveCrashStartFile(const std::string& path) {
    if (!CVHelp::saveKeyInFile(kCrashKey, path)) {
        engine::log("\n## CVERROR::SplashLayer::saveCrashStartFile cannot write %s", path.c_str());
    }
}

void SplashLayer::newNotification(const std::string& name) {
    if (name == CV_NOTIFICATION_ALL_SOUNDS_LOAD) {
        if (!_leaveScheduled) {
            const double elapsed = engine::Clock::now() - _startTime;
            const float delay = std::max(0.0f, kMinimumDisplayTime - static_cast<float>(elapsed));
            scheduleOnce(&SplashLayer::scheduleAfterSplash, delay);
        }
        _leaveScheduled = true;
    } else if (name == CV_NOTIFICATION_FRAMESIZE) {
        resetDraw();
    }
}

void SplashLayer::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event*) {
    if (keyCode == engine::EventKeyboard::KeyCode::KEY_BACK) quitApp();
}

void SplashLayer::scheduleAfterSplash(float) {
    unschedule(&SplashLayer::scheduleAfterSplash);
    engine::Node* picture = getChildByTag(kPictureTag);
    if (!picture) return;
    picture->runAction(engine::Sequence::create(engine::FadeTo::create(kFadeDuration, 0),
                                                engine::RemoveSelf::create(true), nullptr));
}
