/*
 * Builds a node around one tinted square picture and can fade that square. The colour's RGB goes
 * to the square's tint and its alpha to the square's opacity, and a later fade changes only the
 * latter.
 */
#include "toolkit/CVLayerColor.h"

#include <algorithm>

#include "engine/actions/IntervalActions.h"
#include "engine/scene/Scale9Sprite.h"

namespace {
constexpr const char* kSquarePicture = "cvui/cv-vuikit-square9.png";
}

CVLayerColor* CVLayerColor::create(const engine::Color4B& color, float width, float height) {
    return engine::createWith<CVLayerColor>(
        [&](CVLayerColor* layer) { return layer->initLayer(color, width, height); });
}

bool CVLayerColor::initLayer(const engine::Color4B& color, float width, float height) {
    if (!engine::Node::init()) return false;
    // One positive side is enough: (100, 0) sets a size of 100 by 0.
    const bool sized = width > 0 || height > 0;
    if (sized) setContentSize(engine::Size(width, height));
    engine::Scale9Sprite* square = engine::Scale9Sprite::create(kSquarePicture);
    if (!square) return true;  // the rectangle keeps its size, without its picture
    square->setColor(engine::Color3B(color.r, color.g, color.b));
    square->setOpacity(color.a);
    if (sized) {
        square->setContentSize(engine::Size(width, height));
        square->setPosition(width / 2.0f, height / 2.0f);
    }
    addChild(square, 1, kSquareTag);
    return true;
}

void CVLayerColor::fadeToOpacityWithDuration(float opacity, float duration) {
    engine::Node* square = getChildByTag(kSquareTag);
    if (!square) return;
    // The fraction is cut before clamping: 127.9 gives 127, 300 gives 255 and -5 gives 0.
    const int value = std::clamp(static_cast<int>(opacity), 0, 255);
    square->runAction(engine::FadeTo::create(duration, static_cast<uint8_t>(value)));
}
