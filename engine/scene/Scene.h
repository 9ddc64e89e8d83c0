#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a tree the director runs. It covers the window: its content
// size is the window size and its position its bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    Scene();
};

}  // namespace engine
