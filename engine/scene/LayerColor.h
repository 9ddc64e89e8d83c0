#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

// A plain coloured rectangle over its content size. It keeps the four
// corner positions and colours (displayed colour and opacity) that its
// drawing uses.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void setContentSize(const Size& size) override;
    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    // Corners in node space: bottom left, bottom right, top left, top right.
    const Vec2* getSquareVertices() const { return _squareVertices; }
    // Their colours, in the same order.
    const Color4F* getSquareColors() const { return _squareColors; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    void updateColor() override;

    Vec2 _squareVertices[4];
    Color4F _squareColors[4];
};

}  // namespace engine
