#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

// A tinted rectangle: its only child is a white nine-slice square tinted with
// the colour and showing its alpha as opacity. For a size above zero the
// rectangle covers (0, 0) to (width, height) of the node; a zero size leaves
// the square at the picture's own size, centred on the node's origin.
class CVLayerColor : public engine::Node {
public:
    static constexpr int kSquareTag = 11050001;

    static CVLayerColor* create(const engine::Color4B& color, float width, float height);
    static CVLayerColor* create(const engine::Color4B& color) { return create(color, 0.0f, 0.0f); }

    bool initLayer(const engine::Color4B& color, float width, float height);
    // Fades the square to the opacity (truncated to 0..255) in the duration (seconds).
    void fadeToOpacityWithDuration(float opacity, float duration);
};
