#pragma once

#include "engine/scene/DrawNode.h"

// A draw node (line width 2) that remembers where it drew last: the centre of
// a dot, the middle of a segment; polygons leave it unchanged.
class CVDrawNode : public engine::DrawNode {
public:
    static CVDrawNode* create();

    void drawDot(const engine::Vec2& center, float radius, const engine::Color4F& color);
    void drawSegment(const engine::Vec2& from, const engine::Vec2& to, float radius, const engine::Color4F& color);

    const engine::Vec2& getLastPos() const { return _lastPos; }

private:
    engine::Vec2 _lastPos;
};
