#pragma once

#include <string>

#include "engine/scene/Node.h"

// A message bubble 0.8 of the screen wide that slides up and fades in after
// a delay; hidden until then, removed by its creator.
class CVMessageNode : public engine::Node {
public:
    static constexpr int kPlateTag = 11070001;
    static constexpr int kTextTag = 11070002;

    static CVMessageNode* create(const std::string& text, const engine::Vec2& position, float fontSize);
    bool initMessage(const std::string& text, const engine::Vec2& position, float fontSize);

    void setString(const std::string& text);
    // Moves the plate and the text to the point.
    void setPositionLabel(const engine::Vec2& point);
    void showWithDelay(float delay);
};
