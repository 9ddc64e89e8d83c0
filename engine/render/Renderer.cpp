#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

void Renderer::addCommand(RenderCommand* command) {
    if (command) _commands.push_back(command);
}

void Renderer::render() {
    std::stable_sort(_commands.begin(), _commands.end(), [](RenderCommand* a, RenderCommand* b) {
        return a->getGlobalZOrder() < b->getGlobalZOrder();
    });
    for (RenderCommand* command : _commands) command->execute(*this);
    _commands.clear();
}

}  // namespace engine
