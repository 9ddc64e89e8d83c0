/*
 * Draws a rectangle of one colour, tinted by the displayed colour and opacity. Each create() and
 * init() path ends in the initWithColor() that takes a size, which fills the colour fields and the
 * corners. Later changes reach the corner arrays through two overrides, setContentSize() for
 * places and updateColor() for colours, and draw() hands the stored state to drawColorQuad().
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"

#include "engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create() {
    return createWith<LayerColor>([](LayerColor* layer) { return layer->init(); });
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createWith<LayerColor>([&](LayerColor* layer) { return layer->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createWith<LayerColor>([&](LayerColor* layer) { return layer->initWithColor(color, width, height); });
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    Size size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Set before updateColor() below, which reads the displayed pair; the colour's alpha becomes
    // the node's opacity.
    _realColor = Color3B(color.r, color.g, color.b);
    _displayedColor = _realColor;
    _realOpacity = color.a;
    _displayedOpacity = color.a;
    setContentSize(Size(width, height));
    updateColor();
    return true;
}

// Layer::init() also lands here through the virtual call, with the window size, before the wanted
// size is set.
void LayerColor::setContentSize(const Size& size) {
    _squareVertices[0] = Vec2(0.0f, 0.0f);
    _squareVertices[1] = Vec2(size.width, 0.0f);
    _squareVertices[2] = Vec2(0.0f, size.height);
    _squareVertices[3] = Vec2(size.width, size.height);
    Layer::setContentSize(size);
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, _contentSize.height)); }
void LayerColor::changeHeight(float height) { setContentSize(Size(_contentSize.width, height)); }
void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::updateColor() {
    // Bytes become fractions: opacity 51 gives alpha 0.2.
    Color4F color(_displayedColor.r / 255.0f, _displayedColor.g / 255.0f, _displayedColor.b / 255.0f,
                  _displayedOpacity / 255.0f);
    for (Color4F& corner : _squareColors) corner = color;
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    drawColorQuad(renderer, transform, _contentSize, _squareColors, _globalZOrder);
}

}  // namespace engine
