/*
 * Sets up a tree root that pivots on its middle and reads its size from the window once, at init.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene::Scene() {
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Scene* Scene::create() {
    return createWith<Scene>([](Scene* scene) { return scene->init(); });
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
