#pragma once

#include <vector>

#include "engine/render/RenderCommand.h"

namespace engine {

// Collects the commands of one frame and runs them in draw order.
class Renderer {
public:
    void addCommand(RenderCommand* command);
    void render();
    void clearCommands() { _commands.clear(); }
    size_t getCommandCount() const { return _commands.size(); }

private:
    std::vector<RenderCommand*> _commands;
};

}  // namespace engine
