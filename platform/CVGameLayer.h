#pragma once

#include "platform/CVLayer.h"

namespace engine {
class Scene;
}

// A plain screen layer with a scene factory.
class CVGameLayer : public CVLayer {
public:
    static constexpr int kLayerTag = 19950003;

    static CVGameLayer* create() { return engine::createDefault<CVGameLayer>(); }
    // A new scene holding a new layer (tag 19950003).
    static engine::Scene* createScene();
};
