#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

// The swatches of the toolkit's named colours (the first 31 of the palette),
// laid out in columns over the visible screen.
class CVColorTests : public engine::Node {
public:
    static CVColorTests* create();
    bool init() override;

    // A swatch: the circle picture tinted with the colour at the node's
    // origin and the colour's name to its right. Alpha is dropped.
    static engine::Node* addColor3B(const std::string& name, const engine::Color3B& color);
    static engine::Node* addColor4B(const std::string& name, const engine::Color4B& color);
    static engine::Node* addColor4F(const std::string& name, const engine::Color4F& color);
};

// The swatches of the app's ten general colours.
class TestColors : public engine::Node {
public:
    static TestColors* create();
    bool init() override;
};
