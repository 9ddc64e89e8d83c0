#pragma once

#include <string>

#include "engine/scene/Node.h"

// A help bubble: a text on a rounded plate of the main colour, optionally
// with a line and a dot that point at a spot of the screen. It stays hidden
// until showWithDelay; its creator removes it.
class CVHelpNode : public engine::Node {
public:
    static constexpr int kPlateTag = 11060001;
    static constexpr int kTextTag = 11060002;
    static constexpr int kLineTag = 11060003;
    static constexpr int kDotTag = 11060005;
    // Where the spot lies from the bubble.
    enum Direction : int { kNone = 0, kLeft = 1, kRight = 2, kAbove = 3, kBelow = 4 };

    static CVHelpNode* create(const std::string& text, const engine::Vec2& position);
    // A spot of (0, 0) means no pointer.
    static CVHelpNode* createWithArrow(const std::string& text, const engine::Vec2& position,
                                       const engine::Vec2& spot);
    bool initHelp(const std::string& text, const engine::Vec2& position, const engine::Vec2& spot);

    void showWithDelay(float delay);
    int getDirection() const { return _direction; }

private:
    void addLine(const engine::Vec2& centre, const engine::Size& plate, const engine::Vec2& spot);

    int _direction = kNone;
};
