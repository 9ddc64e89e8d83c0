#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Renderer;

// One unit of drawing work queued by a node during the visit. The renderer
// orders commands by global z, then by the order they were added. Geometry is
// not queued as RenderCommand objects: nodes hand their quads and triangles to
// Renderer::addQuads / addTriangles, which copy them.
class RenderCommand {
public:
    virtual ~RenderCommand() = default;

    float getGlobalZOrder() const { return _globalZOrder; }
    void setGlobalZOrder(float z) { _globalZOrder = z; }

    // Runs at the command's place in the draw order, with the pending batch
    // already drawn. The owner keeps the command alive until the frame is rendered.
    virtual void execute(Renderer& renderer) = 0;

protected:
    float _globalZOrder = 0.0f;
};

// Runs a function at its place in the draw order (outside GL code such as
// NanoVG, scissor changes). The renderer resets its GL state cache afterwards.
class CustomCommand : public RenderCommand {
public:
    void init(float globalZOrder) { _globalZOrder = globalZOrder; }
    std::function<void()> func;

    void execute(Renderer&) override {
        if (func) func();
    }
};

}  // namespace engine
