#pragma once

#include "engine/scene/Node.h"

// A container that clips its children to its own rectangle. Its local x 0
// is the rectangle's centre line and y 0 its bottom edge.
class CVVisitNode : public engine::Node {
public:
    static CVVisitNode* createWithSize(const engine::Size& size);
    bool initWithSize(const engine::Size& size);

    // The clipping rectangle in world space.
    engine::Rect getClippingBox() const;

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

private:
    engine::Rect localBox() const;
};
