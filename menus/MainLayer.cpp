/*
 * Hosts one item menu in a scene of its own and hands it the back key. createScene puts the layer
 * under a fixed tag, and the caller then adds the menu to that layer under kMenuTag. On
 * destruction the layer sets aside the pictures worth keeping, then drops its children and purges
 * unused textures.
 */
#include "menus/MainLayer.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "menus/KeptPictures.h"
#include "menus/TracingAbstractView.h"
#include "platform/AppMapper.h"

engine::Scene* MainLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    MainLayer* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0, kLayerTag);
    return scene;
}

MainLayer* MainLayer::create() { return engine::createDefault<MainLayer>(); }

MainLayer::~MainLayer() {
    // The next menu draws what this one drew: held past the purge below. The
    // background picture is drawn into a screen-sized texture, so no node
    // holds it: it is kept by name.
    KeptPictures::keepFile(AppMapper::getBackgroundBase());
    KeptPictures::keepDrawnBy(this);
    // Must come before the purge: textures still held by the children would count as used and stay
    // in the cache.
    removeAllChildren();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    engine::Director::getInstance()->purgeCachedData();
}

void MainLayer::onEnter() {
    engine::Layer::onEnter();
    if (!getScene()) return;
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyReleased(code, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void MainLayer::onExit() {
    // The listener's callback captures this layer, so it must not outlive it; onEnter adds a new
    // one.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    engine::Layer::onExit();
}

void MainLayer::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event*) {
    if (keyCode != engine::EventKeyboard::KeyCode::KEY_BACK) return;
    if (auto* menu = dynamic_cast<TracingAbstractView*>(getChildByTag(kMenuTag))) menu->menuBackAction();
}
