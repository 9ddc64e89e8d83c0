#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace engine {
class DrawNode;
class Label;
class Node;
class Scale9Sprite;
class Sprite;
namespace ui {
class CheckBox;
class Slider;
}  // namespace ui
}  // namespace engine
class CVLayerColor;

// Factory of the small nodes every panel and list repeats, so that they look
// the same everywhere. Each result is autoreleased; null when it cannot be made.
class CVNodeMaker {
public:
    // Nine-slice title bar, tinted 230.
    static engine::Scale9Sprite* titleWithImageAndSize(const std::string& picture, const engine::Size& size);
    // Nine-slice content area, tinted 242, anchored at its bottom centre.
    static engine::Scale9Sprite* contentWithImageAndSize(const std::string& picture, const engine::Size& size);
    static engine::Label* titleWithString(const std::string& text);
    static engine::Label* titleButtonWithString(const std::string& text);
    // The size plays no part.
    static engine::Label* labelWithSize(const engine::Size& size, const std::string& text, float fontSize,
                                        const engine::Color3B& color);
    // A one-point grey line along the top of an area of that size.
    static CVLayerColor* tinyBorderWithSize(const engine::Size& size);
    // The same line, along the bottom when asked.
    static CVLayerColor* tinyBorderWithSizeAndBottom(const engine::Size& size, bool bottom);
    static engine::ui::Slider* createSlider();
    static engine::ui::CheckBox* createCheckBox();
    // The picture stretched to the whole screen; null (logged) when it cannot be loaded.
    static engine::Sprite* doBackground(const std::string& picture);
    // An empty draw node; the arguments play no part and nothing is added.
    static engine::DrawNode* drawMarkerAtPos(engine::Node* node, const engine::Vec2& position,
                                             const engine::Color4F& color, bool flag, const engine::Vec2& other,
                                             bool otherFlag);
};
