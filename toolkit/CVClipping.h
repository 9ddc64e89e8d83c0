#pragma once

#include <cstdint>

#include "engine/base/Math.h"

namespace engine {
class Node;
class Renderer;
}  // namespace engine

// Visits a node's children inside a scissor box: a local rectangle of the
// node turned into world space. The box goes on the renderer's scissor
// stack, so a clipped node inside another clipped node is clipped by both.
namespace cvclip {

// The world-space rectangle of a local rectangle of the node.
engine::Rect worldBox(const engine::Node* node, const engine::Rect& localBox);

// Runs the node's own visit (`visitNode`) between pushing and popping the box.
template <class Visit>
void visitClipped(engine::Node* node, const engine::Rect& localBox, engine::Renderer* renderer, Visit visitNode);

}  // namespace cvclip

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

template <class Visit>
void cvclip::visitClipped(engine::Node* node, const engine::Rect& localBox, engine::Renderer* renderer,
                          Visit visitNode) {
    if (!renderer || !node->isVisible()) {
        visitNode();
        return;
    }
    const engine::Rect box = worldBox(node, localBox);
    renderer->pushGroup(
        node->getGlobalZOrder(),
        [box](engine::Renderer& r) {
            r.pushScissorInPoints(box);
            return true;
        },
        [](engine::Renderer& r) { r.popScissor(); });
    visitNode();
    renderer->popGroup();
}
