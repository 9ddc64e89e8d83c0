/*
 * Wraps a new layer in a new scene; gives null if either creation fails.
 */
#include "platform/CVGameLayer.h"

#include "engine/scene/Scene.h"

engine::Scene* CVGameLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    CVGameLayer* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0, kLayerTag);
    return scene;
}
