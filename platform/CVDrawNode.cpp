/*
 * Forwards dots and segments to the engine's draw node and records a position after each, so a
 * segment from (0, 0) to (10, 4) leaves (5, 2).
 */
#include "platform/CVDrawNode.h"

CVDrawNode* CVDrawNode::create() {
    return engine::createWith<CVDrawNode>(
        [](CVDrawNode* node) { return node->initWithLineWidth(engine::DrawNode::kDefaultLineWidth); });
}

void CVDrawNode::drawDot(const engine::Vec2& center, float radius, const engine::Color4F& color) {
    // Qualified, since the plain name would call this method again.
    engine::DrawNode::drawDot(center, radius, color);
    _lastPos = center;
}

void CVDrawNode::drawSegment(const engine::Vec2& from, const engine::Vec2& to, float radius,
                             const engine::Color4F& color) {
    engine::DrawNode::drawSegment(from, to, radius, color);
    _lastPos = (from + to) * 0.5f;
}
