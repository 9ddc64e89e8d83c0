/*
 * Draws a node and its children through a clip set from the node's content size. One local box
 * feeds both the world-space query and the clipped visit, so the two describe the same area.
 */
#include "toolkit/CVVisitNode.h"

#include "toolkit/CVClipping.h"

CVVisitNode* CVVisitNode::createWithSize(const engine::Size& size) {
    return engine::createWith<CVVisitNode>([&](CVVisitNode* node) { return node->initWithSize(size); });
}

bool CVVisitNode::initWithSize(const engine::Size& size) {
    if (!engine::Node::init()) return false;
    setContentSize(size);
    return true;
}

engine::Rect CVVisitNode::localBox() const {
    const engine::Size& size = getContentSize();
    // A 200 by 100 node gives a box from x -100 to 100 and from y 0 to 100.
    return engine::Rect(-size.width / 2, 0, size.width, size.height);
}

engine::Rect CVVisitNode::getClippingBox() const { return cvclip::worldBox(this, localBox()); }

void CVVisitNode::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    cvclip::visitClipped(this, localBox(), renderer,
                         [&] { engine::Node::visit(renderer, parentTransform, parentFlags); });
}
