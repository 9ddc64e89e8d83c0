#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The scene shell that hosts one item menu (child 9002000) and forwards the
// back key to it.
class MainLayer : public engine::Layer {
public:
    static constexpr int kLayerTag = 9001000;
    static constexpr int kMenuTag = 9002000;

    static engine::Scene* createScene();
    static MainLayer* create();
    ~MainLayer() override;

    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
};
